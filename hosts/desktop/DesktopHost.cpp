#include "DesktopHost.h"

#include <cstdlib>
#include <ctime>
#include <string_view>

#include "BackKey.h"
#include "Banner.h"
#include "DailyPresent.h"
#include "HostLog.h"
#include "HostPaths.h"
#include "Language.h"
#include "MessageWindow.h"
#include "TissueBallApi.h"
#include "WritableDir.h"

namespace {

constexpr int kBackgroundWaitMs = 500;                       // asleep in the background, between looks
constexpr int kExitNoDisplay = 1;
constexpr int kExitFailed = 2;
constexpr const char* kHeadlessHint = "Without a display, play through the headless host: "
                                      "tissueball-headless SCRIPT (see README).";
// Without a display SDL falls back to drivers that draw nowhere; only take them when asked to.
bool hasDisplay() {
    // Null when SDL's video part did not start.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string_view name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER=dummy the driver "dummy" is accepted; when SDL fell back to it by
    // itself, the variable is unset or names something else and the answer is no.
    return asked && name == asked;
}

// "DISPLAY=:5" (or WAYLAND_DISPLAY=...) when one is set, else empty.
std::string displaySetting() {
    // The Wayland setting wins when both are set, and a variable set to nothing counts as unset.
    for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && value[0]) return std::string(name) + "=" + value;
    }
    return {};
}

double secondsNow() { return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency(); }

}  // namespace

DesktopHost::DesktopHost(const DesktopOptions& options) : options_(options) {}

int DesktopHost::run() {
    if (options_.demo && tb_autoplay_set_level(options_.demoLevel.c_str()) == 0) {
        host::logLine("tissueball: no player level '%s' (built-in, practised or beginner)", options_.demoLevel.c_str());
        return kExitFailed;
    }
    settingsFile_ = host::joinPath(host::desktopConfigDir(), "settings.json");
    savedSettings_ = WindowSettings::load(settingsFile_);
    presentDay_ = savedSettings_.presentDay;
    language_ = chooseLanguage();
    if (!findResources() || !prepareWritableDir()) return kExitFailed;
    // A recording needs the seed it ran with; the launch time is what the game would take.
    const long seed = static_cast<long>(std::time(nullptr));
    if (!options_.recordFile.empty() && !startRecording(seed)) return kExitFailed;
    if (!openWindow()) return kExitNoDisplay;

    tb_set_resource_dir(resourceDir_.c_str());
    tb_set_writable_dir(writableDir_.c_str());
    tb_set_language(language_.c_str());
    if (recorder_.isOpen()) tb_set_random_seed(seed);
    startServices();
    tb_set_renderer(window_.renderer());

    field_ = window_.applyLetterbox();
    game_.emplace(field_.w, field_.h);
    loop();
    game_.reset();
    saveSettings();
    return 0;
}

bool DesktopHost::findResources() {
    const std::vector<std::string> candidates = host::resourceCandidates();
    resourceDir_ = host::findResourceDir(candidates);
    if (!resourceDir_.empty()) return true;
    const std::string missing = host::missingResourcesMessage(candidates);
    host::logLine("tissueball: %s", missing.c_str());
    tellPlayerAtStartUp("게임 파일을 찾을 수 없어 게임을 시작하지 않습니다.", missing);
    return false;
}

bool DesktopHost::prepareWritableDir() {
    // Absolute: the game joins table overrides found here with its resource root otherwise.
    writableDir_ = host::absoluteDir(options_.writableDir.empty() ? host::desktopWritableDir() : options_.writableDir);
    if (!host::ensureDirectory(writableDir_)) return false;
    if (options_.banner) host::placeBanner(host::packagedBanner(resourceDir_, language_), writableDir_, "tissueball");
    return true;
}

// Must follow prepareWritableDir, so that startIn sees the banner it may have copied.
bool DesktopHost::startRecording(long seed) {
    const host::SessionStart start = host::SessionRecorder::startIn(writableDir_, seed, options_.marketCode);
    return recorder_.open(options_.recordFile, start, writableDir_, "tissueball");
}

bool DesktopHost::openWindow() {
    DesktopWindow::nameWindowClass();
    sdl_.emplace(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    if (!sdl_->ok() || !hasDisplay()) {
        const std::string display = displaySetting();
        if (display.empty()) {
            host::logLine("tissueball: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset). %s",
                          kHeadlessHint);
        } else {
            host::logLine("tissueball: cannot open the display %s (%s). %s", display.c_str(),
                          sdl_->ok() ? "no window system answers there" : SDL_GetError(), kHeadlessHint);
        }
        return false;
    }
    if (!window_.open(savedSettings_, host::joinPath(resourceDir_, "host/icon.png"))) {
        host::logLine("%s", kHeadlessHint);
        return false;
    }
    // Making the renderer may hide and show the window again: that is no trip to the background.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    return true;
}

void DesktopHost::startServices() {
    host::StandInServices::Settings settings;
    settings.marketCode = options_.marketCode;
    settings.store = options_.standInStore ? host::StandInServices::Store::StandIn : host::StandInServices::Store::None;
    host::StandInServices::Hooks hooks;
    hooks.record = [this](const std::string& command) { recorder_.command(command); };
    hooks.tell = [this](const host::PlayerMessage& message) { tell(message); };
    hooks.saveFailed = [this] { tellSaveFailed(); };
    // The day of the last present is read from the settings file each time (the file is what
    // counts), or, where it could not be written, taken from what this run gave.
    host::StandInServices::PresentDays present;
    present.recorded = [this] {
        const std::string onFile = WindowSettings::presentDayIn(settingsFile_);
        return onFile.empty() ? presentDay_ : onFile;
    };
    present.keep = [this](const std::string& day) {
        presentDay_ = day;
        return saveSettings();
    };
    present.today = [] { return host::DailyPresent::localDay(std::time(nullptr)); };
    services_.emplace(hostMethods_, settings, std::move(hooks), std::move(present));
}

void DesktopHost::tellSaveFailed() {
    if (saveFailureTold_) return;
    saveFailureTold_ = true;
    tell({"진행 상황을 저장하지 못했습니다. 게임을 닫으면 저장하지 못한 진행 상황은 사라집니다.",
          "The game could not save your progress in " + writableDir_ +
              ". It is kept only until the game is closed. Free some disk space or check that the "
              "directory can be written to; the log says what failed."});
}

void DesktopHost::tell(const host::PlayerMessage& message) { messages_.push_back(message); }

void DesktopHost::showMessages() {
    if (messages_.empty()) return;
    const std::vector<host::PlayerMessage> shown = std::move(messages_);
    messages_.clear();
    if (!MessageWindow::canBeSeen()) return;  // the log has each of them
    for (const host::PlayerMessage& message : shown) MessageWindow::show(message, MessageWindow::fontFiles(resourceDir_));
    // The time the player spent reading is not game time.
    step_.restart();
}

void DesktopHost::loop() {
    step_ = host::FixedStep(tb_animation_interval());
    while (!closeAsked_ && tb_is_ending() == 0) {
        if (loopHook_) loopHook_(frames_);
        if (inBackground_) {
            waitInBackground();
            step_.restart();
            continue;
        }
        sleepUntilNextStep();
        SDL_Event event;
        while (SDL_PollEvent(&event)) handleEvent(event);
        if (closeAsked_ || inBackground_) continue;
        const int steps = step_.advance(secondsNow());
        for (int i = 0; i < steps; ++i) runStep(i == steps - 1);  // a catch-up draws only its last step
        showMessages();
    }
}

void DesktopHost::sleepUntilNextStep() {
    // SDL_Delay sleeps at least what it is asked, so ask for the whole milliseconds left.
    for (double left = step_.untilNext(secondsNow()); left > 0.0; left = step_.untilNext(secondsNow())) {
        SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }
}

void DesktopHost::runStep(bool draw) {
    applyLetterbox();
    // In the demo the chosen player plays every battle on screen; the menus stay the player's.
    if (options_.demo) tb_autoplay_step();
    tb_frame(static_cast<float>(step_.interval()), draw && !window_.isMinimised() ? 1 : 0);
    ++frames_;
    recorder_.frame();
    services_->tick();
}

void DesktopHost::waitInBackground() {
    // Nothing runs and nothing is drawn until the window comes back: sleep on the event queue.
    SDL_Event event;
    // Returns at the first event or after half a second. The rest of the queue is drained too, so
    // a focus gain waiting behind other events still wakes the game in this pass.
    if (SDL_WaitEventTimeout(&event, kBackgroundWaitMs)) {
        handleEvent(event);
        while (SDL_PollEvent(&event)) handleEvent(event);
    }
}

// Called from both the frame loop and the background wait, so the handlers that send touches or
// keys must check for the background themselves.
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
            handleMouseMotion(event.motion);
            break;
        case SDL_KEYDOWN:
            handleKey(event.key);
            break;
        default:
            break;
    }
}

void DesktopHost::handleKey(const SDL_KeyboardEvent& event) {
    if (event.repeat != 0) return;
    const SDL_Keycode key = event.keysym.sym;
    const Uint16 mod = event.keysym.mod;
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    if (key == SDLK_F11 || (enter && (mod & KMOD_ALT) != 0)) {
        window_.toggleFullscreen();
    } else if (key == SDLK_q && (mod & KMOD_CTRL) != 0) {
        // As closing the window: progress is saved as it is made, the settings at the end.
        closeAsked_ = true;
    } else if (host::isBackKey(key) && !inBackground_) {
        tb_back_key();
    }
}

// One change can arrive as several events, such as a minimise that also loses the focus.
// enterBackground and enterForeground ignore the repeats, so the game gets one pause and one
// resume.
void DesktopHost::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            enterBackground();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            enterForeground();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MOVED:
            window_.noteGeometry();
            if (game_) applyLetterbox();
            break;
        default:
            break;
    }
}

void DesktopHost::handleMouseButton(const SDL_MouseButtonEvent& event, bool pressed) {
    if (event.button != SDL_BUTTON_LEFT || pressed == mouseDown_ || inBackground_) return;
    // A press on the bars beside the field is no touch; a release anywhere ends the one begun.
    const std::optional<SDL_FPoint> at = window_.toDesign(event.x, event.y, !pressed);
    if (!at) return;
    mouseDown_ = pressed;
    lastTouch_ = *at;
    tb_touch(pressed ? TB_TOUCH_BEGAN : TB_TOUCH_ENDED, 0, at->x, at->y);
}

void DesktopHost::handleMouseMotion(const SDL_MouseMotionEvent& event) {
    if (!mouseDown_) return;
    lastTouch_ = *window_.toDesign(event.x, event.y, true);
    tb_touch(TB_TOUCH_MOVED, 0, lastTouch_.x, lastTouch_.y);
}

void DesktopHost::enterBackground() {
    if (inBackground_ || !game_) return;
    inBackground_ = true;
    // A finger cannot stay on a screen the player has left.
    if (mouseDown_) {
        mouseDown_ = false;
        tb_touch(TB_TOUCH_CANCELLED, 0, lastTouch_.x, lastTouch_.y);
    }
    recorder_.command("background");
    tb_on_pause();
}

void DesktopHost::enterForeground() {
    // Focus can come back to a window that is still minimised; stay in the background until it is
    // really restored.
    if (!inBackground_ || window_.isMinimised()) return;
    inBackground_ = false;
    recorder_.command("foreground");
    tb_on_resume();
}

void DesktopHost::applyLetterbox() {
    const SDL_Rect field = window_.applyLetterbox();
    // When only the bars grow, the field moves but keeps its size. The viewport is already set by
    // then, so the game need not be told.
    if (field.w == field_.w && field.h == field_.h) return;
    field_ = field;
    tb_resize(field.w, field.h);
}

bool DesktopHost::saveSettings() {
    if (!window_.window()) return false;
    // A move the program made itself brings no event; the place at the end is the one kept.
    window_.noteGeometry();
    WindowSettings settings = window_.settings();
    settings.language = options_.language.empty() ? savedSettings_.language : options_.language;
    settings.presentDay = presentDay_;
    return settings.save(settingsFile_);
}

std::string DesktopHost::chooseLanguage() const {
    if (!options_.language.empty()) return options_.language;
    if (!savedSettings_.language.empty()) return savedSettings_.language;
    return host::preferredGameLanguage(host::systemLanguages());
}
