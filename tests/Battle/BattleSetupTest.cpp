// Set-up of a battle: the scene's start, the field's layout, the opening and the men entering.
#include <algorithm>

#include <gtest/gtest.h>

#include "Battle/BGLayer.h"
#include "Battle/BattleTestEnv.h"
#include "Battle/DeliveryMan.h"
#include "Battle/GameScene.h"
#include "Battle/Hurdle.h"
#include "Battle/ObjLayer.h"
#include "Battle/UILayer.h"
#include "Data/DB.h"
#include "Data/Data.h"
#include "Stage/StageScene.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

// Counts by state alone, not by what can be seen: a reserve whose pop-in has begun still counts
// until his state leaves Waiting, 0.2 s later.
int waitingOf(const ObjLayer::Array<DeliveryMan>& men) {
    return static_cast<int>(std::count_if(men.begin(), men.end(),
                                          [](const auto& man) { return man->state == DeliveryMan::Waiting; }));
}

}  // namespace

class BattleSetupTest : public BattleTestEnv {};

TEST_F(BattleSetupTest, BackgroundIsKeptForTheSameLocationAndSwappedForAnother) {
    // Stage 2-1 has to be in the tables before startBattle, because openField builds the stores
    // from them. The arguments are mode 0, 2 initial enemies of 5, and an interval of 3 s.
    useStandardStage(2, 1, 0, 2, 5, 3.0f);
    startBattle(1, 1);
    BGLayer* background = scene->bgLayer;
    Sprite* forest = background->background;
    EXPECT_EQ(background->location, 1);
    EXPECT_EQ(forest->describeImage(), "img/bg_forest.png");

    scene->start(1, 1);
    EXPECT_EQ(background->background, forest) << "the same location keeps its sprite";

    scene->start(2, 1);
    // From here forest serves as an address to compare and nothing is read through it, since the
    // layer has let go of that sprite.
    EXPECT_NE(background->background, forest);
    EXPECT_EQ(background->background->describeImage(), "img/bg_cactus.png");
    EXPECT_EQ(background->getChildrenCount(), 1u) << "the old picture is removed";
    EXPECT_EQ(background->background->getPosition(), (Vec2{480.0f, 320.0f}));
}

// The start takes one full gauge from the stock if there is one and sets the active flag to match:
// 2 owned leaves 1 and the flag at 1, while 0 owned leaves 0 and clears a flag that was still set.
TEST_F(BattleSetupTest, AnOwnedFullGaugeIsUsedAtTheStart) {
    struct Case {
        int owned;
        int left;
        int active;
    };
    for (const Case c : {Case{2, 1, 1}, Case{1, 0, 1}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.owned);
        // Opened by hand because openField applies the store's test defaults, which would
        // overwrite counts set earlier. The counts must be in place before startBattle, where the
        // gauge is used.
        openField();
        data()->fullPowerCount = c.owned;
        data()->fullPowerActive = 1;  // left over from another battle
        startBattle(1, 1);
        EXPECT_EQ(data()->fullPowerCount, c.left);
        EXPECT_EQ(data()->fullPowerActive, c.active);
        EXPECT_EQ(ui()->fullGauge->isVisible(), c.active == 1);
        for (Sprite* segment : ui()->gaugeSegments) EXPECT_EQ(segment->isVisible(), c.active == 1);
        EXPECT_EQ(ui()->fullPowerCountLabel->getString(), std::to_string(c.left));
        // Each case needs a new battle. The scene pointer is cleared along with the instance and
        // the director, so that it does not go on naming the old one when openField runs again.
        GameScene::destroyInstance();
        Director::getInstance()->reset();
        scene = nullptr;
    }
}

TEST_F(BattleSetupTest, StartLaysOutTheFieldAndLocksInputUntilGo) {
    startBattle(1, 1);
    ObjLayer* f = field();
    EXPECT_TRUE(scene->getInputLock());
    EXPECT_FALSE(f->isTouchEnabled());
    EXPECT_FALSE(ui()->isTouchEnabled());
    EXPECT_FALSE(ui()->isKeypadEnabled());
    ASSERT_EQ(f->userMen.size(), 5u);
    ASSERT_EQ(f->enemyMen.size(), 5u);
    EXPECT_EQ(f->menToPlace, 5);
    EXPECT_EQ(f->baseScore, (100 + 20 + 15) * 5);
    // The expected health is read from record 1 of the upgrade table, so this check follows the
    // table if its values change.
    EXPECT_EQ(f->userHp, DB::find(DB::getInstance()->upgradeHp, 1)->HP);
    // These are the fixture's defaults for regenTime and regenCount; a test that changes them must
    // do so before the tables are written.
    EXPECT_FLOAT_EQ(f->regenTime, 4.0f);
    EXPECT_EQ(f->regenCount, 3);
    for (const auto& man : f->userMen) {
        EXPECT_EQ(man->state, DeliveryMan::Waiting);
        // All five men are in the list from the start, at scale 0. The pop-in makes them grow; it
        // does not add them.
        EXPECT_EQ(man->getScale(), 0.0f);
        EXPECT_EQ(man->team, Team::User);
        EXPECT_EQ(man->hp, f->userHp);
        // The bounds are half-open: x may be 600 but not 800, and below, an enemy's y may be 420
        // but not 460.
        EXPECT_GE(man->getPositionX(), 600.0f);
        EXPECT_LT(man->getPositionX(), 800.0f);
        // Depth comes from the feet, cut down to a whole number: y 100.5 gives 539. A man lower on
        // the screen gets a higher z and stands in front.
        EXPECT_EQ(man->getZOrder(), static_cast<int>(640.0f - man->getPositionY()));
    }
    for (const auto& man : f->enemyMen) {
        EXPECT_EQ(man->team, Team::Green);
        EXPECT_EQ(man->maxHp, 100);
        EXPECT_GE(man->getPositionY(), 420.0f);
        EXPECT_LT(man->getPositionY(), 460.0f);
    }

    // The opening lasts 2.5 s, which is 150 frames, and the go signal falls on the frame after.
    // Input must still be locked at frame 150 and free at 151.
    frames(kOpeningFrames - 1);
    EXPECT_TRUE(scene->getInputLock()) << "still the opening";
    EXPECT_FALSE(f->isGoProcRunning());
    frames(1);
    EXPECT_TRUE(f->isGoProcRunning());
    EXPECT_FALSE(scene->getInputLock());
    EXPECT_TRUE(f->isTouchEnabled());
    EXPECT_TRUE(ui()->isKeypadEnabled());
    // Play time is counted from the go signal, so the opening is not part of it.
    EXPECT_EQ(f->playSeconds, ObjLayer::nowSeconds());
}

TEST_F(BattleSetupTest, OpeningPopsInThreeMenAndTheInitialEnemiesOnTheirDelays) {
    // manCount 5, INIT_ENEMY_NO 2 of MAX_ENEMY_NO 5, INTERVAL 3.
    startBattle(1, 1);
    ObjLayer* f = field();
    int frame = 0;
    // The ready sprite reaching y 470 marks the moment the delays below are measured from. The
    // limit of 100 frames turns a missing signal into a failure instead of an endless loop.
    while (f->readySprite->getPositionY() != 470.0f && frame < 100) {
        frames(1);
        ++frame;
    }
    // 0.7 s is 42 frames and the step lands on the one after, just as the go signal lands on 151
    // and not 150.
    ASSERT_EQ(frame, 43) << "ready 0.7 s after the start";
    const auto& users = f->userMen;
    const auto& enemies = f->enemyMen;
    // In the opening the state changes before the growth: all three stand already, though users 1
    // and 0 are still at scale 0. Reserves entering after go do it the other way round.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(users[k]->state, DeliveryMan::Stand);
    EXPECT_EQ(waitingOf(users), 2);
    EXPECT_EQ(waitingOf(enemies), 3);

    // The last of the first three pops in at once, then every 0.3 s; enemies 1 / INIT_ENEMY_NO s apart.
    seconds(0.25f);
    // Counted from ready, users 2, 1 and 0 start at 0, 0.3 and 0.6 s, and enemies 1 and 0 at 0 and
    // 0.5 s. The checks at 0.25, 0.35, 0.55 and 0.65 s fall between these starts.
    EXPECT_GT(users[2]->getScale(), 0.9f);
    EXPECT_EQ(users[1]->getScale(), 0.0f);
    EXPECT_GT(enemies[1]->getScale(), 0.9f);
    EXPECT_EQ(enemies[0]->getScale(), 0.0f);
    seconds(0.1f);
    EXPECT_GT(users[1]->getScale(), 0.0f);
    EXPECT_EQ(users[0]->getScale(), 0.0f);
    seconds(0.2f);  // 0.55 s after ready
    EXPECT_GT(enemies[0]->getScale(), 0.0f);
    EXPECT_EQ(users[0]->getScale(), 0.0f);
    seconds(0.1f);
    EXPECT_GT(users[0]->getScale(), 0.0f);
    EXPECT_EQ(waitingOf(users), 2) << "nobody else enters during the opening";
    EXPECT_EQ(waitingOf(enemies), 3);
}

TEST_F(BattleSetupTest, ReservesEnterAtGoThenEveryInterval) {
    startBattle(1, 1);
    toGo();
    ObjLayer* f = field();
    // At go: one waiting man of each team starts his pop-in, and stays waiting for 0.2 s.
    const auto entering = [](const ObjLayer::Array<DeliveryMan>& men) {
        // A running action tells a man who has begun his pop-in from a reserve who is still idle,
        // as both are in the Waiting state.
        return static_cast<int>(std::count_if(men.begin(), men.end(), [](const auto& man) {
            return man->state == DeliveryMan::Waiting && man->getNumberOfRunningActions() > 0;
        }));
    };
    EXPECT_EQ(entering(f->userMen), 1);
    EXPECT_EQ(entering(f->enemyMen), 1);
    EXPECT_EQ(waitingOf(f->userMen), 2);
    // The scan runs from the end of the list: the last waiting man comes first.
    EXPECT_GT(f->userMen[4]->getNumberOfRunningActions(), 0u);
    EXPECT_GT(f->enemyMen[4]->getNumberOfRunningActions(), 0u);

    // 15 frames, just past the 0.2 s pop-in, so the first reserve of each team now stands: 2
    // waiting users become 1, and 3 waiting enemies become 2.
    seconds(0.25f);
    EXPECT_EQ(waitingOf(f->userMen), 1);
    EXPECT_EQ(f->userMen[4]->state, DeliveryMan::Stand);
    EXPECT_EQ(waitingOf(f->enemyMen), 2);

    // The next entry begins at 3 s and ends at 3.2 s, so the counts must be unchanged at 2.85 s
    // and one lower at 3.3 s. The third enemy follows the same way, between 6 and 6.2 s.
    seconds(2.6f);  // 2.85 s after go
    EXPECT_EQ(waitingOf(f->userMen), 1);
    EXPECT_EQ(waitingOf(f->enemyMen), 2);
    seconds(0.45f);  // 3.3 s
    EXPECT_EQ(waitingOf(f->userMen), 0) << "the fifth man 3 s after go";
    EXPECT_EQ(waitingOf(f->enemyMen), 1);

    seconds(2.6f);  // 5.9 s
    EXPECT_EQ(waitingOf(f->enemyMen), 1);
    seconds(0.4f);  // 6.3 s
    EXPECT_EQ(waitingOf(f->enemyMen), 0) << "the last enemy twice INTERVAL after go";
    for (const auto& man : f->enemyMen) EXPECT_EQ(man->state, DeliveryMan::Stand);
}

TEST_F(BattleSetupTest, AManPoppingInCannotBeSelectedUntilHeStands) {
    startBattle(1, 1);
    toGo();
    ObjLayer* f = field();
    DeliveryMan* entering = f->userMen[4];
    // 8 frames are 0.13 s of the 0.2 s pop-in, and the 6 more below make 0.23 s. The two touches
    // therefore fall on either side of the moment he stands.
    frames(8);  // grown, but not standing yet
    ASSERT_EQ(entering->state, DeliveryMan::Waiting);
    ASSERT_GT(entering->getScale(), 0.9f);
    const Vec2 body = BattleTestEnv::bodyOf(entering);
    // Make sure no standing man is under the finger.
    for (int k = 0; k < 3; ++k) place(f->userMen[k], {250.0f + 60.0f * k, 20.0f});
    down(body);
    EXPECT_EQ(f->selectedMan, nullptr);
    // The finger is lifted even though it selected nobody, so that the second touch begins as a
    // new one.
    up(body);
    frames(6);
    ASSERT_EQ(entering->state, DeliveryMan::Stand);
    down(body);
    EXPECT_EQ(f->selectedMan, entering);
    up(body);
}

TEST_F(BattleSetupTest, BoundaryLineOfTheField) {
    struct Case {
        float x;
        float y;
    };
    // The line rises straight from 74 at x 0 to 573 at x 960: a quarter of the way, at 240, it is
    // 74 + 499 / 4 = 198.75. Outside 0 to 960 the result is 0, not a continuation of the line.
    for (const Case c : {Case{0.0f, 74.0f}, Case{480.0f, 323.5f}, Case{960.0f, 573.0f}, Case{-1.0f, 0.0f},
                         Case{961.0f, 0.0f}, Case{240.0f, 198.75f}}) {
        EXPECT_FLOAT_EQ(ObjLayer::getLimitManY(c.x), c.y) << "x " << c.x;
    }
}

// Reactions 0 and 1 lie flat at z 0 and those from 2 to 5 are sorted among the men. UID 1001 has
// reaction 1 and is sorted all the same.
TEST_F(BattleSetupTest, ObstaclesAreDepthSortedByReactionExceptUid1001) {
    struct Case {
        int uid;
        int reaction;
        int z;
    };
    // Placed at SY 200 with MAN_CY 15: a depth-sorted obstacle is at z 640 - 215.
    const Case cases[] = {{1001, 1, 425}, {2000, 0, 0}, {2001, 1, 0}, {2002, 2, 425},
                          {2003, 3, 425}, {2004, 4, 425}, {2005, 5, 425}};
    std::vector<std::string> placed;
    for (const Case& c : cases) {
        hurdleCatalogue.push_back(hurdleRecord(c.uid, c.reaction, 40.0f, 20.0f, 0.0f, 0.0f, 15.0f));
        placed.push_back(placedHurdle(c.uid, 300.0f, 200.0f));
    }
    placed.push_back(placedHurdle(4242, 300.0f, 200.0f));  // names no obstacle: skipped
    stageHurdles.push_back({{1, 1}, placed});
    startBattle(1, 1);
    ASSERT_EQ(field()->hurdles.size(), std::size(cases));
    // Matching by index also checks that the field keeps the obstacles in the order in which the
    // stage lists them.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Hurdle* hurdle = field()->hurdles[i];
        EXPECT_EQ(hurdle->record->UID, cases[i].uid);
        EXPECT_EQ(hurdle->getZOrder(), cases[i].z) << "UID " << cases[i].uid;
        EXPECT_EQ(hurdle->getPosition(), (Vec2{300.0f, 200.0f}));
        EXPECT_EQ(hurdle->getParent(), field());
    }
    EXPECT_EQ(countLog({"4242"}), 1);
}

// A stage one of whose teams would have nobody on the field is not played (it would be decided at
// the go signal, a loss wiping the location's progress or a win paying medals): back to the map
// with one log line, and nothing used up or saved.
TEST_F(BattleSetupTest, AStageWithATeamMissingGoesBackToTheMapWithNothingSaved) {
    // The last argument of a spawn record picks the side: 0 is an area for the player's men, 1 and
    // above are enemy areas. Each stage below lacks a different piece, and stage 9 has no record
    // at all.
    enemies.push_back(enemyRecord(1, 2, 0, 2, 3, 3.0f, 100, 20));
    spawns.push_back(spawnRecord(1, 2, 100.0f, 420.0f, 50.0f, 40.0f, 1));  // enemies only
    enemies.push_back(enemyRecord(1, 3, 0, 2, 3, 3.0f, 100, 20));
    spawns.push_back(spawnRecord(1, 3, 600.0f, 40.0f, 100.0f, 50.0f, 0));  // the player's men only
    useStandardStage(1, 4, 0, 0, 0, 3.0f);                                   // MAX_ENEMY_NO 0
    useStandardStage(1, 5, 1, 2, 0, 3.0f);                                   // the same in time attack
    enemies.push_back(enemyRecord(1, 6, 0, 2, 3, 3.0f, 100, 20));           // no spawn records at all
    // The tables are written once for all six cases; the loop then changes just the store.
    openField();
    struct Case {
        int stage;
        const char* why;
    };
    const Case cases[] = {{2, "no spawn area for the player's men"},
                          {3, "no spawn area for the enemies"},
                          {4, "no enemies"},
                          {5, "no enemies"},
                          {6, "no spawn area for the player's men"},
                          {9, "no enemy record"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Data* store = data();
        store->reachedLocation = 1;
        store->clearedStages = 5;
        // None of these values is 0, so a wiped location, a paid medal or a used item would show
        // as a difference.
        store->stars[0][0] = 2;
        store->medals = 1234;
        store->manCount = 5;
        store->fullPowerCount = 1;
        // Saved before the copy is taken, so that the file already holds these values and any
        // later write with other contents shows up.
        store->saveData();
        const std::string saved = readWritable(Data::kSaveName);
        const std::string stage = "1-" + std::to_string(c.stage);

        startBattle(1, c.stage);
        // Twice the length of the opening, so a go signal that was still pending would have come
        // by now.
        seconds(5.0f);
        EXPECT_EQ(countLog({stage, c.why}), 1);
        EXPECT_FALSE(field()->isGoProcRunning());
        EXPECT_NE(dynamic_cast<StageScene*>(Director::getInstance()->getRunningScene()), nullptr);
        EXPECT_EQ(store->clearedStages, 5);
        EXPECT_EQ(store->stars[0][0], 2);
        EXPECT_EQ(store->medals, 1234);
        EXPECT_EQ(store->fullPowerCount, 1) << "no full-gauge item is used up";
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both files in full on a
        // failure.
        EXPECT_TRUE(readWritable(Data::kSaveName) == saved) << "the save file is as it was";
        // The stage map is now the running scene, and startBattle works on the running scene, so
        // the battle has to be put back first.
        Director::getInstance()->replaceScene(scene);
        frames(1);
    }
}

TEST_F(BattleSetupTest, IncompleteStagesDoNotCrash) {
    // 1-3: enemies of unknown AI records only; 1-4: INIT_ENEMY_NO 0.
    useStandardStage(1, 4, 0, 0, 3, 1.0f);
    enemies.push_back(enemyRecord(1, 3, 0, 3, 3, 2.0f, 100, 20));
    // The player's area is valid, which leaves the enemy side as the one reason for turning this
    // stage down.
    spawns.push_back(spawnRecord(1, 3, 600.0f, 40.0f, 100.0f, 50.0f, 0));
    spawns.push_back(spawnRecord(1, 3, 100.0f, 420.0f, 50.0f, 40.0f, 1, 77));
    spawns.push_back(spawnRecord(1, 3, 300.0f, 420.0f, 50.0f, 40.0f, 2, 77));
    spawns.push_back(spawnRecord(1, 3, 500.0f, 520.0f, 50.0f, 40.0f, 3, 77));
    openField();
    // The three areas naming AI 77 are dropped while the stores are built, before any battle
    // starts, with one line for each.
    EXPECT_EQ(countLog({"stage_spawn.dat: element", "AI_UID: 77 names no record", "record skipped"}), 3);

    // No enemy record: one line, and back to the stage map; a later stage starts cleanly.
    startBattle(1, 1);
    toGo();
    // Started over a battle in progress, so the go signal of 1-1 must not carry over into the
    // stage that is turned down.
    startBattle(1, 9);
    EXPECT_EQ(countLog({"1-9"}), 1);
    frames(60);
    EXPECT_FALSE(field()->isGoProcRunning());
    EXPECT_NE(dynamic_cast<StageScene*>(Director::getInstance()->getRunningScene()), nullptr);
    Director::getInstance()->replaceScene(scene);
    frames(1);
    startBattle(1, 1);
    toGo();

    // Areas of AI records that do not exist are left out: the enemies have none, and the stage is not played.
    startBattle(1, 3);
    seconds(5.0f);
    EXPECT_EQ(countLog({"1-3", "no spawn area for the enemies"}), 1);
    EXPECT_NE(dynamic_cast<StageScene*>(Director::getInstance()->getRunningScene()), nullptr);
    Director::getInstance()->replaceScene(scene);
    frames(1);

    startBattle(1, 4);
    toGo();
    EXPECT_EQ(waitingOf(field()->enemyMen), 3) << "nobody pops in during the opening";
    // With an interval of 1 s the three enemies begin at 0, 1 and 2 s after go, and the last one
    // stands at 2.2 s.
    seconds(2.5f);
    EXPECT_EQ(waitingOf(field()->enemyMen), 0) << "all enter one INTERVAL apart from go";
}
