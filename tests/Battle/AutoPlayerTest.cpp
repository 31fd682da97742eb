// The built-in player: its forecast of a flight is the field's own; it hits what it aims at, steps
// out of the way of balls, goes around obstacles (through them with an immunity item), fetches
// pick-ups without ever letting go empty-handed, and only plays while a battle is on screen.
#include <gtest/gtest.h>

#include <cmath>

#include "Battle/AutoPlayer.h"
#include "Battle/PlayerTestEnv.h"
#include "Battle/DeliveryMan.h"
#include "Battle/GameScene.h"
#include "Battle/ObjLayer.h"
#include "Battle/RegenBall.h"
#include "Battle/TissueBall.h"
#include "Data/Data.h"
#include "Result/ResultScene.h"
#include "engine/Director.h"

using namespace engine;

// Drives an AutoPlayer against a running battle, one decision per frame, and can put an enemy ball
// on a course whose meeting with a man is known to the frame.
class AutoPlayerTest : public PlayerTestEnv {
protected:

    // `frames` frames of the player's play; false if it stopped playing.
    bool play(AutoPlayer& player, int count) {
        // The player decides before the frame runs, so that what he does acts in that same frame;
        // when he refuses, no further frame is run.
        for (int i = 0; i < count; ++i) {
            if (!player.step()) return false;
            frames(1);
        }
        return true;
    }

    void keepOnlyMan(DeliveryMan* man, Vec2 feet) {
        isolate(man, feet);
        // Goes from the last index down, so a man removed on the way does not shift those still to
        // be looked at.
        for (int i = static_cast<int>(field()->userMen.size()) - 1; i >= 0; --i) {
            if (field()->userMen[static_cast<std::size_t>(i)].get() != man) field()->delMan(field()->userMen[static_cast<std::size_t>(i)]);
        }
    }

    // An enemy's ball on its way: after `frame` frames of flight it is in the middle of `feet`'s body.
    TissueBall* ballComingAt(Vec2 feet, int power, int frame) {
        // A flight from the origin gives pure offsets, and entry k is the place after k + 1
        // frames. Taking entry `frame - 1` from the body's middle gives the start: for feet (640,
        // 60) and frame 26, the ball begins at (640, 110) minus entry 25.
        const auto offsets = AutoPlayer::flight({0.0f, 0.0f}, power, power, -1, false);
        const Vec2 body{feet.x, feet.y + 50.0f};
        DeliveryMan* thrower = field()->enemyMen[0];
        TissueBall* ball = TissueBall::create(thrower);
        ball->setAnchorPoint({0.5f, 0.5f});
        ball->setPosition(body - offsets[static_cast<std::size_t>(frame - 1)].at);
        field()->addChild(ball, 0);
        field()->balls.emplace_back(ball);
        ball->state = TissueBall::Flying;
        // Both must equal the power given to the forecast, or the ball would start part of the way
        // through its flight and miss the meeting frame.
        ball->power = ball->remaining = power;
        return ball;
    }
};

TEST_F(AutoPlayerTest, FlightForecastIsTheFieldsOwn) {
    duel();
    place(field()->enemyMen[0], {900.0f, 540.0f});  // out of every flight
    DeliveryMan* man = field()->userMen[0];
    struct Case {
        int power;
        bool fullPower;
    };
    // At least one power for each band of the step tables (up to 10, 20, 30, 40 and above), with
    // 10 and 11 on either side of an edge, and 50 both held and from the full-power item.
    for (const Case c : {Case{1, false}, Case{10, false}, Case{11, false}, Case{24, false}, Case{37, false},
                         Case{50, false}, Case{50, true}}) {
        isolate(man, {700.0f, 60.0f});
        data()->fullPowerActive = c.fullPower ? 1 : 0;
        // A hold gains one power per 16 ms, so 160 ms gives 10; with full power active a hold of 0
        // ms already gives 50.
        holdOn(man, c.fullPower ? 0 : 16LL * c.power);
        const TissueBall* ball = field()->balls.back();
        ASSERT_EQ(ball->power, c.power);
        const auto forecast = AutoPlayer::flight(ball->getPosition(), ball->power, ball->remaining, 1, c.fullPower);
        // What remains runs from the power down to 0 inclusive, which is one step more than the
        // power.
        ASSERT_EQ(forecast.size(), static_cast<std::size_t>(c.power + 1));
        for (std::size_t k = 0; k < forecast.size(); ++k) {
            frames(1);
            // Compared exactly, not nearly: the forecast has to add up the same floats in the same
            // order as the field does.
            EXPECT_EQ(ball->getPositionX(), forecast[k].at.x) << "power " << c.power << ", frame " << k + 1;
            EXPECT_EQ(ball->getPositionY(), forecast[k].at.y) << "power " << c.power << ", frame " << k + 1;
            // At entry k, `power - k` remains, and a ball can hit once less than three quarters of
            // its power is left. With power 10, 8 left gives 32 against 30, not yet; 7 left gives
            // 28, so entry 3 is the first that can hit. A full-power ball can hit from its first
            // step.
            EXPECT_EQ(forecast[k].canHit, c.fullPower || static_cast<int>(c.power - k) * 4 < 3 * c.power);
        }
        EXPECT_EQ(ball->state, TissueBall::Fading);
    }
    // An enemy's ball falls by the other tables.
    const Vec2 from{300.0f, 500.0f};
    const auto down = AutoPlayer::flight(from, 30, 30, -1, false);
    EXPECT_FLOAT_EQ(down[0].at.x, from.x + ObjLayer::getEnemyBallX(30.0f, 30.0f));
    EXPECT_FLOAT_EQ(down[0].at.y, from.y + ObjLayer::getEnemyBallY(30.0f, 30.0f));
}

TEST_F(AutoPlayerTest, HoldFramesReachThePowerAndNoFrameLess) {
    duel();
    place(field()->enemyMen[0], {900.0f, 540.0f});
    DeliveryMan* man = field()->userMen[0];
    // Enough for the 100 throws below, two for each of the 50 powers.
    data()->ballCount = 200;
    for (int power = 1; power <= 50; ++power) {
        // The shorter hold must not overshoot the power, and the full hold must reach it with at
        // most one to spare; together they pin `holdFrames` from both sides.
        for (const int hold : {AutoPlayer::holdFrames(power) - 2, AutoPlayer::holdFrames(power)}) {
            isolate(man, {700.0f, 60.0f});
            frames(15);  // the last throw over
            const Vec2 body = bodyOf(man);
            down(body);
            frames(hold);
            up(body);
            const int thrown = field()->balls.back()->power;
            if (hold < AutoPlayer::holdFrames(power)) {
                // The clock's milliseconds are whole: a frame fewer can come one millisecond long.
                EXPECT_LE(thrown, power) << hold << " frames";
            } else {
                EXPECT_GE(thrown, power) << hold << " frames";
                EXPECT_LE(thrown, power + 1) << hold << " frames";
            }
        }
    }
}

TEST_F(AutoPlayerTest, MostThrowsAtAStandingEnemyHitHim) {
    duel();
    AutoPlayer player;
    // Half a minute of play at 60 frames a second.
    ASSERT_TRUE(play(player, 30 * 60));
    EXPECT_GE(field()->throwCount, 12);
    // At least 70 % in whole numbers: 12 throws make 84, so 9 hits (90) pass and 8 (80) do not.
    EXPECT_GE(field()->hitCount * 10, field()->throwCount * 7) << field()->hitCount << " of " << field()->throwCount;
    EXPECT_EQ(Director::getInstance()->getRunningScene(), scene) << "no button of the display was touched";
}

TEST_F(AutoPlayerTest, StepsOutOfTheWayOfABallComingAtHim) {
    duel();
    DeliveryMan* man = field()->userMen[0];
    const Vec2 feet{640.0f, 60.0f};
    struct Case {
        bool played;
        bool hit;
    };
    // The untouched man comes first as the control: it proves that the ball really hits, without
    // which the second case could pass on a ball that misses anyway.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        keepOnlyMan(man, feet);
        man->hp = man->maxHp;
        // The count runs on through both cases, so it is the increase that tells, not the total.
        const int hits = field()->hitTakenCount;
        // After 26 frames the ball has 5 of its 30 left, well inside the part of the flight that
        // can hit; the 40 frames below outlast its 31 steps.
        ballComingAt(feet, 30, 26);
        AutoPlayer player;
        for (int i = 0; i < 40; ++i) {
            if (c.played) player.step();
            frames(1);
        }
        EXPECT_EQ(field()->hitTakenCount > hits, c.hit) << (c.played ? "played" : "left standing");
        frames(60);
    }
}

class AutoPlayerObstacleTest : public AutoPlayerTest {
protected:
    // Only a man with no balls, a pick-up behind a wall of stumps that knock him over.
    void fetchBehindWall(int immunity) {
        // The records have to be in place before `duel()` starts the battle. At x 500 the obstacle
        // lies between the man at 700 and the pick-up at 350, and its zero ball box keeps it from
        // touching balls.
        hurdleCatalogue.push_back(hurdleRecord(9001, 0, 40.0f, 180.0f, 0.0f, 0.0f));
        stageHurdles.push_back({{1, 1}, {placedHurdle(9001, 500.0f, 0.0f)}});
        duel();
        DeliveryMan* man = field()->userMen[0];
        keepOnlyMan(man, {700.0f, 40.0f});
        data()->ballCount = 0;
        data()->antiHurdleCount = immunity;
        ASSERT_FALSE(field()->regenBalls.empty());
        field()->regenBalls[0]->setPosition(350.0f, 60.0f);
        AutoPlayer player;
        // Stops at the first ball gained, or after 240 frames. A failed ASSERT leaves just this
        // helper, so the callers still check the ball count themselves.
        for (int i = 0; i < 4 * 60 && data()->ballCount == 0; ++i) {
            ASSERT_TRUE(player.step());
            frames(1);
            ASSERT_EQ(Director::getInstance()->getRunningScene(), scene) << "the out-of-balls popup opened";
            ASSERT_NE(man->state, DeliveryMan::Tumble) << "he ran into the wall";
        }
    }
};

TEST_F(AutoPlayerObstacleTest, GoesAroundAnObstacleForAPickUp) {
    fetchBehindWall(0);
    EXPECT_GT(data()->ballCount, 0) << "the pick-up was not fetched";
    EXPECT_EQ(field()->hurdleHitCount, 0);
}

TEST_F(AutoPlayerObstacleTest, WalksThroughItWithAnImmunityItem) {
    fetchBehindWall(3);
    EXPECT_GT(data()->ballCount, 0) << "the pick-up was not fetched";
    // Passing through still counts as a meeting with the obstacle and uses up an item, which is
    // what tells this route from a way around it.
    EXPECT_GE(field()->hurdleHitCount, 1);
    EXPECT_LT(data()->antiHurdleCount, 3);
}

TEST_F(AutoPlayerTest, PlaysOnlyWhileABattleIsOnScreen) {
    AutoPlayer player;
    EXPECT_FALSE(player.step()) << "no battle yet";
    enemies.clear();
    enemies.push_back(enemyRecord(1, 1, 0, 1, 1, 3.0f, 20, 20));
    startBattle(1, 1);
    EXPECT_TRUE(player.step()) << "the opening";
    // Up to 3980 frames; `play` returns false as soon as the player refuses a step, so a true
    // result means that the battle outlasted them.
    ASSERT_TRUE(play(player, 60 * 60 + 3 * 60 + 200) == false) << "the battle did not end";
    EXPECT_EQ(Director::getInstance()->getRunningScene(), ResultScene::getInstance());
    EXPECT_FALSE(player.step());
}
