// Ball flight: the four step functions, whole flights, fading, obstacles against balls.
#include <gtest/gtest.h>

#include "Battle/BattleTestEnv.h"
#include "Battle/DeliveryMan.h"
#include "Battle/Hurdle.h"
#include "Battle/ObjLayer.h"
#include "Battle/TissueBall.h"
#include "Data/Data.h"
#include "engine/Sprite.h"

using namespace engine;

// Checks how thrown balls move, end and meet obstacles, first through the static step functions of
// ObjLayer and then in battles run frame by frame. Most battle tests wait for the go signal, move
// the enemies aside, throw with the player's first man and read the ball's position and state as
// frames pass. The length of the hold sets the power, which in turn sets the step size and the
// number of frames flown. Obstacles and AI records have to be in place before startBattle.
class BattleFlightTest : public BattleTestEnv {
protected:
    // Throws with a man standing at `feet`, holding for `ms`; returns the ball.
    TissueBall* throwFrom(Vec2 feet, long long ms) {
        DeliveryMan* man = field()->userMen[0];
        isolate(man, feet);
        holdOn(man, ms);
        // The new ball is taken from the end of the list, so no other man may throw in between.
        // The raw pointer does not keep the ball alive once the field drops it.
        return field()->balls.back();
    }
    // Keeps the enemies far from every ball path.
    void clearTheEnemySide() {
        // The player's balls here leave the hand at x 750 and fly left, so x 900 lies behind them.
        for (const auto& man : field()->enemyMen) place(man, {900.0f, 600.0f});
    }
};

TEST_F(BattleFlightTest, StepFunctionsAtBandAndPhaseEdges) {
    struct Case {
        float r, p;
        float userX, userY, enemyY;  // the enemy's X step is the user's, mirrored
    };
    // The phase follows from r / p, and the limits 0.8, 0.6, 0.4 and 0.2 belong to the higher
    // phase. With p 50, r 40 is exactly 0.8 and stays in the first phase, while r 39 drops to the
    // second. The band factor multiplies the phase's base step: 16 * 1.5 gives 24, then 14.4 * 1.5
    // gives 21.6.
    const Case cases[] = {
        // p > 40, band factor 1.5
        {50, 50, -24.0f, 18.0f, -13.5f}, {40, 50, -24.0f, 18.0f, -13.5f}, {39, 50, -21.6f, 15.0f, -15.0f},
        {30, 50, -21.6f, 15.0f, -15.0f}, {29, 50, -19.2f, 12.0f, -15.0f}, {20, 50, -19.2f, 12.0f, -15.0f},
        {19, 50, -16.8f, 9.0f, -16.5f},  {10, 50, -16.8f, 9.0f, -16.5f},  {9, 50, -14.4f, 6.0f, -16.5f},
        {0, 50, -14.4f, 6.0f, -16.5f},   {41, 41, -24.0f, 18.0f, -13.5f}, {27, 45, -21.6f, 15.0f, -15.0f},
        // p <= 10, band factor 0.5
        {10, 10, -8.0f, 2.5f, -5.5f},    {8, 10, -8.0f, 2.5f, -5.5f},     {7, 10, -9.68f, 2.0f, -6.0f},
        {5, 10, -10.64f, 1.5f, -6.5f},   {3, 10, -11.68f, 1.0f, -7.0f},   {1, 10, -12.8f, 0.5f, -7.5f},
        // 10 < p <= 20, band factor 0.7
        {11, 11, -11.2f, 7.0f, -7.0f},   {2, 11, -10.08f, 1.4f, -9.8f},   {4, 20, -8.96f, 2.8f, -9.1f},
        {16, 20, -11.2f, 7.0f, -7.0f},   {15, 20, -10.08f, 5.6f, -7.7f},
        // 20 < p <= 30, band factor 1
        {21, 21, -16.0f, 11.0f, -9.0f},  {12, 21, -12.8f, 8.0f, -10.0f},  {24, 30, -16.0f, 11.0f, -9.0f},
        {23, 30, -14.4f, 10.0f, -10.0f}, {15, 25, -14.4f, 10.0f, -10.0f},
        // 30 < p <= 40, band factor 1.3
        {31, 31, -20.8f, 15.6f, -11.7f}, {6, 31, -12.48f, 5.2f, -13.0f},  {8, 40, -14.56f, 7.8f, -13.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "r " << c.r << " p " << c.p);
        EXPECT_NEAR(ObjLayer::getUserBallX(c.r, c.p), c.userX, 1e-4);
        EXPECT_NEAR(ObjLayer::getUserBallY(c.r, c.p), c.userY, 1e-4);
        EXPECT_NEAR(ObjLayer::getEnemyBallX(c.r, c.p), -c.userX, 1e-4);
        EXPECT_NEAR(ObjLayer::getEnemyBallY(c.r, c.p), c.enemyY, 1e-4);
    }
}

TEST_F(BattleFlightTest, FullPowerAndPowerTenFlightsStepAsTheTablesSay) {
    startBattle(1, 1);
    toGo();
    clearTheEnemySide();

    // A hold of 800 ms gives power 50 and the later one of 160 ms gives 10, which is 16 ms per
    // point.
    TissueBall* ball = throwFrom({700.0f, 40.0f}, 800);
    ASSERT_EQ(ball->state, TissueBall::Flying);
    ASSERT_EQ(ball->power, 50);
    EXPECT_EQ(ball->getPosition(), (Vec2{750.0f, 110.0f})) << "it leaves from the hand";
    std::vector<Vec2> steps;
    int flown = 0;
    // The limit makes a ball that does not end fail the count below instead of hanging the test.
    while (ball->state == TissueBall::Flying && flown < 100) {
        const Vec2 before = ball->getPosition();
        frames(1);
        ++flown;
        steps.push_back(ball->getPosition() - before);
        if (ball->state == TissueBall::Flying) {
            // The z-order falls as the ball rises: the first step ends at y 128, and 640 - (128 -
            // 120) is 632.
            EXPECT_EQ(ball->getZOrder(), static_cast<int>(640.0f - (ball->getPositionY() - 120.0f)));
        }
    }
    ASSERT_EQ(flown, 51) << "power + 1 frames";
    // Step i is flown with r = 50 - i, so these eleven steps cover r 50 down to 40.
    for (int i = 0; i < 11; ++i) {
        EXPECT_NEAR(steps[i].x, -24.0f, 1e-3) << i;
        EXPECT_NEAR(steps[i].y, 18.0f, 1e-3) << i;
    }
    EXPECT_NEAR(steps[11].x, -21.6f, 1e-3);
    for (int i = 41; i < 51; ++i) {  // r 9 down to 0
        EXPECT_NEAR(steps[i].x, -14.4f, 1e-3) << i;
        EXPECT_NEAR(steps[i].y, 6.0f, 1e-3) << i;
    }

    // A finished ball needs 13 more frames to fade and leave, so the first one is gone before the
    // second throw.
    frames(20);
    TissueBall* weak = throwFrom({700.0f, 40.0f}, 160);
    ASSERT_EQ(weak->power, 10);
    const Vec2 start = weak->getPosition();
    frames(1);
    EXPECT_NEAR(weak->getPositionX() - start.x, -8.0f, 1e-3);
    EXPECT_NEAR(weak->getPositionY() - start.y, 2.5f, 1e-3);
}

TEST_F(BattleFlightTest, AFinishedBallFadesInStepsOfTwentyThenLeaves) {
    startBattle(1, 1);
    toGo();
    clearTheEnemySide();
    // The field lets go of the ball when the fade ends, and the checks after the loop still read
    // it.
    const RefPtr<TissueBall> ball(throwFrom({700.0f, 40.0f}, 0));
    ASSERT_EQ(ball->power, 0);
    frames(1);
    EXPECT_EQ(ball->state, TissueBall::Fading) << "a power-0 ball ends at once";
    // The fade starts in the frame that ends the flight: 255 - 20 is 235.
    EXPECT_EQ(ball->sprite->getOpacity(), 235);
    int frame = 1;
    while (ball->getParent() && frame < 40) {
        frames(1);
        ++frame;
    }
    EXPECT_EQ(frame, 14) << "13 steps of 20 to 0, then removal";
    EXPECT_FALSE(ball->trail->isVisible());
    EXPECT_TRUE(field()->balls.empty());
}

TEST_F(BattleFlightTest, ObstaclesStopReverseOrLetBallsPass) {
    struct Case {
        int reaction;
        float ballH;      // 0: the obstacle never touches balls
        bool bounced;
        int direction;    // after the meeting
        bool stopped;
    };
    // Reaction 3 turns the ball round, 4 stops it, and 6 marks it as bounced but lets it fly on.
    // Reactions 2, 5 and 0 leave it alone, as does a ball box of height 0 even with reaction 3.
    const Case cases[] = {{3, 60.0f, true, -1, false}, {4, 60.0f, true, 1, true},  {6, 60.0f, true, 1, false},
                          {2, 60.0f, false, 1, false}, {5, 60.0f, false, 1, false}, {0, 60.0f, false, 1, false},
                          {3, 0.0f, false, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "reaction " << c.reaction << " ball box height " << c.ballH);
        hurdleCatalogue = {hurdleRecord(3000, c.reaction, 0.0f, 0.0f, 80.0f, c.ballH)};
        // Right across the first step of a full-power ball thrown from (700, 40).
        stageHurdles = {{{1, 1}, {placedHurdle(3000, 700.0f, 110.0f)}}};
        openField();
        startBattle(1, 1);
        toGo();
        clearTheEnemySide();
        TissueBall* ball = throwFrom({700.0f, 40.0f}, 800);
        frames(1);
        EXPECT_EQ(ball->bounced, c.bounced);
        EXPECT_EQ(ball->direction, c.direction);
        EXPECT_EQ(ball->state, c.stopped ? TissueBall::Fading : TissueBall::Flying);
        frames(2);
        if (c.direction == -1) {
            // An unhindered first step ends at 750 - 24 = 726 and later ones go further left, so a
            // larger x shows the reversal.
            EXPECT_GT(ball->getPositionX(), 726.0f) << "sent back down and to the right";
        }
        // Gives the next case a fresh battle; the last SetUp is matched by the TearDown that the
        // test framework runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(BattleFlightTest, AnEnemyBallMeetingAReflectorStops) {
    aiRandom = {R"({"UID": 1, "MOVE_RATE": 0, "STAND_RATE": 0, "ATTACK_RATE": 1000, "MIN_MOVE_TIME": 10,
                  "MAX_MOVE_TIME": 10, "MOVE_D": 1.0, "MIN_STAND_TIME": 600, "MAX_STAND_TIME": 600,
                  "ATTACK_RATE_1": 0, "ATTACK_RATE_2": 0, "ATTACK_RATE_3": 0, "ATTACK_RATE_4": 0,
                  "ATTACK_RATE_5": 0})"};
    hurdleCatalogue = {hurdleRecord(3000, 3, 0.0f, 0.0f, 400.0f, 400.0f)};
    stageHurdles = {{{1, 1}, {placedHurdle(3000, 0.0f, 300.0f)}}};  // covers every enemy's hand
    startBattle(1, 1);
    frames(kOpeningFrames + 1);
    // Without a ball the loop below would pass without checking anything.
    ASSERT_FALSE(field()->balls.empty()) << "the enemies threw at go";
    for (const auto& ball : field()->balls) {
        EXPECT_EQ(ball->throwerTeam, Team::Green);
        EXPECT_TRUE(ball->bounced);
        EXPECT_EQ(ball->direction, -1);
        // The same reaction 3 sends a player's ball back still flying, but an enemy's ball ends
        // here although it is marked as bounced and reversed.
        EXPECT_EQ(ball->state, TissueBall::Fading);
    }
}
