#include "HeadlessHost.h"

#include <cstdlib>
#include <ctime>

#include "Banner.h"
#include "HostLog.h"
#include "HostPaths.h"
#include "Language.h"
#include "StopSignals.h"
#include "TissueBallApi.h"
#include "WritableDir.h"

namespace {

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

    const std::string resources = resourceDir();
    if (resources.empty()) return false;
    tb_set_resource_dir(resources.c_str());
    tb_set_writable_dir(writableDir_.c_str());
    tb_set_language(options_.language.c_str());
    // A recording needs the seed it ran with; the launch time is what the game would take.
    const long seed = options_.seed.value_or(static_cast<long>(std::time(nullptr)));
    if (options_.seed || !options_.recordFile.empty()) tb_set_random_seed(seed);
    if (options_.packagedBanner) {
        host::placeBanner(host::packagedBanner(resources, options_.language), writableDir_, "tissueball-headless");
    }
    if (!options_.recordFile.empty() && !startRecording(seed)) return false;
    startServices();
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
        // Absolute: the game joins table overrides found here with its resource root otherwise.
        writableDir_ = host::absoluteDir(options_.writableDir);
    }
    if (!host::ensureDirectory(writableDir_)) return false;
    if (!writeStartFiles()) return false;
    if (!options_.bannerFile.empty()) host::placeBanner(options_.bannerFile, writableDir_, "tissueball-headless");
    return true;
}

bool HeadlessHost::writeStartFiles() const {
    for (const auto& [name, contents] : options_.startFiles) {
        const std::string path = host::joinPath(writableDir_, name);
        // A directory the user named keeps its own files (the replay then starts from those), and
        // a link there is never written through.
        const host::FileWrite written = host::writeNewFile(path, contents);
        if (written.outcome == host::WriteOutcome::Kept) {
            host::logLine("tissueball-headless: %s is kept (%s); the replay starts from it, not from the recorded one",
                          path.c_str(), written.problem.c_str());
        } else if (written.outcome == host::WriteOutcome::Failed) {
            host::logLine("tissueball-headless: cannot write the recorded %s (%s)", path.c_str(),
                          written.problem.c_str());
            return false;
        }
    }
    return true;
}

bool HeadlessHost::startRecording(long seed) {
    const host::SessionStart start = host::SessionRecorder::startIn(writableDir_, seed, options_.marketCode);
    return recorder_.open(options_.recordFile, start, writableDir_, "tissueball-headless");
}

std::string HeadlessHost::resourceDir() const {
    if (!options_.resourceDir.empty()) return host::absoluteDir(options_.resourceDir);
    const std::vector<std::string> candidates = host::resourceCandidates();
    const std::string found = host::findResourceDir(candidates);
    if (found.empty()) host::logLine("tissueball-headless: %s", host::missingResourcesMessage(candidates).c_str());
    return found;
}

void HeadlessHost::startServices() {
    // The library records every call for `dump`. A purchase is delivered only when the script says
    // `deliver`, and the start-up service completes only when it says so, unless --auto-startup.
    host::StandInServices::Settings settings;
    settings.marketCode = options_.marketCode;
    settings.store = host::StandInServices::Store::Scripted;
    settings.startUp = options_.autoStartup ? host::StandInServices::StartUp::HalfASecond
                                            : host::StandInServices::StartUp::Scripted;
    host::StandInServices::Hooks hooks;
    hooks.record = [this](const std::string& command) { record(command); };
    services_.emplace(hostMethods_, settings, std::move(hooks));
}

void HeadlessHost::runFrames(long count) {
    for (long i = 0; i < count && !tb_is_ending() && headless::stopSignal() == 0; ++i) {
        tb_frame(frameDt_, 0);
        recorder_.frame();
        services_->tick();
    }
}

void HeadlessHost::touchDown(int id, float x, float y) {
    touches_[id] = {x, y};
    tb_touch(TB_TOUCH_BEGAN, id, x, y);
}

void HeadlessHost::touchMove(int id, float x, float y) {
    touches_[id] = {x, y};
    tb_touch(TB_TOUCH_MOVED, id, x, y);
}

void HeadlessHost::touchUp(int id, float x, float y) {
    touches_.erase(id);
    tb_touch(TB_TOUCH_ENDED, id, x, y);
}

void HeadlessHost::touchCancel(int id) {
    const auto it = touches_.find(id);
    const Point at = it == touches_.end() ? Point{0.0f, 0.0f} : it->second;
    touchCancel(id, at.x, at.y);
}

void HeadlessHost::touchCancel(int id, float x, float y) {
    touches_.erase(id);
    tb_touch(TB_TOUCH_CANCELLED, id, x, y);
}
