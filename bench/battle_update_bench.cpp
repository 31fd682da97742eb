// One battle frame's update without drawing: the field's per-frame process (balls, enemy AI,
// end check), the display's callbacks and every running action, with 13 men on the field
// (5 of the player's, 8 enemies of all four AI kinds) and 20 balls in flight.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Battle/DeliveryMan.h"
#include "Battle/GameScene.h"
#include "Battle/ObjLayer.h"
#include "Battle/TissueBall.h"
#include "Data/DB.h"
#include "Data/Data.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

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

// Holds one running battle with its temporary data directory. The constructor brings the field to
// its working state, then the benchmark alternates frame() and keepBallsFlying() so that the load
// does not fade as balls end.
class BattleBench {
public:
    BattleBench() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tb-bench-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in the string, so the path is read from it
        // only afterwards.
        if (!mkdtemp(pattern.data())) std::abort();
        writable_ = pattern;
        // A table file of the same name in the writable directory takes precedence.
        for (const auto& [name, text] : kTables) std::ofstream(writable_ / name) << text;

        startLibraries();
        FileUtils::getInstance().setResourceRoot(TB_RESOURCES_DIR);
        FileUtils::getInstance().setWritablePath(writable_.string() + "/");
        Log::getInstance().setEcho(false);
        // A fixed seed makes everything drawn from the drand48 family repeat from run to run.
        srand48(7);
        DB::getInstance();
        Data* data = Data::getInstance();
        // These five and the stage's eight enemies make the 13 men the benchmark checks for.
        data->manCount = 5;
        data->ballCount = 1000000;
        data->fullPowerCount = 0;

        GameScene* scene = GameScene::getInstance();
        Director::getInstance()->runWithScene(scene);
        frame();
        scene->start(1, 1);
        // Waits for the battle to get going, but for 200 frames at most (about 3.3 s of game
        // time); if it has not started by then, the benchmark's own check reports it instead of
        // hanging here.
        for (int i = 0; i < 200 && !ObjLayer::getInstance()->isGoProcRunning(); ++i) frame();
        // Gives the player's men the same hit points as the enemies have in the table; 40000000 x
        // 50 is 2000000000, just below the int limit of 2147483647.
        for (const auto& man : ObjLayer::getInstance()->userMen) man->hp = man->maxHp = 40000000;
        frame(60);  // everyone on the field
        for (int i = 0; i < kBalls; ++i) addBall(i);
    }
    ~BattleBench() {
        GameScene::destroyInstance();
        Director::getInstance()->reset();
        // The error code overload keeps a failed clean-up from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(writable_, ignored);
    }

    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) Director::getInstance()->mainLoop(kFrame, false);
    }

    // A ball that has ended (after a hit or its whole flight) is sent off again from where it started.
    void keepBallsFlying() {
        // balls_ and starts_ run in parallel: the ball at i goes back to the start at i.
        for (std::size_t i = 0; i < starts_.size(); ++i) {
            TissueBall* ball = balls_[i];
            // Both tests are needed to leave a ball alone: it must be in the flying state and have
            // distance left.
            if (ball->state == TissueBall::Flying && ball->remaining > 0) continue;
            ball->state = TissueBall::Flying;
            ball->direction = ball->throwerTeam == 0 ? 1 : -1;
            ball->bounced = false;
            // power keeps the full flight length, while remaining is what is left of it.
            ball->remaining = ball->power;
            ball->sprite->setOpacity(255);
            ball->setPosition(starts_[i]);
        }
        // The returned effects and log lines are dropped; taking them every frame keeps them from
        // piling up over a long run.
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

}  // namespace
