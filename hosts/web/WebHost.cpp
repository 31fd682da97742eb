#include "WebHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <ctime>

#include "BackKey.h"
#include "Banner.h"
#include "DailyPresent.h"
#include "HostLog.h"
#include "HostPaths.h"
#include "Letterbox.h"
#include "TissueBallApi.h"

namespace {

constexpr const char* kTitle = "Tissue Ball";
constexpr const char* kCanvas = "#canvas";
constexpr const char* kResourceDir = "/Resources";  // packed into the page's data file
constexpr const char* kWritableDir = "/save";       // mounted on IndexedDB by the page
constexpr const char* kSaveName = "data.sav";
constexpr int kMouseTouchId = 0;  // the mouse is one finger; real fingers come after it

int touchId(SDL_FingerID finger) { return static_cast<int>(finger) + 1; }

}  // namespace

// The page's side (page/glue.js; the save's storage in page/storage.js).
// The room the field may fill: the window less its safe areas and the full-screen button's strip.
EM_JS(double, web_window_width, (), { return window.tbPhone ? tbPhone.area().width : window.innerWidth; });
EM_JS(double, web_window_height, (), { return window.tbPhone ? tbPhone.area().height : window.innerHeight; });
EM_JS(void, web_persist_save, (), { Module.tbPersist(); });
EM_JS(void, web_first_frame, (), { Module.tbFirstFrame(); });
EM_JS(void, web_game_ended, (), { Module.tbEnded(); });
EM_JS(void, web_save_failed, (), { Module.tbSaveFailed(); });
EM_JS(void, web_battle_changed, (int running), { Module.tbBattle(running !== 0); });
// A message of the host's own over the game (page/phone.js), in Korean and English.
EM_JS(void, web_tell, (const char* korean, const char* english), {
  Module.tbNotice(UTF8ToString(korean), UTF8ToString(english));
});
// The day of the last daily present, in the page's storage, into `out`; "" when none is kept or
// it cannot be read.
EM_JS(void, web_present_day, (char* out, int size), {
  let day = "";
  try { day = localStorage.getItem('tissueball-present-day') || ""; } catch (e) {}
  stringToUTF8(day, out, size);
});
EM_JS(int, web_keep_present_day, (const char* day), {
  try {
    localStorage.setItem('tissueball-present-day', UTF8ToString(day));
    return 1;
  } catch (e) {
    console.warn('tissueball: cannot keep the day of the present (' + e + ')');
    return 0;
  }
});
// The turn-your-phone picture over the page (page/phone.js).
EM_JS(int, web_page_covered, (), { return window.tbPhone && tbPhone.covered() ? 1 : 0; });
// The resources' packs (page/packs.js): whether the ones a part of the game needs have arrived.
EM_JS(int, web_resources_ready, (const char* part), { return Module.tbPacks.ready(UTF8ToString(part)) ? 1 : 0; });

WebHost::WebHost(const WebOptions& options)
    : options_(options), sdl_(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) {}

bool WebHost::launch() {
    if (!openCanvas()) return false;
    prepareWritableDir();
    tb_set_resource_dir(kResourceDir);
    tb_set_writable_dir(kWritableDir);
    tb_set_language(options_.language.c_str());
    startServices();
    // The resources arrive in packs while the game runs; the screen before a part waits for it.
    tb_set_resources_arrived_check([](void*, const char* part) { return web_resources_ready(part); }, nullptr);
    tb_set_renderer(renderer_.get());
    if (options_.seed) tb_set_random_seed(static_cast<long>(*options_.seed));
    save_.emplace(host::joinPath(kWritableDir, kSaveName));

    const SDL_FPoint size = outputSize();
    game_.emplace(static_cast<int>(size.x), static_cast<int>(size.y));
    step_ = host::FixedStep(tb_animation_interval());
    return true;
}

bool WebHost::openCanvas() {
    if (!sdl_.ok()) {
        host::logLine("tissueball: cannot start SDL (%s)", SDL_GetError());
        return false;
    }
    // Touches arrive as fingers; SDL's mouse copies of them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    window_.reset(SDL_CreateWindow(kTitle, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, Letterbox::kFieldWidth,
                                   Letterbox::kFieldHeight, SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) {
        host::logLine("tissueball: cannot open the canvas (%s)", SDL_GetError());
        return false;
    }
    renderer_ = host::createRenderer(window_.get(), "canvas");
    if (!renderer_) return false;
    fitCanvas();
    return true;
}

void WebHost::prepareWritableDir() {
    host::ensureDirectory(kWritableDir);
    host::placeBanner(host::packagedBanner(kResourceDir, options_.language), kWritableDir, "tissueball");
}

void WebHost::startServices() {
    host::StandInServices::Settings settings;
    settings.marketCode = options_.marketCode;
    settings.store = options_.standInStore ? host::StandInServices::Store::StandIn : host::StandInServices::Store::None;
    host::StandInServices::Hooks hooks;
    hooks.saveFailed = [] { web_save_failed(); };
    hooks.tell = [](const host::PlayerMessage& message) { web_tell(message.korean.c_str(), message.english.c_str()); };
    host::StandInServices::PresentDays present;
    present.recorded = [] {
        char day[64] = "";  // a longer record is no day anyway
        web_present_day(day, sizeof day);
        return std::string(day);
    };
    present.keep = [](const std::string& day) { return web_keep_present_day(day.c_str()) != 0; };
    present.today = [] { return host::DailyPresent::localDay(std::time(nullptr)); };
    services_.emplace(hostMethods_, settings, std::move(hooks), std::move(present));
}

void WebHost::frame() {
    if (!game_ || stopped_) return;
    fitCanvas();
    covered_ = web_page_covered() != 0;  // polled, as the window's size is
    updateBackground();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);

    const int steps = step_.advance(emscripten_get_now() / 1000.0);
    const float dt = static_cast<float>(step_.interval());
    for (int i = 0; i < steps; ++i) {
        // In the demo the built-in player plays every battle; the menus stay the player's.
        if (options_.demo) tb_autoplay_step();
        tb_frame(dt, i == steps - 1 ? 1 : 0);  // only the last step of a catch-up is drawn
        services_->tick();
    }
    if (steps > 0 && !firstFrameShown_) {
        firstFrameShown_ = true;
        web_first_frame();
    }
    if (save_ && save_->changed()) web_persist_save();
    reportBattle();
    if (tb_is_ending() != 0) end();
}

void WebHost::reportBattle() {
    const int running = tb_battle_running();
    if (running == battleReported_) return;
    battleReported_ = running;
    web_battle_changed(running);
}

void WebHost::fitCanvas() {
    // Polled each frame: a turn of the phone, a zoom or a move to another screen all show here.
    const double ratio = emscripten_get_device_pixel_ratio();
    // Whole CSS pixels, rounded down: the canvas must never overflow the window and bring scroll bars.
    const SDL_Rect fit = Letterbox::fit(static_cast<int>(web_window_width()), static_cast<int>(web_window_height()));
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    if (fit.w == fittedWidth_ && fit.h == fittedHeight_ && ratio == fittedRatio_ && cssWidth == fit.w &&
        cssHeight == fit.h) {
        return;
    }
    fittedWidth_ = fit.w;
    fittedHeight_ = fit.h;
    fittedRatio_ = ratio;
    // SDL sizes the canvas's pixels at the device's ratio, sharp on dense screens; the CSS box is
    // set here, as SDL leaves it at the window's first size.
    SDL_SetWindowSize(window_.get(), fit.w, fit.h);
    emscripten_set_element_css_size(kCanvas, fit.w, fit.h);
    if (game_) {
        const SDL_FPoint size = outputSize();
        tb_resize(static_cast<int>(size.x), static_cast<int>(size.y));
    }
}

void WebHost::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(event.tfinger);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID) handleMouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && touches_.count(kMouseTouchId) != 0) {
                const SDL_FPoint at = mouseToPixels(event.motion.x, event.motion.y);
                touches_[kMouseTouchId] = at;
                tb_touch_moved(kMouseTouchId, at.x, at.y);
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat == 0 && host::isBackKey(event.key.keysym.sym)) backKey();
            break;
        default:
            break;
    }
}

void WebHost::handleFinger(const SDL_TouchFingerEvent& event) {
    if (inBackground_) return;
    const SDL_FPoint size = outputSize();
    const SDL_FPoint at{event.x * size.x, event.y * size.y};
    const int id = touchId(event.fingerId);
    const bool known = touches_.count(id) != 0;
    if (event.type == SDL_FINGERDOWN) {
        if (known) tb_touch_cancelled(id, touches_[id].x, touches_[id].y);  // a lost lift: start afresh
        touches_[id] = at;
        tb_touch_began(id, at.x, at.y);
    } else if (!known) {
        return;  // a finger that went down before the page came back
    } else if (event.type == SDL_FINGERMOTION) {
        touches_[id] = at;
        tb_touch_moved(id, at.x, at.y);
    } else {
        touches_.erase(id);
        if (cancelled_.erase(id) != 0) tb_touch_cancelled(id, at.x, at.y);
        else tb_touch_ended(id, at.x, at.y);
    }
}

void WebHost::fingerCancelled(long identifier) { cancelled_.insert(touchId(identifier)); }

void WebHost::handleMouseButton(const SDL_MouseButtonEvent& event, bool pressed) {
    if (event.button != SDL_BUTTON_LEFT || inBackground_) return;
    const bool down = touches_.count(kMouseTouchId) != 0;
    if (pressed == down) return;
    const SDL_FPoint at = mouseToPixels(event.x, event.y);
    if (pressed) {
        touches_[kMouseTouchId] = at;
        tb_touch_began(kMouseTouchId, at.x, at.y);
    } else {
        touches_.erase(kMouseTouchId);
        tb_touch_ended(kMouseTouchId, at.x, at.y);
    }
}

void WebHost::backKey() {
    if (game_ && !inBackground_) tb_back_key();
}

void WebHost::setHidden(bool hidden) {
    hidden_ = hidden;
    updateBackground();
}

void WebHost::stop() {
    if (!game_ || stopped_) return;
    stopped_ = true;
    updateBackground();
    if (save_ && save_->changed()) web_persist_save();
    emscripten_cancel_main_loop();
}

void WebHost::updateBackground() {
    if (hidden_ || covered_ || stopped_) enterBackground();
    else enterForeground();
}

void WebHost::enterBackground() {
    if (!game_ || inBackground_) return;
    inBackground_ = true;
    cancelTouches();  // a finger cannot stay on a page the player has left
    tb_on_pause();
}

void WebHost::enterForeground() {
    if (!game_ || !inBackground_) return;
    inBackground_ = false;
    step_.restart();
    tb_on_resume();
}

void WebHost::cancelTouches() {
    for (const auto& [id, at] : touches_) tb_touch_cancelled(id, at.x, at.y);
    touches_.clear();
    cancelled_.clear();
}

void WebHost::end() {
    emscripten_cancel_main_loop();
    game_.reset();
    if (save_ && save_->changed()) web_persist_save();
    web_game_ended();
}

SDL_FPoint WebHost::outputSize() const {
    int width = Letterbox::kFieldWidth, height = Letterbox::kFieldHeight;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

SDL_FPoint WebHost::mouseToPixels(int x, int y) const {
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_.get(), &windowW, &windowH);
    const SDL_FPoint pixels = outputSize();
    const float sx = windowW > 0 ? pixels.x / static_cast<float>(windowW) : 1.0f;
    const float sy = windowH > 0 ? pixels.y / static_cast<float>(windowH) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}
