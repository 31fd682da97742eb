/*
 * Builds the world in which a battle test runs: tables written from lists of record strings, fresh
 * stores, a running battle scene and a clock that moves only when a test steps it. SetUp fills the
 * lists with one playable stage, 1-1, and a test may change them until openField writes them out,
 * which startBattle does when there is no scene yet. Later changes need another openField to take
 * effect. After that toGo plays the opening, and the frame and touch helpers drive the game
 * through the Director.
 */
#include "Battle/BattleTestEnv.h"

#include <cstdio>
#include <cstdlib>

#include "Battle/DeliveryMan.h"
#include "Battle/GameScene.h"
#include "Battle/ObjLayer.h"
#include "Battle/UILayer.h"
#include "Data/Data.h"
#include "Result/PauseScene.h"
#include "Result/ResultLayer.h"
#include "Result/ResultScene.h"
#include "Shop/ShopScene.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

using namespace engine;

namespace {

// The comma goes after each record but the last, as JSON requires. No records give an empty array,
// so the table file exists and is still valid.
std::string joined(const std::vector<std::string>& records) {
    std::string text = "[\n";
    for (std::size_t i = 0; i < records.size(); ++i) {
        text += records[i];
        text += i + 1 < records.size() ? ",\n" : "\n";
    }
    return text + "]\n";
}

// The result holds at most 511 characters; snprintf cuts off the rest, which would leave a longer
// record as broken JSON.
std::string format(const char* pattern, auto... values) {
    char text[512];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// Stands still for ever: no move, stand or throw weight, so every choice is a stand of 60 frames.
constexpr const char* kStillRandom =
    R"({"UID": 1, "MOVE_RATE": 0, "STAND_RATE": 0, "ATTACK_RATE": 0, "MIN_MOVE_TIME": 10, "MAX_MOVE_TIME": 10,
        "MOVE_D": 1.0, "MIN_STAND_TIME": 60, "MAX_STAND_TIME": 60, "ATTACK_RATE_1": 0, "ATTACK_RATE_2": 0,
        "ATTACK_RATE_3": 0, "ATTACK_RATE_4": 0, "ATTACK_RATE_5": 0})";

}  // namespace

void BattleTestEnv::SetUp() {
    // The base goes first because it prepares the resource directory that the link and tables
    // below are put into.
    DataTestEnv::SetUp();
    ASSERT_TRUE(startLibraries());
    usePackagedTables();
    // The built pictures, when there are any: real atlases and sizes; the logic does not need them.
    const std::filesystem::path pictures = std::filesystem::path(TB_RESOURCES_DIR) / "img";
    if (std::filesystem::is_directory(pictures)) std::filesystem::create_directory_symlink(pictures, resources_ / "img");
    Director::getInstance()->reset();
    // Taking the played effects empties their list, so sounds from an earlier test are not counted
    // in this one.
    Audio::getInstance().takePlayedEffects();
    // A fixed seed makes the positions and choices drawn from the drand48 family the same on each
    // run.
    srand48(20240601);

    scene = nullptr;
    log.clear();
    for (auto* table : {&enemies, &spawns, &regenAreas, &hurdleCatalogue, &aiRandom, &aiBoundary, &aiPatrol, &aiHideNSeek}) {
        table->clear();
    }
    stageHurdles.clear();
    regenTime = 4.0f;
    regenCount = 3;
    useStandardStage(1, 1, 0, 2, 5, 3.0f);
    regenAreas.push_back(regenRecord(1, 1, 300.0f, 20.0f, 100.0f, 50.0f));
    // The enemies' area of the standard stage names AI record 1; without this entry it would be
    // skipped and 1-1 would have no enemies' area.
    aiRandom.push_back(kStillRandom);
}

void BattleTestEnv::TearDown() {
    GameScene::destroyInstance();
    // The other scenes exist only if a test reached them, so each is asked for before it is
    // destroyed.
    if (PauseScene::hasInstance()) PauseScene::destroyInstance();
    if (ResultScene::hasInstance()) ResultScene::destroyInstance();
    if (ResultLayer::hasInstance()) ResultLayer::destroyInstance();
    if (ShopScene::hasInstance()) ShopScene::destroyInstance();
    // The scenes go before the caches are emptied, and the pool is drained after both, while the
    // base environment is still up.
    Director::getInstance()->reset();
    SpriteFrameCache::getInstance().removeAll();
    TextureCache::getInstance().removeAllTextures();
    Audio::getInstance().takePlayedEffects();
    AutoreleasePool::getInstance().drain();
    DataTestEnv::TearDown();
}

std::string BattleTestEnv::enemyRecord(int location, int stage, int mode, int initEnemies, int maxEnemies,
                                       float interval, int hp, int pow, int goal, float remainTime) {
    return format(R"({"LOCATION_NO": %d, "STAGE_NO": %d, "MODE": %d, "INIT_ENEMY_NO": %d, "MAX_ENEMY_NO": %d,
                    "INTERVAL": %g, "HP": %d, "POW": %d, "GOAL_ENEMY_NO": %d, "REMAIN_TIME": %g})",
                  location, stage, mode, initEnemies, maxEnemies, interval, hp, pow, goal, remainTime);
}

// In these tests AI type 0 marks the player's area and 1 to 3 the enemies' areas, where aiUid
// names a record in the table of that type.
std::string BattleTestEnv::spawnRecord(int location, int stage, float sx, float sy, float sw, float sh, int aiType,
                                       int aiUid) {
    return format(R"({"LOCATION_NO": %d, "STAGE_NO": %d, "SX": %g, "SY": %g, "SW": %g, "SH": %g, "AI_TYPE": %d,
                    "AI_UID": %d})",
                  location, stage, sx, sy, sw, sh, aiType, aiUid);
}

std::string BattleTestEnv::regenRecord(int location, int stage, float sx, float sy, float sw, float sh) {
    return format(R"({"LOCATION_NO": %d, "STAGE_NO": %d, "SX": %g, "SY": %g, "SW": %g, "SH": %g})", location, stage,
                  sx, sy, sw, sh);
}

std::string BattleTestEnv::placedHurdle(int uid, float sx, float sy) {
    return format(R"({"HURDLE_UID": %d, "SX": %g, "SY": %g})", uid, sx, sy);
}

std::string BattleTestEnv::hurdleRecord(int uid, int reaction, float manW, float manH, float ballW, float ballH,
                                        float manY) {
    return format(R"({"UID": %d, "NAME": "test", "DESC": "test", "REACTION": %d, "LOCATION_NO": 0, "STAGE_NO": 0,
                    "PNG": "img/hurdle_test.png", "MAN_CX": 0, "MAN_CY": %g, "MAN_CW": %g, "MAN_CH": %g,
                    "BALL_CX": 0, "BALL_CY": 0, "BALL_CW": %g, "BALL_CH": %g})",
                  uid, reaction, manY, manW, manH, ballW, ballH);
}

// Adds to the lists without replacing anything. The player's area spans x 600 to 800 and y 40 to
// 140, below the boundary line, which is at about 386 for x 600; the enemies' spans x 100 to 200
// and y 420 to 460, above it.
void BattleTestEnv::useStandardStage(int location, int stage, int mode, int initEnemies, int maxEnemies,
                                     float interval) {
    enemies.push_back(enemyRecord(location, stage, mode, initEnemies, maxEnemies, interval, 100, 20, 5, 60.0f));
    spawns.push_back(spawnRecord(location, stage, 600.0f, 40.0f, 200.0f, 100.0f, 0));
    spawns.push_back(spawnRecord(location, stage, 100.0f, 420.0f, 100.0f, 40.0f, 1, 1));
}

void BattleTestEnv::openField() {
    writeResource("dat/stage_enemy.dat", joined(enemies));
    writeResource("dat/stage_spawn.dat", joined(spawns));
    writeResource("dat/stage_regen_area.dat", joined(regenAreas));
    writeResource("dat/hurdle.dat", joined(hurdleCatalogue));
    writeResource("dat/ai_random.dat", joined(aiRandom));
    writeResource("dat/ai_boundary.dat", joined(aiBoundary));
    writeResource("dat/ai_patrol.dat", joined(aiPatrol));
    writeResource("dat/ai_hidenseek.dat", joined(aiHideNSeek));
    // All 30 placement files are written, empty where a test placed nothing, so the obstacles come
    // from stageHurdles alone. If a stage is listed twice, the later entry replaces the earlier.
    for (int location = 1; location <= 3; ++location) {
        for (int stage = 1; stage <= 10; ++stage) {
            std::vector<std::string> placed;
            for (const auto& [where, records] : stageHurdles) {
                if (where == std::make_pair(location, stage)) placed = records;
            }
            writeResource(format("dat/stage_hurdle_%d_%d.dat", location, stage), joined(placed));
        }
    }
    // The upgrade table has a single level, which is why the store's levels are set to 1 below.
    writeResource("dat/upgrade_regen_time.dat",
                  format(R"([{"REGENTIME_LV": 1, "REGENTIME": %g, "NEED_MEDAL": 0}])", regenTime));
    writeResource("dat/upgrade_regen_cnt.dat",
                  format(R"([{"REGENCNT_LV": 1, "REGENCNT": %d, "NEED_MEDAL": 0}])", regenCount));
    // The stores are rebuilt after the last table is written and before the player's values are
    // set, since a rebuild would discard those values.
    rebuildStores();

    Data* store = Data::getInstance();
    store->hpLevel = store->powLevel = store->regenTimeLevel = store->regenCntLevel = 1;
    store->manCount = 5;
    store->ballCount = 50;
    store->antiHurdleCount = 0;
    store->fullPowerCount = 0;

    scene = GameScene::getInstance();
    Director::getInstance()->runWithScene(scene);
    frames(1);
}

void BattleTestEnv::startBattle(int location, int stage) {
    // Later battles in the same test reuse the scene and the tables already loaded.
    if (!scene) openField();
    scene->start(location, stage);
}

void BattleTestEnv::toGo() {
    // The five spare frames bound the wait. A failed ASSERT here leaves only this helper, and the
    // test itself goes on.
    for (int i = 0; i < kOpeningFrames + 5 && !field()->isGoProcRunning(); ++i) frames(1);
    ASSERT_TRUE(field()->isGoProcRunning()) << "the go signal never came";
}

void BattleTestEnv::frames(int count) {
    for (int i = 0; i < count; ++i) Director::getInstance()->mainLoop(kFrame, false);
}

void BattleTestEnv::advanceToMs(long long fromMs, long long ms) {
    const long long target = fromMs + ms;
    Director* director = Director::getInstance();
    constexpr long long kFrameNs = 16666668;
    while (ObjLayer::nowMs() < target) {
        const long long left = target * 1000000 - (director->getGameClock().nanoseconds() - field()->clockOriginNs);
        // Whole frames run while more than two are left, then one longer step closes the gap. With
        // 45 ms left, a frame leaves about 28.3 ms and the last step is 28.8 ms. The extra half
        // millisecond keeps float rounding from stopping short, yet the clock still reads the
        // target in whole milliseconds.
        if (left > 2 * kFrameNs) {
            frames(1);
        } else {
            director->mainLoop(static_cast<float>(static_cast<double>(left + 500000) / 1e9), false);
        }
    }
}

void BattleTestEnv::down(Vec2 point, int id) { Director::getInstance()->touchBegan(id, point); }
void BattleTestEnv::moveTo(Vec2 point, int id) { Director::getInstance()->touchMoved(id, point); }
void BattleTestEnv::up(Vec2 point, int id) { Director::getInstance()->touchEnded(id, point); }

void BattleTestEnv::holdOn(DeliveryMan* man, long long ms) {
    const Vec2 point = bodyOf(man);
    // The start is read before the press, so the hold is measured in game time from the moment of
    // touching.
    const long long start = ObjLayer::nowMs();
    down(point);
    advanceToMs(start, ms);
    up(point);
}

void BattleTestEnv::place(DeliveryMan* man, Vec2 feet) {
    // Actions are stopped first; a pop-in still running could otherwise change the scale or state
    // set here.
    man->stopAllActions();
    man->setScale(1.0f);
    man->state = DeliveryMan::Stand;
    man->setPosition(feet);
    // The depth follows the feet, so a man at y 60 gets z 580; without the reorder he would keep
    // that of his old place.
    if (Node* parent = man->getParent()) parent->reorderChild(man, static_cast<int>(640.0f - feet.y));
}

void BattleTestEnv::isolate(DeliveryMan* man, Vec2 feet) {
    for (const auto& other : field()->userMen) {
        // The others are moved to the lower right, away from the places where tests touch the
        // chosen man.
        if (other.get() != man) place(other, {920.0f, 0.0f});
    }
    place(man, feet);
}

Vec2 BattleTestEnv::bodyOf(const DeliveryMan* man) { return {man->getPositionX(), man->getPositionY() + 50.0f}; }

std::vector<std::string> BattleTestEnv::takeSounds() { return Audio::getInstance().takePlayedEffects(); }

int BattleTestEnv::countLog(const std::vector<std::string>& parts) {
    // Taken lines are kept in log, so counts cover the whole test and a second battle raises them
    // further.
    for (std::string& line : takeLog()) log.push_back(std::move(line));
    return static_cast<int>(linesWith(log, parts).size());
}

ObjLayer* BattleTestEnv::field() const { return ObjLayer::getInstance(); }
UILayer* BattleTestEnv::ui() const { return UILayer::getInstance(); }
Data* BattleTestEnv::data() const { return Data::getInstance(); }
