// One battle frame's update without drawing: the field's per-frame process (balls, enemy AI,
// end check), the display's callbacks and every running action, with 13 men on the field
// (5 of the player's, 8 enemies of all four AI kinds) and 20 balls in flight. And a stage at
// every cap of the range table (the most enemies, obstacles, spawn and pick-up areas a stage
// may have), its frame updated alone and updated and drawn on the software backend: it must fit
// in a 60th of a second.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Battle/DeliveryMan.h"
#include "Battle/GameScene.h"
#include "Battle/ObjLayer.h"
#include "Battle/TissueBall.h"
#include "Data/DB.h"
#include "Data/Data.h"
#include "Data/TableRanges.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

using namespace engine;

namespace {

// A fixed step, so the amount of game time simulated depends on the frame count and not on the
// machine's speed.
constexpr float kFrame = static_cast<float>(1.0 / 60.0);
constexpr int kBalls = 20;

// Stage 1-1 of the bench: 8 enemies that walk but never throw (the balls are the bench's own),
// and too many hit points for anyone to fall, so the battle never ends (hp x 50 still fits an int).
const char* const kTables[][2] = {
    {"stage_enemy.dat",
     R"([{"LOCATION_NO": 1, "STAGE_NO": 1, "MODE": 0, "INIT_ENEMY_NO": 8, "MAX_ENEMY_NO": 8, "INTERVAL": 3,
          "HP": 40000000, "POW": 1, "GOAL_ENEMY_NO": 0, "REMAIN_TIME": 0}])"},
    {"stage_spawn.dat",
     R"([{"LOCATION_NO": 1, "STAGE_NO": 1, "SX": 600, "SY": 40, "SW": 250, "SH": 150, "AI_TYPE": 0, "AI_UID": 0},
         {"LOCATION_NO": 1, "STAGE_NO": 1, "SX": 100, "SY": 400, "SW": 200, "SH": 100, "AI_TYPE": 1, "AI_UID": 1},
         {"LOCATION_NO": 1, "STAGE_NO": 1, "SX": 100, "SY": 400, "SW": 200, "SH": 100, "AI_TYPE": 2, "AI_UID": 1},
         {"LOCATION_NO": 1, "STAGE_NO": 1, "SX": 0, "SY": 0, "SW": 0, "SH": 0, "AI_TYPE": 3, "AI_UID": 1},
         {"LOCATION_NO": 1, "STAGE_NO": 1, "SX": 0, "SY": 0, "SW": 0, "SH": 0, "AI_TYPE": 4, "AI_UID": 1},
         {"LOCATION_NO": 1, "STAGE_NO": 1, "SX": 300, "SY": 450, "SW": 200, "SH": 80, "AI_TYPE": 1, "AI_UID": 1},
         {"LOCATION_NO": 1, "STAGE_NO": 1, "SX": 100, "SY": 400, "SW": 200, "SH": 100, "AI_TYPE": 2, "AI_UID": 1},
         {"LOCATION_NO": 1, "STAGE_NO": 1, "SX": 0, "SY": 0, "SW": 0, "SH": 0, "AI_TYPE": 3, "AI_UID": 1},
         {"LOCATION_NO": 1, "STAGE_NO": 1, "SX": 0, "SY": 0, "SW": 0, "SH": 0, "AI_TYPE": 4, "AI_UID": 1}])"},
    {"ai_random.dat",
     R"([{"UID": 1, "MOVE_RATE": 60, "STAND_RATE": 40, "ATTACK_RATE": 0, "MIN_MOVE_TIME": 30, "MAX_MOVE_TIME": 90,
          "MOVE_D": 1.5, "MIN_STAND_TIME": 20, "MAX_STAND_TIME": 60}])"},
    {"ai_boundary.dat",
     R"([{"UID": 1, "MOVE_RATE": 60, "STAND_RATE": 40, "ATTACK_RATE": 0, "MIN_MOVE_TIME": 30, "MAX_MOVE_TIME": 90,
          "MOVE_D": 2.5, "MIN_STAND_TIME": 20, "MAX_STAND_TIME": 60, "SX": 40, "SY": 300, "SW": 300, "SH": 300}])"},
    {"ai_patrol.dat", R"([{"UID": 1, "MOVE_D": 2.0, "START_X": 150, "START_Y": 400, "END_X": 450, "END_Y": 480}])"},
    {"ai_hidenseek.dat",
     R"([{"UID": 1, "MOVE_RATE": 50, "STAND_RATE": 20, "ATTACK_RATE": 0, "MOVE_D": 3.0, "MIN_STAND_TIME": 20,
          "MAX_STAND_TIME": 40, "HIDE_X": 250, "HIDE_Y": 500, "SHOW_X": 350, "SHOW_Y": 420}])"},
};

// The same stage at every cap: the most enemies at once, obstacles of every kind (stumps, webs,
// thorns, mushrooms, rocks, fires) over the whole field, the most spawn and pick-up areas.
std::vector<std::pair<std::string, std::string>> tablesAtTheCaps() {
    using namespace limits;
    std::vector<std::pair<std::string, std::string>> tables;
    for (const auto& [name, text] : kTables) tables.emplace_back(name, text);
    const std::string most = std::to_string(kMaxEnemies);
    tables[0].second = R"([{"LOCATION_NO": 1, "STAGE_NO": 1, "MODE": 0, "INIT_ENEMY_NO": )" + most +
                       R"(, "MAX_ENEMY_NO": )" + most +
                       R"(, "INTERVAL": 3, "HP": 40000000, "POW": 1, "GOAL_ENEMY_NO": 0, "REMAIN_TIME": 0}])";
    std::string spawns = "[";
    for (int i = 0; i < kMaxSpawnAreas; ++i) {
        const int type = i < kMaxSpawnAreas / 5 ? 0 : 1 + i % 4;
        spawns += std::string(i ? "," : "") + R"({"LOCATION_NO": 1, "STAGE_NO": 1, "SX": )" +
                  std::to_string(type == 0 ? 600 : 100 + i % 5 * 40) + R"(, "SY": )" +
                  std::to_string(type == 0 ? 40 : 350 + i % 3 * 30) + R"(, "SW": 200, "SH": 100, "AI_TYPE": )" +
                  std::to_string(type) + R"(, "AI_UID": 1})";
    }
    tables[1].second = spawns + "]";
    std::string obstacles = "[";
    for (int i = 0; i < kMaxObstacles; ++i) {
        obstacles += std::string(i ? "," : "") + R"({"HURDLE_UID": )" + std::to_string(1001 + i % 6) + R"(, "SX": )" +
                     std::to_string(20 + i % 20 * 46) + R"(, "SY": )" + std::to_string(30 + i / 20 * 55) + "}";
    }
    tables.emplace_back("stage_hurdle_1_1.dat", obstacles + "]");
    std::string areas = "[";
    for (int i = 0; i < kMaxRegenAreas; ++i) {
        areas += std::string(i ? "," : "") + R"({"LOCATION_NO": 1, "STAGE_NO": 1, "SX": )" +
                 std::to_string(500 + i % 10 * 40) + R"(, "SY": )" + std::to_string(20 + i / 10 * 20) +
                 R"(, "SW": 40, "SH": 20})";
    }
    tables.emplace_back("stage_regen_area.dat", areas + "]");
    return tables;
}

class BattleBench {
public:
    explicit BattleBench(bool atTheCaps = false) {
        std::string pattern = (std::filesystem::temp_directory_path() / "tb-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        writable_ = pattern;
        // A table file of the same name in the writable directory takes precedence.
        if (atTheCaps) {
            for (const auto& [name, text] : tablesAtTheCaps()) std::ofstream(writable_ / name) << text;
        } else {
            for (const auto& [name, text] : kTables) std::ofstream(writable_ / name) << text;
        }

        startLibraries();
        FileUtils::getInstance().setResourceRoot(TB_RESOURCES_DIR);
        FileUtils::getInstance().setWritablePath(writable_.string() + "/");
        Log::getInstance().setEcho(false);
        srand48(7);
        DB::destroyInstance();  // the tables of this bench, not those of one run before it
        DB::getInstance();
        Data* data = Data::getInstance();
        data->manCount = 5;
        data->ballCount = 1000000;
        data->fullPowerCount = 0;

        GameScene* scene = GameScene::getInstance();
        Director::getInstance()->runWithScene(scene);
        frame();
        scene->start(1, 1);
        for (int i = 0; i < 200 && !ObjLayer::getInstance()->isGoProcRunning(); ++i) frame();
        for (const auto& man : ObjLayer::getInstance()->userMen) man->hp = man->maxHp = 40000000;
        frame(60);  // everyone on the field
        for (int i = 0; i < kBalls; ++i) addBall(i);
    }
    ~BattleBench() {
        GameScene::destroyInstance();
        Director::getInstance()->reset();
        std::error_code ignored;
        std::filesystem::remove_all(writable_, ignored);
    }

    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) Director::getInstance()->mainLoop(kFrame, false);
    }

    // A ball that has ended (after a hit or its whole flight) is sent off again from where it started.
    void keepBallsFlying() {
        for (std::size_t i = 0; i < starts_.size(); ++i) {
            TissueBall* ball = balls_[i];
            if (ball->state == TissueBall::Flying && ball->remaining > 0) continue;
            ball->state = TissueBall::Flying;
            ball->direction = ball->throwerTeam == Team::User ? 1 : -1;
            ball->bounced = false;
            ball->remaining = ball->power;
            ball->sprite->setOpacity(255);
            ball->setPosition(starts_[i]);
        }
        Audio::getInstance().takePlayedEffects();
        Log::getInstance().takeLines();
    }

    // 20 balls, half the player's and half the enemies', spread along the field.
    void addBall(int i) {
        ObjLayer* field = ObjLayer::getInstance();
        const bool players = i % 2 == 0;
        // Both teams must have men by now, as their sizes are the divisors. With five players the
        // even indices reach all of them (0, 2, 4, 1, 3, then again); with eight enemies the odd
        // ones use 1, 3, 5 and 7.
        DeliveryMan* thrower = players ? field->userMen[i % field->userMen.size()] : field->enemyMen[i % field->enemyMen.size()];
        TissueBall* ball = TissueBall::create(thrower);
        // The player's balls start from (900, 60) to (540, 150), the enemies' from (80, 595) to
        // (440, 505), so no two share a place.
        const Vec2 start = players ? Vec2{900.0f - 20.0f * i, 60.0f + 5.0f * i} : Vec2{60.0f + 20.0f * i, 600.0f - 5.0f * i};
        ball->setAnchorPoint({0.5f, 0.5f});
        ball->setPosition(start);
        field->addChild(ball, 0);
        field->balls.emplace_back(ball);
        ball->showTrail();
        ball->state = TissueBall::Flying;
        // Gives 20 different flight lengths between 20 and 50, such as 20, 27 and 34 for the first
        // three, so the balls do not all end in the same frame.
        ball->power = ball->remaining = 20 + (i * 7) % 31;
        // This second reference keeps the ball alive for keepBallsFlying() even if the field lets
        // go of its own.
        balls_.emplace_back(ball);
        starts_.push_back(start);
    }

private:
    std::filesystem::path writable_;
    std::vector<RefPtr<TissueBall>> balls_;
    std::vector<Vec2> starts_;
};

void BM_BattleFrameUpdate(benchmark::State& state) {
    // Built anew on each call, as the library may run the function several times while it looks
    // for an iteration count; being outside the loop, the setup is not timed.
    BattleBench battle;
    const ObjLayer* set = ObjLayer::getInstance();
    // Without the full field the numbers would describe a lighter load, so the run is reported as
    // an error before any timing.
    if (!set->isGoProcRunning() || set->userMen.size() + set->enemyMen.size() != 13) {
        state.SkipWithError("the bench battle did not set up: 13 men on a running field expected");
        return;
    }
    for (auto _ : state) {
        battle.frame();
        // Inside the timed loop, so its small cost is part of the result.
        battle.keepBallsFlying();
    }
    const ObjLayer* field = ObjLayer::getInstance();
    // Checked after the loop, because a battle that stopped on the way would have let later frames
    // do less work.
    if (!field->isGoProcRunning()) state.SkipWithError("the battle ended during the bench");
    state.counters["men"] = static_cast<double>(field->userMen.size() + field->enemyMen.size());
    state.counters["balls"] = static_cast<double>(field->balls.size());
    // kAvgIterations divides the total by the iterations, giving hits per frame for both sides
    // together.
    state.counters["hits/frame"] = benchmark::Counter(static_cast<double>(field->hitCount + field->hitTakenCount),
                                                      benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BattleFrameUpdate)->Unit(benchmark::kMicrosecond);

// The stage at every cap: updated alone (what the desktop's frame costs besides its GPU drawing),
// and updated and drawn on the software backend, the slowest the game draws on.
void BM_BattleFrameAtTheCaps(benchmark::State& state) {
    const bool drawn = state.range(0) != 0;
    BattleBench battle(true);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    auto renderer = std::make_unique<Renderer>(sdl);
    Director::getInstance()->setRenderer(renderer.get());
    const ObjLayer* field = ObjLayer::getInstance();
    if (!field->isGoProcRunning() || field->hurdles.size() != static_cast<std::size_t>(limits::kMaxObstacles)) {
        state.SkipWithError("the stage at the caps did not set up");
    }
    for (auto _ : state) {
        Director::getInstance()->mainLoop(kFrame, drawn);
        battle.keepBallsFlying();
    }
    if (!field->isGoProcRunning()) state.SkipWithError("the battle ended during the bench");
    state.counters["men"] = static_cast<double>(field->userMen.size() + field->enemyMen.size());
    state.counters["obstacles"] = static_cast<double>(field->hurdles.size());
    state.counters["balls"] = static_cast<double>(field->balls.size());
    Director::getInstance()->setRenderer(nullptr);
    renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_BattleFrameAtTheCaps)->Arg(0)->Arg(1)->ArgName("drawn")->Unit(benchmark::kMillisecond);

}  // namespace
