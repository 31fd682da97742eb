#include "HeadlessHost.h"

#include <cstdlib>

#include "HostLog.h"
#include "HostPaths.h"
#include "StopSignals.h"
#include "TissueBallApi.h"

namespace {

// The start-up service answers half a second after it is asked.
constexpr int kStartupServiceFrames = HeadlessHost::kFramesPerSecond / 2;

// No display, no sound card: SDL's dummy drivers still load and decode every sound. Set before
// SDL starts; a driver chosen by the caller's environment stays. Video is never opened (the
// surface needs none) and audio is opened by the game.
Uint32 subsystemsOnDummyDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return 0;
}

}  // namespace

HeadlessHost::HeadlessHost(const HeadlessOptions& options)
    : options_(options), sdl_(subsystemsOnDummyDrivers()) {}

bool HeadlessHost::start() {
    if (!sdl_.ok()) {
        host::logLine("cannot start SDL (%s)", SDL_GetError());
        return false;
    }
    if (!prepareWritableDir()) return false;

    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) {
        host::logLine("cannot make the software renderer (%s)", SDL_GetError());
        return false;
    }

    const std::string resources = options_.resourceDir.empty() ? host::defaultResourceDir() : options_.resourceDir;
    tb_set_resource_dir(resources.c_str());
    tb_set_writable_dir(writableDir_.c_str());
    if (options_.seed) tb_set_random_seed(*options_.seed);
    registerHostMethods();
    tb_set_renderer(renderer_.get());

    game_.emplace(kWidth, kHeight);
    frameDt_ = static_cast<float>(tb_animation_interval());
    return true;
}

bool HeadlessHost::prepareWritableDir() {
    if (options_.writableDir.empty()) {
        if (!tempDir_.create("tissueball-")) return false;
        writableDir_ = tempDir_.path();
    } else {
        writableDir_ = options_.writableDir;
    }
    if (!host::ensureDirectory(writableDir_)) return false;
    if (!options_.bannerFile.empty()) {
        // A missing banner is the host's problem, not the game's: say so and go on without it.
        host::copyFile(options_.bannerFile, host::joinPath(writableDir_, "bannerImage.png"));
    }
    return true;
}

void HeadlessHost::registerHostMethods() {
    // The library records every call for `dump`; these only answer. A purchase is delivered only
    // when the script says `deliver`.
    hostMethods_.addVoid("startQorAPI", "()V", [this] { startQorAPI(); });
    for (const char* name : {"startBanner", "startGiftBox", "startQorStore"}) hostMethods_.addVoid(name, "()V", {});
    hostMethods_.addVoid("purchase", "(JZ)V", {});
    hostMethods_.addVoid("vibrate", "(J)V", {});
    hostMethods_.addVoid("onSaveFailed", "()V", {});  // the dump shows the call and the failure count
    hostMethods_.addConstant("getMarketCode", "()I", options_.marketCode);
    hostMethods_.addConstant("isLastestVersion", "()Z", 0);
    hostMethods_.addConstant("isExistPromotionReward", "()Z", 0);
    hostMethods_.addConstant("getCountOfGift", "()I", 0);
}

void HeadlessHost::startQorAPI() {
    if (options_.autoStartup) timers_.after(kStartupServiceFrames, [] { tb_native_on_qor_api_complete(); });
}

void HeadlessHost::runFrames(long count) {
    for (long i = 0; i < count && !tb_is_ending() && headless::stopSignal() == 0; ++i) {
        tb_frame(frameDt_, 0);
        timers_.tick();
    }
}

void HeadlessHost::touchDown(int id, float x, float y) {
    touches_[id] = {x, y};
    tb_touch_began(id, x, surfaceY(y));
}

void HeadlessHost::touchMove(int id, float x, float y) {
    touches_[id] = {x, y};
    tb_touch_moved(id, x, surfaceY(y));
}

void HeadlessHost::touchUp(int id, float x, float y) {
    touches_.erase(id);
    tb_touch_ended(id, x, surfaceY(y));
}

void HeadlessHost::touchCancel(int id) {
    const auto it = touches_.find(id);
    const Point at = it == touches_.end() ? Point{0.0f, 0.0f} : it->second;
    if (it != touches_.end()) touches_.erase(it);
    tb_touch_cancelled(id, at.x, surfaceY(at.y));
}
