#include "DesktopHost.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "FramePacer.h"
#include "HostLog.h"
#include "HostPaths.h"
#include "TissueBallApi.h"

namespace {

constexpr const char* kTitle = "Tissue Ball";
constexpr int kWindowWidth = 960;
constexpr int kWindowHeight = 640;
constexpr int kFramesPerSecond = 60;
constexpr int kStartupServiceFrames = kFramesPerSecond / 2;  // the start-up service takes 0.5 s
constexpr int kStoreDeliveryFrames = kFramesPerSecond;       // the store delivers a second later
constexpr int kExitNoDisplay = 1;
constexpr int kExitFailed = 2;

// Without a display SDL falls back to drivers that draw nowhere; only take them when asked to.
bool hasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string_view name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && name == asked;
}

bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK; }

}  // namespace

DesktopHost::DesktopHost(const DesktopOptions& options)
    : options_(options), sdl_(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) {}

int DesktopHost::run() {
    if (!openWindow()) return kExitNoDisplay;
    if (!prepareWritableDir()) return kExitFailed;

    const std::string resources = host::defaultResourceDir();
    tb_set_resource_dir(resources.c_str());
    tb_set_writable_dir(writableDir_.c_str());
    registerHostMethods();
    tb_set_renderer(renderer_.get());

    int width = kWindowWidth, height = kWindowHeight;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    game_.emplace(width, height);
    loop();
    game_.reset();
    return 0;
}

bool DesktopHost::openWindow() {
    constexpr const char* kHeadlessHint = "Without a display, play through the headless host: "
                                          "tissueball-headless SCRIPT (see README).";
    if (!sdl_.ok() || !hasDisplay()) {
        host::logLine("tissueball: no display to open a window on (%s). %s",
                      sdl_.ok() ? "DISPLAY and WAYLAND_DISPLAY are unset?" : SDL_GetError(), kHeadlessHint);
        return false;
    }
    window_.reset(SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth, kWindowHeight,
                                   SDL_WINDOW_RESIZABLE));
    if (!window_) {
        host::logLine("tissueball: cannot open a window (%s). %s", SDL_GetError(), kHeadlessHint);
        return false;
    }
    // The loop keeps its own beat; waiting for the display's refresh would fight it.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    if (!renderer_) {
        host::logLine("tissueball: no accelerated renderer (%s); drawing in software", SDL_GetError());
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    }
    if (!renderer_) {
        host::logLine("tissueball: cannot draw into the window (%s)", SDL_GetError());
        return false;
    }
    return true;
}

bool DesktopHost::prepareWritableDir() {
    writableDir_ = options_.writableDir.empty() ? host::desktopWritableDir() : options_.writableDir;
    if (!host::ensureDirectory(writableDir_)) return false;
    if (!options_.banner) return true;
    // The phone application downloads a promotion banner; we hand over the one we ship.
    const std::string banner = host::joinPath(host::defaultResourceDir(), "host/bannerImage.png");
    std::error_code error;
    if (!std::filesystem::is_regular_file(banner, error)) {
        host::logLine("tissueball: no banner picture at %s; the menu shows none", banner.c_str());
        return true;
    }
    host::copyFile(banner, host::joinPath(writableDir_, "bannerImage.png"));
    return true;
}

void DesktopHost::registerHostMethods() {
    hostMethods_.addVoid("startQorAPI", "()V", [this] {
        timers_.after(kStartupServiceFrames, [] { tb_native_on_qor_api_complete(); });
    });
    hostMethods_.add("purchase", "(JZ)V", [this](std::span<const int64_t> args) -> int64_t {
        if (args.size() >= 2) purchase(args[0], args[1] != 0);
        return 0;
    });
    hostMethods_.addVoid("startBanner", "()V", [] { host::logLine("host: the banner's page would open here"); });
    hostMethods_.addVoid("startGiftBox", "()V", [] { host::logLine("host: the gift box would open here"); });
    hostMethods_.addVoid("startQorStore", "()V", [] { host::logLine("host: the free-medal store would open here"); });
    hostMethods_.add("vibrate", "(J)V", [](std::span<const int64_t> args) -> int64_t {
        if (!args.empty()) host::logLine("host: vibrate %lld ms", static_cast<long long>(args[0]));
        return 0;
    });
    hostMethods_.addVoid("onSaveFailed", "()V", [this] { tellSaveFailed(); });
    hostMethods_.addConstant("getMarketCode", "()I", options_.marketCode);
    hostMethods_.addConstant("isLastestVersion", "()Z", 0);
    hostMethods_.addConstant("isExistPromotionReward", "()Z", 0);
    hostMethods_.addConstant("getCountOfGift", "()I", 0);
}

void DesktopHost::purchase(int64_t productId, bool flag) {
    // No real store: every purchase succeeds and is delivered a second later, one of it.
    host::logLine("host: purchase of product %lld (flag %d); delivering it in a second",
                  static_cast<long long>(productId), flag ? 1 : 0);
    timers_.after(kStoreDeliveryFrames, [productId] { tb_native_on_item_provide(productId, 1); });
}

void DesktopHost::tellSaveFailed() {
    if (saveFailureShown_) return;
    saveFailureShown_ = true;
    const std::string text = "진행 상황을 저장하지 못했습니다.\n\nThe game could not save your progress in " + writableDir_ +
                             ". It is kept only until the game is closed. Free some disk space or check that the "
                             "directory can be written to; the log says what failed.";
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, kTitle, text.c_str(), window_.get()) != 0) {
        host::logLine("tissueball: cannot show the message box (%s)", SDL_GetError());
    }
}

void DesktopHost::loop() {
    FramePacer pacer(tb_animation_interval());
    while (!closeAsked_ && tb_is_ending() == 0) {
        const float dt = pacer.waitForFrame();
        SDL_Event event;
        while (SDL_PollEvent(&event)) handleEvent(event);
        if (closeAsked_) break;
        const bool minimised = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED) != 0;
        // In the demo the built-in player plays every battle on screen; the menus stay the player's.
        if (options_.demo) tb_autoplay_step();
        tb_frame(dt, minimised ? 0 : 1);
        timers_.tick();
    }
}

void DesktopHost::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            closeAsked_ = true;
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
            handleMouseButton(event.button, true);
            break;
        case SDL_MOUSEBUTTONUP:
            handleMouseButton(event.button, false);
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_) {
                const SDL_FPoint at = toPixels(event.motion.x, event.motion.y);
                tb_touch_moved(0, at.x, at.y);
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat == 0 && isBackKey(event.key.keysym.sym)) tb_back_key();
            break;
        default:
            break;
    }
}

void DesktopHost::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            enterBackground();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            enterForeground();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            resizeGame();
            break;
        default:
            break;
    }
}

void DesktopHost::handleMouseButton(const SDL_MouseButtonEvent& event, bool pressed) {
    if (event.button != SDL_BUTTON_LEFT || pressed == mouseDown_) return;
    mouseDown_ = pressed;
    const SDL_FPoint at = toPixels(event.x, event.y);
    if (pressed) tb_touch_began(0, at.x, at.y);
    else tb_touch_ended(0, at.x, at.y);
}

void DesktopHost::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    // A finger cannot stay on a screen the player has left.
    if (mouseDown_) {
        mouseDown_ = false;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        const SDL_FPoint at = toPixels(x, y);
        tb_touch_cancelled(0, at.x, at.y);
    }
    tb_on_pause();
}

void DesktopHost::enterForeground() {
    if (!inBackground_ || (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED) != 0) return;
    inBackground_ = false;
    tb_on_resume();
}

void DesktopHost::resizeGame() {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer_.get(), &width, &height) == 0 && width > 0 && height > 0) {
        tb_resize(width, height);
    }
}

SDL_FPoint DesktopHost::toPixels(int x, int y) const {
    int windowW = 0, windowH = 0, pixelW = 0, pixelH = 0;
    SDL_GetWindowSize(window_.get(), &windowW, &windowH);
    SDL_GetRendererOutputSize(renderer_.get(), &pixelW, &pixelH);
    const float sx = windowW > 0 ? static_cast<float>(pixelW) / static_cast<float>(windowW) : 1.0f;
    const float sy = windowH > 0 ? static_cast<float>(pixelH) / static_cast<float>(windowH) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}
