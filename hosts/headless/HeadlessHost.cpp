#include "HeadlessHost.h"

#include <cstdlib>
#include <ctime>

#include "HostLog.h"
#include "HostPaths.h"
#include "Language.h"
#include "StopSignals.h"
#include "TissueBallApi.h"
#include "WritableDir.h"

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

// tb_touch's phases.
constexpr int kBegan = 0, kMoved = 1, kEnded = 2, kCancelled = 3;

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
        copyBanner(host::localisedResource(resources, "host/bannerImage.png", options_.language));
    }
    if (!options_.recordFile.empty() && !startRecording(seed)) return false;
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
        // Absolute: the game joins table overrides found here with its resource root otherwise.
        writableDir_ = host::absoluteDir(options_.writableDir);
    }
    if (!host::ensureDirectory(writableDir_)) return false;
    if (!writeStartFiles()) return false;
    if (!options_.bannerFile.empty()) copyBanner(options_.bannerFile);
    return true;
}

void HeadlessHost::copyBanner(const std::string& from) const {
    // A missing banner is the host's problem, not the game's: say so and go on without it.
    const std::string to = host::joinPath(writableDir_, "bannerImage.png");
    const std::string problem = host::copyReplacing(from, to, host::kMaxBannerBytes);
    if (!problem.empty()) host::logLine("cannot copy the banner (%s)", problem.c_str());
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
    if (!options_.autoStartup) return;
    timers_.after(kStartupServiceFrames, [this] {
        record("startup-complete");
        tb_native_on_qor_api_complete();
    });
}

void HeadlessHost::runFrames(long count) {
    for (long i = 0; i < count && !tb_is_ending() && headless::stopSignal() == 0; ++i) {
        tb_frame(frameDt_, 0);
        recorder_.frame();
        timers_.tick();
    }
}

void HeadlessHost::touchDown(int id, float x, float y) {
    touches_[id] = {x, y};
    tb_touch(kBegan, id, x, y);
}

void HeadlessHost::touchMove(int id, float x, float y) {
    touches_[id] = {x, y};
    tb_touch(kMoved, id, x, y);
}

void HeadlessHost::touchUp(int id, float x, float y) {
    touches_.erase(id);
    tb_touch(kEnded, id, x, y);
}

void HeadlessHost::touchCancel(int id) {
    const auto it = touches_.find(id);
    const Point at = it == touches_.end() ? Point{0.0f, 0.0f} : it->second;
    touchCancel(id, at.x, at.y);
}

void HeadlessHost::touchCancel(int id, float x, float y) {
    touches_.erase(id);
    tb_touch(kCancelled, id, x, y);
}
