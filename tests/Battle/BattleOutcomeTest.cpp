// The end of a battle: when it ends, who won, and what the progress store keeps.
#include <gtest/gtest.h>

#include "Battle/BattleTestEnv.h"
#include "Battle/DeliveryMan.h"
#include "Battle/GameScene.h"
#include "Battle/ObjLayer.h"
#include "Battle/TissueBall.h"
#include "Battle/UILayer.h"
#include "Data/Data.h"
#include "Result/ResultScene.h"
#include "Stage/StageScene.h"
#include "engine/Director.h"

using namespace engine;

namespace {

// Rows are locations and columns are stages, both counted from 0: stage 10 of location 2 is
// stars[1][9].
Data::Stars allStars(int value) {
    Data::Stars stars{};
    for (auto& row : stars) row.fill(value);
    return stars;
}

}  // namespace

class BattleOutcomeTest : public BattleTestEnv {
protected:
    // The base is set up first and the further stages are added to it. Tests that loop over cases
    // call TearDown and SetUp again, so each case gets these stages afresh.
    void SetUp() override {
        BattleTestEnv::SetUp();
        for (const auto& [location, stage] : {std::pair{1, 4}, {1, 5}, {2, 5}, {2, 10}, {3, 5}, {3, 10}}) {
            useStandardStage(location, stage, 0, 2, 3, 3.0f);
        }
        enemies.push_back(enemyRecord(1, 2, 1, 7, 7, 3.0f, 100, 20, 5, 60.0f));  // time attack, goal 5 of 7
        spawns.push_back(spawnRecord(1, 2, 600.0f, 40.0f, 200.0f, 100.0f, 0));
        spawns.push_back(spawnRecord(1, 2, 100.0f, 420.0f, 100.0f, 40.0f, 1, 1));
        enemies.push_back(enemyRecord(1, 3, 1, 3, 3, 3.0f, 100, 20, 5, 60.0f));  // time attack, 3 enemies
        spawns.push_back(spawnRecord(1, 3, 600.0f, 40.0f, 200.0f, 100.0f, 0));
        spawns.push_back(spawnRecord(1, 3, 100.0f, 420.0f, 100.0f, 40.0f, 1, 1));
    }

    // The result screen has taken over: the battle is decided and stored.
    static bool decided() {
        const auto& stack = Director::getInstance()->getSceneStack();
        return ResultScene::hasInstance() && !stack.empty() && stack.back().get() == ResultScene::getInstance();
    }
    // Frames until the battle is decided (at most `limit`).
    int untilDecided(int limit = 600) {
        int count = 0;
        while (!decided() && count < limit) {
            frames(1);
            ++count;
        }
        return count;
    }
    // Stage 1-1 with one man of the player, who walks under the enemies' balls until one fells him.
    RefPtr<DeliveryMan> fellTheOnlyMan() {
        aiRandom = {R"({"UID": 1, "ATTACK_RATE": 1000, "MIN_STAND_TIME": 6000, "MAX_STAND_TIME": 6000})"};
        openField();
        data()->manCount = 1;
        startBattle(1, 1);
        toGo();
        const RefPtr<DeliveryMan> man(field()->userMen.at(0));
        man->hp = 20;  // one enemy hit
        RefPtr<TissueBall> followed;  // one ball at a time, until it ends
        for (int frame = 0; man->state != DeliveryMan::Die && frame < 600; ++frame) {
            if (!followed || followed->state != TissueBall::Flying) {
                followed.reset();
                for (const auto& ball : field()->balls) {
                    if (!followed && ball->state == TissueBall::Flying) followed = ball.get();
                }
            }
            if (followed) man->setPosition(followed->getPositionX(), followed->getPositionY() - 50.0f);
            frames(1);
        }
        return man;
    }
    // Plays a stage to its end: after go, every enemy (or every man of the player) is removed
    // as a fall would remove him.
    void playTo(int location, int stage, bool win) {
        if (Director::getInstance()->getRunningScene() != scene && scene) {
            Director::getInstance()->replaceScene(scene);
            frames(1);
        }
        startBattle(location, stage);
        toGo();
        seconds(0.3f);
        ObjLayer* f = field();
        auto& men = win ? f->enemyMen : f->userMen;
        while (!men.empty()) f->delMan(men.back());
        ASSERT_LT(untilDecided(), 100);
    }
    // A full-power throw by the player's first man, kept on `target` until it hits.
    void knockOut(DeliveryMan* target) {
        DeliveryMan* thrower = field()->userMen[0];
        isolate(thrower, {700.0f, 40.0f});
        holdOn(thrower, 800);
        TissueBall* ball = field()->balls.back();
        const int hits = field()->hitCount;
        while (ball->state == TissueBall::Flying && field()->hitCount == hits) {
            target->setPosition(ball->getPositionX(), ball->getPositionY() - 50.0f);
            frames(1);
        }
        frames(15);
    }
    // The formula's medals for the battle just decided, scaled as a loss or replay scales them.
    int expectedMedals(float scale) const { return static_cast<int>(data()->getCalcMedal() * scale); }
};

TEST_F(BattleOutcomeTest, WaitingReservesKeepANormalBattleGoing) {
    startBattle(1, 1);  // INIT 2 of 5, INTERVAL 3
    toGo();
    seconds(0.3f);
    ObjLayer* f = field();
    // Going backwards keeps the indexes still to be visited valid while delMan shortens the list.
    for (int k = static_cast<int>(f->enemyMen.size()) - 1; k >= 0; --k) {
        if (f->enemyMen[k]->state != DeliveryMan::Waiting) f->delMan(f->enemyMen[k]);
    }
    ASSERT_EQ(f->enemyMen.size(), 2u) << "three fell, two have not entered yet";
    // Two seconds is well past the 61 frames an ended battle takes to be decided, so a battle
    // still running shows that waiting men count as enemies.
    seconds(2.0f);
    EXPECT_TRUE(f->isGoProcRunning());
    EXPECT_FALSE(decided());
    while (!f->enemyMen.empty()) f->delMan(f->enemyMen.back());
    EXPECT_NEAR(untilDecided(), 61, 2) << "the end check, then 1 s";
    EXPECT_EQ(data()->battleLost, 0);
    // 2.3 s long, counted from the whole second at go to the whole second at the end.
    EXPECT_GE(f->playSeconds, 2);
    EXPECT_LE(f->playSeconds, 3);
}

TEST_F(BattleOutcomeTest, TheLastMansFallEndsTheBattleAboutThreeSecondsLater) {
    aiRandom = {R"({"UID": 1, "ATTACK_RATE": 1000, "MIN_STAND_TIME": 6000, "MAX_STAND_TIME": 6000})"};
    openField();
    const RefPtr<DeliveryMan> man = fellTheOnlyMan();
    ASSERT_EQ(man->state, DeliveryMan::Die);
    EXPECT_EQ(data()->manCount, 0);
    EXPECT_NEAR(untilDecided(), 181, 3) << "2 s until he leaves the field, then 1 s";
    EXPECT_EQ(data()->battleLost, 1);
    EXPECT_EQ(data()->manCount, 3);
}

// Paused in the seconds between the last man's fall and the loss, the battle is left undecided
// (a replay, or the menu and then any stage): the next battle's start takes the loss first,
// instead of starting with no men of the player and losing at the go signal.
TEST_F(BattleOutcomeTest, ABattleLeftAfterTheLastMansFallIsLostBeforeTheNextStarts) {
    for (const int next : {1, 4}) {  // the same stage again, another one
        SCOPED_TRACE("then stage 1-" + std::to_string(next));
        const RefPtr<DeliveryMan> man = fellTheOnlyMan();
        ASSERT_EQ(man->state, DeliveryMan::Die);
        ASSERT_EQ(data()->manCount, 0);
        seconds(1.0f);
        ASSERT_FALSE(decided());
        data()->reachedLocation = 1;
        data()->clearedStages = 4;
        data()->stars = allStars(2);
        const int told = countLog({"no men left from the last battle"});

        startBattle(1, next);  // what the pause's replay, or the map after the menu, calls
        EXPECT_EQ(data()->manCount, 3);
        EXPECT_EQ(data()->clearedStages, 0) << "back to the start of the location";
        Data::Stars expected = allStars(2);
        expected[0].fill(0);
        EXPECT_EQ(data()->stars, expected);
        seconds(5.0f);
        EXPECT_FALSE(field()->isGoProcRunning()) << "no battle without men";
        EXPECT_NE(dynamic_cast<StageScene*>(Director::getInstance()->getRunningScene()), nullptr);
        EXPECT_EQ(countLog({"no men left from the last battle"}), told + 1);
        Data::destroyInstance();
        Data::getInstance()->loadData();
        EXPECT_EQ(data()->manCount, 3) << "saved";
        EXPECT_EQ(data()->clearedStages, 0) << "saved";
        Director::getInstance()->replaceScene(scene);
        frames(1);
    }
}

TEST_F(BattleOutcomeTest, TimeAttackIsWonByTheGoalAtTimeOut) {
    struct Case {
        int knockOuts;
        int lost;
    };
    for (const Case c : {Case{5, 0}, Case{4, 1}}) {
        SCOPED_TRACE(c.knockOuts);
        openField();
        data()->reachedLocation = 1;
        // One stage cleared makes 1-2 the next one due, so a win moves the count to 2, while a
        // loss sets it back to 0.
        data()->clearedStages = 1;
        startBattle(1, 2);  // goal 5 of 7
        toGo();
        for (int k = 0; k < c.knockOuts; ++k) {
            DeliveryMan* enemy = nullptr;
            for (const auto& man : field()->enemyMen) {
                // A fallen man stays in the list until he leaves the field, so he has to be
                // skipped or the next throw would be spent on him.
                if (!enemy && man->state != DeliveryMan::Die) enemy = man;
            }
            ASSERT_NE(enemy, nullptr);
            // Lowered so that one full-power throw is enough; the ASSERT below confirms that it
            // was.
            enemy->hp = 50;
            knockOut(enemy);
            ASSERT_EQ(enemy->state, DeliveryMan::Die);
        }
        EXPECT_EQ(ui()->downCount, c.knockOuts);
        EXPECT_EQ(ui()->downLabel->getString(), std::to_string(c.knockOuts));
        // Even with five down the battle goes on: reaching the goal does not end it early, the
        // result is settled at time-out.
        EXPECT_TRUE(field()->isGoProcRunning());
        // Cutting the clock to 2 s gives 120 frames to time-out and 60 more to the decision, hence
        // the range of 120 to 182.
        ui()->remainTime = 2.0f;  // the clock runs out now
        const int waited = untilDecided();
        EXPECT_GE(waited, 60 + 60) << "time-out, then 1 s";
        EXPECT_LE(waited, 60 + 60 + 62);
        EXPECT_EQ(ui()->remainTime, 0.0f);
        EXPECT_EQ(data()->battleLost, c.lost);
        EXPECT_EQ(data()->clearedStages, c.lost ? 0 : 2);
        TearDown();
        SetUp();
    }
}

TEST_F(BattleOutcomeTest, TimeAttackIsWonAtOnceWhenEveryEnemyIsBeaten) {
    openField();
    data()->reachedLocation = 1;
    data()->clearedStages = 2;
    // Removing the men directly leaves the knock-out count at 0, so the win can only come from the
    // field having no enemies left.
    playTo(1, 3, true);
    EXPECT_EQ(ui()->downCount, 0) << "below the goal, yet every enemy is gone";
    EXPECT_EQ(data()->battleLost, 0);
    EXPECT_EQ(data()->clearedStages, 3);
    // More than 55 of the 60 seconds remain, so the battle did not wait for the clock.
    EXPECT_GT(ui()->remainTime, 55.0f);
}

TEST_F(BattleOutcomeTest, FirstWinOfALocationsLastStageOpensTheNext) {
    openField();
    data()->reachedLocation = 2;
    // Nine stages cleared make stage 10 the one due, so this win counts as progress and not as a
    // replay.
    data()->clearedStages = 9;
    data()->medals = 100;
    playTo(2, 10, true);
    EXPECT_EQ(data()->reachedLocation, 3);
    // The count belongs to the location reached, so it starts again at 0 when the next one opens.
    EXPECT_EQ(data()->clearedStages, 0);
    EXPECT_EQ(data()->progressAdvanced, 1);
    EXPECT_EQ(data()->allCleared, 0);
    EXPECT_EQ(data()->battleLost, 0);
    EXPECT_EQ(data()->stars[1][9], data()->getCalcStar());
    EXPECT_GE(data()->stars[1][9], 1);
    EXPECT_EQ(data()->medals, 100 + expectedMedals(1.0f)) << "not halved";
    // The field keeps the medals of this battle alone, without the 100 already in the store.
    EXPECT_EQ(field()->lastMedalsWon, expectedMedals(1.0f));
}

TEST_F(BattleOutcomeTest, WinningTheCampaignsLastStageFinishesItForGood) {
    openField();
    data()->reachedLocation = 3;
    data()->clearedStages = 9;
    data()->stars = allStars(2);
    playTo(3, 10, true);
    // Location 3 is the last, so 4 stands for a finished campaign and not for a place that can be
    // played.
    EXPECT_EQ(data()->reachedLocation, 4);
    EXPECT_EQ(data()->clearedStages, 0);
    EXPECT_EQ(data()->allCleared, 1);
    const Data::Stars stars = data()->stars;

    // A loss after the campaign is finished still fills up the men, but takes away neither stars
    // nor progress.
    playTo(3, 5, false);
    EXPECT_EQ(data()->battleLost, 1);
    EXPECT_EQ(data()->manCount, 3);
    EXPECT_EQ(data()->reachedLocation, 4);
    EXPECT_EQ(data()->clearedStages, 0);
    EXPECT_EQ(data()->stars, stars);

    playTo(1, 4, true);
    EXPECT_EQ(data()->reachedLocation, 4) << "a finished campaign does not move";
    EXPECT_EQ(data()->progressAdvanced, 0);
}

TEST_F(BattleOutcomeTest, ReplayWinsOnlyRaiseStarsAndEarnHalfTheMedals) {
    struct Case {
        int stage;
        int stored;
        bool poorPlay;  // many obstacle run-ins and hits taken: fewer stars
    };
    // The three cases are a poor win below a stored 3, a good win above a stored 1, and a poor win
    // against a stored 1. In each the larger of the stored and the earned stars must remain.
    for (const Case c : {Case{4, 3, true}, Case{5, 1, false}, Case{5, 1, true}}) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " stored " << c.stored);
        openField();
        data()->reachedLocation = 2;
        data()->clearedStages = 5;
        data()->stars = allStars(0);
        data()->stars[0][c.stage - 1] = c.stored;
        data()->medals = 50;
        if (scene && Director::getInstance()->getRunningScene() != scene) {
            Director::getInstance()->replaceScene(scene);
            frames(1);
        }
        startBattle(1, c.stage);
        toGo();
        if (c.poorPlay) {
            // The counts are raised before the last enemy goes, because the stars are worked out
            // from them when the battle is decided.
            field()->hurdleHitCount = 10;
            field()->hitTakenCount = 10;
        }
        while (!field()->enemyMen.empty()) field()->delMan(field()->enemyMen.back());
        ASSERT_LT(untilDecided(), 100);
        const int earned = data()->getCalcStar();
        if (c.poorPlay) {
            EXPECT_LT(earned, 3);
        }
        EXPECT_EQ(data()->stars[0][c.stage - 1], std::max(c.stored, earned));
        EXPECT_EQ(data()->progressAdvanced, 0);
        EXPECT_EQ(data()->reachedLocation, 2);
        EXPECT_EQ(data()->clearedStages, 5);
        // Half of the formula's medals is cut to a whole number before it is added to the 50 in
        // the store.
        EXPECT_EQ(data()->medals, 50 + expectedMedals(0.5f));
        TearDown();
        SetUp();
    }
}

TEST_F(BattleOutcomeTest, ALossSendsThePlayerBackToTheStartOfHisLocation) {
    openField();
    data()->reachedLocation = 2;
    data()->clearedStages = 4;
    data()->stars = allStars(3);
    // Only the row of location 2, the one the player has reached, gets mixed values; the loss must
    // clear that row and leave the 3s in the others.
    data()->stars[1] = {3, 2, 1, 3, 0, 0, 0, 0, 0, 0};
    data()->medals = 40;
    data()->manCount = 2;
    // Copied before the battle, since the loss overwrites the store. The store must keep an equal
    // copy of its own, along with the 4 stages cleared until then.
    const Data::Stars before = data()->stars;
    playTo(2, 5, false);
    EXPECT_EQ(data()->battleLost, 1);
    EXPECT_EQ(data()->clearedStages, 0);
    EXPECT_EQ(data()->clearedStagesBeforeLoss, 4);
    EXPECT_EQ(data()->reachedLocation, 2);
    EXPECT_EQ(data()->starsBeforeLoss, before);
    for (const int star : data()->stars[1]) EXPECT_EQ(star, 0);
    EXPECT_EQ(data()->stars[0], before[0]);
    EXPECT_EQ(data()->stars[2], before[2]);
    EXPECT_EQ(data()->manCount, 3);
    EXPECT_EQ(data()->medals, 40 + expectedMedals(0.2f)) << "a fifth";
}

TEST_F(BattleOutcomeTest, AStoreBeyondTheLastLocationIsNeverIndexedOutsideItsStars) {
    openField();
    data()->reachedLocation = 4;  // past the campaign, yet not marked finished
    data()->clearedStages = 0;
    data()->allCleared = 0;
    data()->stars = allStars(2);
    // The selection is set to known values so that the checks below can show the loss leaves it
    // alone.
    data()->selectedLocation = 1;
    data()->selectedStage = 4;
    // Clearing the row of the reached location would mean index 3, one past the row of the last
    // location. The loss must skip that step and still fill up the men.
    playTo(1, 4, false);
    EXPECT_EQ(data()->stars, allStars(2)) << "no row of stars to clear";
    EXPECT_EQ(data()->starsBeforeLoss, allStars(2));
    EXPECT_EQ(data()->selectedLocation, 1);
    EXPECT_EQ(data()->selectedStage, 4);
    EXPECT_EQ(data()->clearedStages, 0);
    EXPECT_EQ(data()->manCount, 3);
}

// A player goes from battle to battle in one launch: where in its second and its millisecond the
// game clock stands at a battle's set-up must change neither a hold's power (23 frames are
// 383.3 ms: power 23 or 24 by the whole milliseconds the charge began and ended on) nor the
// battle's length in whole seconds.
TEST_F(BattleOutcomeTest, ABattlePlaysTheSameHoweverLongTheGameRanBefore) {
    struct Played {
        int power;
        int seconds;
    };
    std::vector<Played> played;
    Director* director = Director::getInstance();
    // The phases are the start of a second, about a third and two thirds of a millisecond, half a
    // second, and 0.4 ms before the next second.
    for (const int64_t phaseNs : {0LL, 333'400LL, 666'700LL, 500'000'000LL, 999'600'000LL}) {
        SCOPED_TRACE(phaseNs);
        playTo(1, 4, true);  // the battle before; its result screen stays until the clock is at the phase
        constexpr int64_t kSecondNs = 1'000'000'000;
        // The remainder of a negative number is negative in C++, so a second is added and the
        // remainder taken again. With the clock at 2.3 s and a phase of 0.5 s, -1.8 s gives -0.8
        // s, then 0.2 s, which brings the clock to 2.5 s.
        const int64_t lead = ((phaseNs - director->getGameClock().nanoseconds()) % kSecondNs + kSecondNs) % kSecondNs;
        // The clock is moved while the result screen is up, so this one long frame does not pass
        // inside a battle that is being measured.
        director->mainLoop(static_cast<float>(static_cast<double>(lead) / 1e9), false);  // one slow frame
        director->replaceScene(scene);
        frames(1);
        startBattle(1, 5);
        toGo();
        ObjLayer* f = field();
        // All enemies are moved to the same far spot, so their positions do not differ from one
        // run to the next.
        for (const auto& enemy : f->enemyMen) place(enemy, {900.0f, 600.0f});
        DeliveryMan* man = f->userMen[0];
        isolate(man, {600.0f, 60.0f});
        down(bodyOf(man));
        frames(23);
        up(bodyOf(man));
        ASSERT_FALSE(f->balls.empty());
        // Read straight after the throw, while the new ball is still the last in the list.
        const int power = f->balls.back()->power;
        // The half second matters: a length that is not whole is where cutting at different points
        // of a second could give two different counts.
        seconds(10.5f);
        while (!f->enemyMen.empty()) f->delMan(f->enemyMen.back());
        ASSERT_LT(untilDecided(), 100);
        played.push_back({power, f->playSeconds});
    }
    // The runs are compared with the first one instead of with fixed numbers, since what is tested
    // is that they agree.
    for (const Played& p : played) {
        EXPECT_EQ(p.power, played.front().power);
        EXPECT_EQ(p.seconds, played.front().seconds);
    }
}
