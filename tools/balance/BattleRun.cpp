#include "BattleRun.h"

#include <SDL.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "App/TissueBallApi.h"
#include "Battle/GameScene.h"
#include "Battle/ObjLayer.h"
#include "Battle/Player.h"
#include "Data/Data.h"
#include "Result/ResultScene.h"
#include "engine/Director.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 640;
constexpr int kFramesPerSecond = 60;
constexpr int kResultFrames = 90;  // the result screen settles before the next battle

void dropLogLine(void*, const char*) {}

// A save with this run's levels, men, balls and progress, no items and no medals (so the medals
// afterwards are the battle's). The rest of what a launch derives from the save starts afresh: a
// won 3-10 marks the campaign finished, and every later win would earn half its medals.
void arrange(const BattleSetup& setup) {
    Data* data = Data::getInstance();
    data->powLevel = setup.levels.level[0];
    data->hpLevel = setup.levels.level[1];
    data->regenTimeLevel = setup.levels.level[2];
    data->regenCntLevel = setup.levels.level[3];
    data->manCount = setup.men;
    data->ballCount = setup.balls;
    data->antiHurdleCount = 0;
    data->fullPowerCount = 0;
    data->fullPowerActive = 0;
    data->medals = 0;
    data->reachedLocation = setup.reachedLocation;
    data->clearedStages = setup.clearedStages;
    data->stars = {};
    data->battleLost = 0;
    data->allCleared = 0;
    data->progressAdvanced = 0;
    data->clearedStagesBeforeLoss = 0;
    data->starsBeforeLoss = {};
}

}  // namespace

struct BattleHost::Sdl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool launched = false;
    ~Sdl() {
        // The game goes first because it was given the renderer, and the renderer goes before the
        // surface it draws on.
        if (launched) tb_shutdown();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        SDL_Quit();
    }
};

bool BattleHost::start(const std::string& resources, const std::string& tables) {
    // No display, no sound card: the dummy drivers, as the headless host uses.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "tb_balance: cannot start SDL (%s)\n", SDL_GetError());
        return false;
    }
    // Made only after SDL_Init succeeds, so the SDL_Quit in its destructor has a matching start;
    // when a later step fails it still frees what was made.
    sdl_ = std::make_unique<Sdl>();
    // Every battle saves dozens of times; in memory those saves cost no disk flushes.
    std::error_code noShm;
    const fs::path scratch = fs::is_directory("/dev/shm", noShm) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (scratch / "tb-balance-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in pattern, so writable_ is set only once the
    // directory exists and the destructor has something to remove.
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "tb_balance: no scratch directory\n");
        return false;
    }
    writable_ = pattern;
    if (!tables.empty()) {
        for (const auto& entry : fs::directory_iterator(tables)) {
            if (entry.path().extension() == ".dat") fs::copy_file(entry.path(), fs::path(writable_) / entry.path().filename());
        }
    }
    sdl_->surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (sdl_->surface) sdl_->renderer = SDL_CreateSoftwareRenderer(sdl_->surface);
    if (!sdl_->renderer) {
        std::fprintf(stderr, "tb_balance: cannot make the software renderer (%s)\n", SDL_GetError());
        return false;
    }
    tb_set_log_handler(dropLogLine, nullptr);
    tb_set_resource_dir(resources.c_str());
    tb_set_writable_dir(writable_.c_str());
    tb_set_renderer(sdl_->renderer);
    tb_native_init(kWidth, kHeight);
    sdl_->launched = true;
    return true;
}

BattleHost::BattleHost() = default;

BattleHost::~BattleHost() {
    // The game shuts down while its writable directory still exists; the directory is removed
    // afterwards.
    sdl_.reset();
    std::error_code ignored;
    if (!writable_.empty()) fs::remove_all(writable_, ignored);
}

BattleOutcome BattleHost::play(const BattleSetup& setup) {
    BattleOutcome outcome;
    // The seed the battle's own random draws start from also gives a human-like player his slips.
    const std::unique_ptr<Player> player = Player::create(setup.player, static_cast<unsigned>(setup.seed));
    if (!player) return outcome;
    arrange(setup);
    srand48(setup.seed);
    if (tb_enter_battle(setup.location, setup.stage) == 0) return outcome;
    outcome.ran = true;
    const float dt = static_cast<float>(tb_animation_interval());
    const long limit = static_cast<long>(setup.limitSeconds) * kFramesPerSecond;
    long played = 0;
    while (played < limit && player->step()) {
        tb_frame(dt, 0);
        ++played;
    }
    const ObjLayer* field = GameScene::getInstance()->objLayer;
    const Data* data = Data::getInstance();
    outcome.finished = engine::Director::getInstance()->getRunningScene() == ResultScene::getInstance();
    outcome.won = outcome.finished && data->battleLost == 0;
    outcome.seconds = outcome.finished ? field->playSeconds : setup.limitSeconds;
    outcome.stars = outcome.won ? data->getStar(setup.location, setup.stage) : 0;
    outcome.medals = outcome.finished ? data->medals : 0;
    outcome.throws = field->throwCount;
    outcome.hits = field->hitCount;
    outcome.hitsTaken = field->hitTakenCount;
    outcome.menLeft = data->manCount;
    outcome.ballsLeft = data->ballCount;
    outcome.reachedLocation = data->reachedLocation;
    outcome.clearedStages = data->clearedStages;
    outcome.clearedStagesBeforeLoss = data->clearedStagesBeforeLoss;
    outcome.allCleared = data->allCleared == 1;
    if (outcome.finished) {
        for (int i = 0; i < kResultFrames; ++i) tb_frame(dt, 0);
    } else {
        reusable_ = false;
    }
    return outcome;
}
