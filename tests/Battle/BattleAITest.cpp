// Enemy AI: the four kinds, their limits and the power of their throws.
#include <cmath>

#include <gtest/gtest.h>

#include "Battle/BattleTestEnv.h"
#include "Battle/DeliveryMan.h"
#include "Battle/ObjLayer.h"
#include "Battle/TissueBall.h"
#include "Data/DB.h"
#include "Data/Data.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

// Every key of a Random or Boundary record, with the box appended for Boundary.
std::string wanderer(int uid, int move, int stand, int attack, float speed, int minMove = 1000, int maxMove = 1000,
                     const std::string& box = "") {
    // The box is pasted in just before the closing brace, so a caller's text has to begin with a
    // comma.
    return "{\"UID\": " + std::to_string(uid) + ", \"MOVE_RATE\": " + std::to_string(move) +
           ", \"STAND_RATE\": " + std::to_string(stand) + ", \"ATTACK_RATE\": " + std::to_string(attack) +
           ", \"MIN_MOVE_TIME\": " + std::to_string(minMove) + ", \"MAX_MOVE_TIME\": " + std::to_string(maxMove) +
           ", \"MOVE_D\": " + std::to_string(speed) +
           ", \"MIN_STAND_TIME\": 30, \"MAX_STAND_TIME\": 40, \"ATTACK_RATE_1\": 0, \"ATTACK_RATE_2\": 0,"
           " \"ATTACK_RATE_3\": 0, \"ATTACK_RATE_4\": 0, \"ATTACK_RATE_5\": 0" +
           box + "}";
}

}  // namespace

// A test fills the record tables (aiRandom, aiBoundary and so on) first, as oneEnemy starts the
// battle at once from what they hold.
class BattleAITest : public BattleTestEnv {
protected:
    // One enemy of the given AI kind on stage 1-1, its player's men out of reach of his balls.
    void oneEnemy(int aiType, int aiUid) {
        enemies = {enemyRecord(1, 1, 0, 1, 1, 3.0f, 100, 20)};
        spawns = {spawnRecord(1, 1, 850.0f, 20.0f, 50.0f, 20.0f, 0),
                  spawnRecord(1, 1, 100.0f, 420.0f, 100.0f, 40.0f, aiType, aiUid)};
        startBattle(1, 1);
        // Enough hit points that no run here, the longest 40 seconds, ends early because the men
        // were beaten.
        for (const auto& man : field()->userMen) man->hp = 1000000;
    }
    DeliveryMan* enemy() const { return field()->enemyMen.at(0); }
    // Starts the man on a move in a fixed direction (arranging what a choice would do).
    void walk(DeliveryMan* man, Vec2 feet, float heading, int frames) {
        // The place, heading and timer are set before move() starts the walk. The tests pass 1000
        // frames, far more than they run, so no new choice cuts in.
        place(man, feet);
        man->heading = heading;
        man->aiTimer = frames;
        man->move();
    }
};

TEST_F(BattleAITest, ZeroRatesAlwaysStand) {
    startBattle(1, 1);  // the standard still enemies
    toGo();
    std::vector<Vec2> at;
    for (const auto& man : field()->enemyMen) at.push_back(man->getPosition());
    EXPECT_EQ(field()->enemyMen[0]->aiTimer, 59) << "a stand of 60 frames, counted once in the go frame";
    // Ten seconds are 600 frames, several stands of 60 in a row, so the choice made after each
    // stand is tested too.
    seconds(10.0f);
    for (std::size_t k = 0; k < at.size(); ++k) {
        EXPECT_EQ(field()->enemyMen[k]->getPosition(), at[k]);
        EXPECT_EQ(field()->enemyMen[k]->state, DeliveryMan::Stand);
    }
    for (const auto& ball : field()->balls) EXPECT_EQ(ball->throwerTeam, Team::User);
}

TEST_F(BattleAITest, ZeroPowerWeightsThrowFortyToFifty) {
    // Attack has the only weight above zero, so he chooses to throw every time.
    aiRandom = {wanderer(1, 0, 0, 1000, 1.0f)};
    oneEnemy(1, 1);
    toGo();
    std::map<int, int> powers;
    std::size_t seen = 0;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        frames(1);
        const auto& balls = field()->balls;
        for (std::size_t i = 0; i < balls.size(); ++i) {
            TissueBall* ball = balls[i];
            // A ball with one less remaining than its power has just set out, which counts a throw
            // once and not on each frame of its flight.
            if (ball->throwerTeam == Team::Green && ball->remaining == ball->power - 1 &&
                ball->state == TissueBall::Flying) {
                ++powers[ball->power];
                ++seen;
            }
        }
    }
    // Powers 40 to 50 are eleven values, so over a hundred throws make it likely that both ends
    // turn up. It also stops the test before begin() is read from an empty map.
    ASSERT_GT(seen, 100u);
    EXPECT_EQ(powers.begin()->first, 40);
    EXPECT_EQ(powers.rbegin()->first, 50);
}

TEST_F(BattleAITest, EnemyThrowLeavesFromTheHandAtTheStartOfTheWindUp) {
    aiRandom = {wanderer(1, 0, 0, 1000, 1.0f)};
    oneEnemy(1, 1);
    toGo();
    DeliveryMan* man = enemy();
    ASSERT_EQ(field()->balls.size(), 1u);
    const TissueBall* ball = field()->balls[0];
    // The hand is 42 to the left of the man's position and 70 above it.
    EXPECT_EQ(ball->getPosition(), (Vec2{man->getPositionX() - 42.0f, man->getPositionY() + 70.0f}));
    EXPECT_EQ(ball->state, TissueBall::Flying);
    EXPECT_EQ(ball->direction, -1);
    EXPECT_EQ(man->state, DeliveryMan::Charge);
    // Kept as a copy, because the ball has moved on by the time the two are compared.
    const Vec2 hand = ball->getPosition();
    frames(1);
    // The lower the ball, the higher its order: at y 400 it would be 640 - 520 = 120.
    EXPECT_EQ(ball->getZOrder(), static_cast<int>(640.0f - (ball->getPositionY() + 120.0f)));
    EXPECT_GT(ball->getPositionX(), hand.x) << "down and to the right";
    EXPECT_LT(ball->getPositionY(), hand.y);
    // With the frame above this makes seven, one past the six frames that 0.1 s takes.
    frames(6);
    EXPECT_EQ(man->state, DeliveryMan::Attack) << "0.1 s later";
    frames(12);
    EXPECT_EQ(man->state, DeliveryMan::Charge) << "stood 0.2 s later, and chose to throw again";
    EXPECT_EQ(field()->balls.size(), 2u);
}

TEST_F(BattleAITest, RandomManStaysOnHisSideUnder540) {
    aiRandom = {wanderer(1, 10000, 0, 0, 5.0f)};
    oneEnemy(1, 1);
    toGo();
    DeliveryMan* man = enemy();
    struct Case {
        Vec2 feet;
        float heading;
        Vec2 after;  // after 40 frames
    };
    // At 5 units a frame, 40 frames cover 200, enough to carry each walk past its limit: 500 + 200
    // is held at 539, 100 - 200 at 35 and 800 + 200 at 925.
    const Case cases[] = {
        {{300.0f, 500.0f}, 90.0f, {300.0f, 539.0f}},                              // straight up: held at 539
        {{300.0f, 400.0f}, 270.0f, {300.0f, ObjLayer::getLimitManY(300.0f) + 30.0f}},  // down: the line + 30
        {{100.0f, 400.0f}, 180.0f, {35.0f, 400.0f}},                              // left edge
        {{800.0f, 560.0f}, 0.0f, {925.0f, ObjLayer::getLimitManY(925.0f) + 30.0f}},  // right edge: the line wins over 539
    };
    for (const Case& c : cases) {
        walk(man, c.feet, c.heading, 1000);
        frames(40);
        EXPECT_NEAR(man->getPositionX(), c.after.x, 1e-3) << "heading " << c.heading;
        EXPECT_NEAR(man->getPositionY(), c.after.y, 1e-3) << "heading " << c.heading;
        EXPECT_EQ(man->getZOrder(), static_cast<int>(640.0f - man->getPositionY()));
    }
    // In the top-left corner he turns down and to the right.
    walk(man, {30.0f, 560.0f}, 90.0f, 1000);
    frames(1);
    EXPECT_EQ(man->heading, 315.0f);
    EXPECT_EQ(man->getPositionY(), 539.0f);
    // Twenty frames at 315 degrees are 100 units, about 71 to the right and 71 down, well clear of
    // both limits.
    frames(20);
    EXPECT_GT(man->getPositionX(), 35.0f);
    EXPECT_LT(man->getPositionY(), 539.0f);
}

TEST_F(BattleAITest, MoveLastsItsTimerThenTheManStands) {
    // The shortest and longest move times are both 30, which leaves nothing to chance in the
    // length of the move.
    aiRandom = {wanderer(1, 10000, 0, 0, 2.0f, 30, 30)};
    oneEnemy(1, 1);
    frames(kOpeningFrames);
    DeliveryMan* man = enemy();
    ASSERT_EQ(man->state, DeliveryMan::Move);
    EXPECT_EQ(man->aiTimer, 29);
    // Starts at 1 because the opening frames already include the first frame of the move, as the
    // timer at 29 shows. The limit of 100 ends the loop if he never stands.
    int moved = 1;
    while (man->state == DeliveryMan::Move && moved < 100) {
        frames(1);
        ++moved;
    }
    EXPECT_EQ(moved, 31) << "30 frames counted down, the stand on the frame the timer is spent";
}

TEST_F(BattleAITest, NarrowBoundaryBoxHoldsTheManAtItsRightLimit) {
    aiBoundary = {wanderer(1, 10000, 0, 0, 3.0f, 1000, 1000,
                           ", \"SX\": 100, \"SY\": 300, \"SW\": 50, \"SH\": 200")};
    oneEnemy(2, 1);
    DeliveryMan* man = enemy();
    // The starting place may be anywhere in the box, x from 100 to 150 and y from 300 to 500; the
    // tighter walking limits are checked only further down.
    EXPECT_GE(man->getPositionX(), 100.0f);
    EXPECT_LT(man->getPositionX(), 150.0f);
    EXPECT_GE(man->getPositionY(), 300.0f);
    EXPECT_LT(man->getPositionY(), 500.0f);
    toGo();
    for (const float heading : {0.0f, 90.0f, 180.0f, 270.0f, 45.0f}) {
        // He starts at x 125, already beyond the right limit of 100 + 50 - 35 = 115, so he is
        // pulled back whatever his heading.
        walk(man, {125.0f, 350.0f}, heading, 1000);
        frames(60);
        EXPECT_EQ(man->getPositionX(), 115.0f) << "SX + SW - 35, the upper limit applied last";
        // The lower limit is the higher of the field's line plus 30 and the box's own SY. Sixty
        // frames of 3 units are 180, so from y 350 the walks straight up and down both reach their
        // limits.
        const float lower = std::max(ObjLayer::getLimitManY(115.0f) + 30.0f, 300.0f);
        EXPECT_GE(man->getPositionY(), lower - 1e-3f);
        EXPECT_LE(man->getPositionY(), 400.0f + 1e-3f) << "SY + SH - 100";
        if (heading == 90.0f) {
            EXPECT_NEAR(man->getPositionY(), 400.0f, 1e-3);
        }
        if (heading == 270.0f) {
            EXPECT_NEAR(man->getPositionY(), lower, 1e-3);
        }
    }
}

TEST_F(BattleAITest, PatrolWalksBetweenItsEndsAndNeverThrows) {
    aiPatrol = {R"({"UID": 1, "MOVE_D": 4.0, "START_X": 200, "START_Y": 400, "END_X": 500, "END_Y": 450})"};
    oneEnemy(3, 1);
    DeliveryMan* man = enemy();
    EXPECT_EQ(man->getPosition(), (Vec2{200.0f, 400.0f})) << "he starts at START";
    toGo();
    int turnsAtEnd = 0, turnsAtStart = 0;
    float heading = man->heading;
    // One leg is about 304 units, or 76 frames at 4 a frame, so 1200 frames leave ample room for
    // two turns at each end.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        frames(1);
        ASSERT_EQ(man->state, DeliveryMan::Move);
        if (man->heading != heading) {
            heading = man->heading;
            // A patrol's heading is used as a sign, not as degrees: negative means he has just
            // turned back at END, otherwise at START.
            const Vec2 end = heading < 0.0f ? Vec2{500.0f, 450.0f} : Vec2{200.0f, 400.0f};
            // The final 4 in both tolerances equals one frame's step at this MOVE_D.
            EXPECT_LE(std::fabs(man->getPositionX() - end.x), 35.0f + 30.0f + 4.0f);
            EXPECT_LE(std::fabs(man->getPositionY() + 50.0f - end.y), 50.0f + 30.0f + 4.0f);
            ++(heading < 0.0f ? turnsAtEnd : turnsAtStart);
        }
    }
    EXPECT_GE(turnsAtEnd, 2);
    EXPECT_GE(turnsAtStart, 2);
    for (const auto& ball : field()->balls) EXPECT_EQ(ball->throwerTeam, Team::User);
}

TEST_F(BattleAITest, HideAndSeekManWhoDoesNotThrowStillGoesBackToHide) {
    aiHideNSeek = {R"({"UID": 1, "MOVE_RATE": 1000, "STAND_RATE": 0, "ATTACK_RATE": 0, "MOVE_D": 3.0,
                      "MIN_STAND_TIME": 20, "MAX_STAND_TIME": 20, "HIDE_X": 200, "HIDE_Y": 450,
                      "SHOW_X": 400, "SHOW_Y": 450})"};
    oneEnemy(4, 1);
    DeliveryMan* man = enemy();
    EXPECT_EQ(man->getPosition(), (Vec2{200.0f, 450.0f})) << "he starts hidden";
    toGo();
    ASSERT_EQ(man->state, DeliveryMan::Move);
    EXPECT_EQ(man->heading, 1.0f) << "stepping out";
    // One counter serves both loops: stepping out may take up to 600 frames, and the whole trip
    // 1200. The 200 units each way need only about 67 frames at 3 a frame.
    int frame = 0;
    while (man->heading == 1.0f && frame < 600) {
        frames(1);
        ++frame;
    }
    // Tells a real turn from a loop that merely ran out of frames.
    ASSERT_EQ(man->heading, -1.0f);
    EXPECT_GT(man->getPositionX(), 300.0f) << "he turned at the showing point";
    EXPECT_EQ(man->state, DeliveryMan::Move);
    while (man->state == DeliveryMan::Move && frame < 1200) {
        frames(1);
        ++frame;
    }
    EXPECT_EQ(man->state, DeliveryMan::Stand) << "back in hiding";
    EXPECT_NEAR(man->getPositionX(), 200.0f, 35.0f);
    for (const auto& ball : field()->balls) EXPECT_EQ(ball->throwerTeam, Team::User) << "he never threw";
}

TEST_F(BattleAITest, WaitingAndFallenMenAreLeftAlone) {
    aiRandom = {wanderer(1, 10000, 0, 0, 5.0f)};
    // Set up without oneEnemy, as this test needs a second man who is still waiting to enter.
    enemies = {enemyRecord(1, 1, 0, 1, 3, 30.0f, 100, 20)};
    startBattle(1, 1);
    toGo();
    frames(30);
    ObjLayer* f = field();
    DeliveryMan* waiting = f->enemyMen[1];  // enters only after 30 s
    ASSERT_EQ(waiting->state, DeliveryMan::Waiting);
    const Vec2 before = waiting->getPosition();
    DeliveryMan* lying = f->enemyMen[0];
    // Running actions are stopped first, so that none of them moves him or changes the state set
    // by hand on the next line.
    lying->stopAllActions();
    lying->state = DeliveryMan::Tumble;
    const Vec2 lyingAt = lying->getPosition();
    // A walking man would cover up to 300 units in these 60 frames, so standing still is no
    // accident, and the 30 s entry is still far off.
    frames(60);
    EXPECT_EQ(waiting->getPosition(), before);
    EXPECT_EQ(lying->getPosition(), lyingAt);
    EXPECT_EQ(lying->state, DeliveryMan::Tumble);
}
