// The players plan by the field's rules: where a drag puts a man, which man a touch takes up,
// which obstacles a ball meets. Each test plays the field and holds what it did against what a
// player reads, so a player cannot play a different game from the real one unnoticed.
#include <gtest/gtest.h>

#include "Battle/DeliveryMan.h"
#include "Battle/Hurdle.h"
#include "Battle/ObjLayer.h"
#include "Battle/PlayerFinger.h"
#include "Battle/PlayerTestEnv.h"
#include "Battle/TissueBall.h"
#include "Battle/UILayer.h"
#include "Data/DB_Hurdle.h"
#include "Data/Data.h"
#include "engine/Director.h"

using namespace engine;

// Runs battles and compares what the field does with what the players' helpers predict. A test
// starts the battle, waits for the go signal, sets men, balls or obstacles by hand, then sends
// touches or runs a frame. The outcome is held against ObjLayer's drag rules,
// PlayerFinger::grabPoint or the Hurdle predicates, so a change to one side alone shows up as a
// mismatch.
class PlayerRulesTest : public PlayerTestEnv {
protected:
    void farEnemies() {
        for (const auto& man : field()->enemyMen) place(man, {900.0f, 600.0f});
    }
    // The depth of the scene stack: a touch that opens a scene over the battle makes it grow.
    static std::size_t scenes() { return Director::getInstance()->getSceneStack().size(); }
};

TEST_F(PlayerRulesTest, ADraggedManStandsWhereThePlayersExpectHim) {
    startBattle(1, 1);
    toGo();
    DeliveryMan* man = field()->userMen[0];
    isolate(man, {600.0f, 60.0f});
    const Vec2 grip = bodyOf(man);
    down(grip);
    ASSERT_NE(field()->heldBall, nullptr) << "he charges a ball as he is dragged";
    // The finger holds his body while positions are measured at his feet. Adding this offset to
    // the wanted feet gives the finger position that asks for them.
    const Vec2 offset = grip - man->getPosition();
    // The upper edge depends on x, so it is worked out for x = 400; the points one below and one
    // above it test both sides.
    const float line400 = ObjLayer::getLimitManY(400.0f) - 30.0f;
    // Asked-for feet along and across every edge of the player's half.
    const Vec2 asked[] = {{500.0f, 100.0f}, {189.0f, 100.0f}, {190.0f, 100.0f}, {191.0f, 100.0f}, {195.0f, 100.0f},
                          {200.0f, 100.0f}, {924.0f, 100.0f}, {925.0f, 100.0f}, {926.0f, 100.0f}, {400.0f, -1.0f},
                          {400.0f, 0.0f},   {400.0f, 1.0f},   {400.0f, line400 - 1.0f}, {400.0f, line400 + 1.0f},
                          {400.0f, 900.0f}, {-40.0f, -40.0f}, {1200.0f, 900.0f}};
    for (const Vec2 feet : asked) {
        SCOPED_TRACE(testing::Message() << "asked for " << feet.x << ", " << feet.y);
        moveTo(feet + offset);
        const Vec2 expected = ObjLayer::dragTo(feet);
        EXPECT_FLOAT_EQ(man->getPositionX(), expected.x);
        EXPECT_FLOAT_EQ(man->getPositionY(), expected.y);
        // Exact equality is meant: withinDrag must be true just when the drag left the asked feet
        // unchanged, and false once either coordinate was pulled back.
        const bool unmoved = man->getPositionX() == feet.x && man->getPositionY() == feet.y;
        EXPECT_EQ(ObjLayer::withinDrag(feet), unmoved) << "a player's idea of where a man may stand";
        EXPECT_EQ(field()->heldBall->getPosition(), man->getPosition() + ObjLayer::kUserBallInHand)
            << "where a player expects the ball to leave from";
    }
    // Released over the place he really stands, since the last point asked for, (1200, 900), lies
    // outside his half.
    up(man->getPosition() + offset);
}

TEST_F(PlayerRulesTest, APlayersGripTakesUpTheManHeMeant) {
    struct Case {
        const char* what;
        Vec2 feet[3];  // men 0, 1, 2; the others far away
        int state1;    // man 1's state
        int gripless;  // the man no grip takes up, or -1
    };
    // The man with the lower y is in front. One 20 points behind another at the same x has no grip
    // left, while gaps of 30 still leave one for all three. A front man who is stunned, lying or
    // hit cannot be taken up himself, which frees the man behind: gripless turns from 0 to 1.
    const Case cases[] = {
        {"apart", {{300.0f, 60.0f}, {500.0f, 60.0f}, {700.0f, 60.0f}}, DeliveryMan::Stand, -1},
        {"one in front of another", {{500.0f, 100.0f}, {500.0f, 80.0f}, {700.0f, 60.0f}}, DeliveryMan::Stand, 0},
        {"at equal depth", {{500.0f, 90.0f}, {505.0f, 90.0f}, {700.0f, 60.0f}}, DeliveryMan::Stand, 0},
        {"three deep", {{500.0f, 90.0f}, {500.0f, 120.0f}, {505.0f, 60.0f}}, DeliveryMan::Stand, -1},
        {"the front one stunned", {{500.0f, 100.0f}, {500.0f, 80.0f}, {700.0f, 60.0f}}, DeliveryMan::Stun, 1},
        {"the front one lying", {{500.0f, 100.0f}, {500.0f, 80.0f}, {700.0f, 60.0f}}, DeliveryMan::Tumble, 1},
        {"the front one hit", {{500.0f, 100.0f}, {500.0f, 80.0f}, {700.0f, 60.0f}}, DeliveryMan::Attacked, 1},
        // Men a spawn area put over the ball counter and the item buttons.
        {"under the buttons", {{120.0f, 60.0f}, {190.0f, 60.0f}, {92.0f, 60.0f}}, DeliveryMan::Stand, 0},
        {"beside the buttons", {{60.0f, 90.0f}, {300.0f, 60.0f}, {700.0f, 60.0f}}, DeliveryMan::Stand, -1},
    };
    startBattle(1, 1);
    toGo();
    farEnemies();
    ObjLayer* f = field();
    data()->ballCount = 0;
    data()->skipBallPopup = 1;
    for (const Case& c : cases) {
        for (std::size_t k = 0; k < f->userMen.size(); ++k) {
            // Men past the third wait at x = 900, 5 points apart (man 3 at y = 35), clear of the
            // cases' men, who go no further than x = 700.
            place(f->userMen[k], k < 3 ? c.feet[k] : Vec2{900.0f, 20.0f + 5.0f * static_cast<float>(k)});
        }
        // Set for every case, or the state of the case before would carry over.
        f->userMen[1]->state = c.state1;
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(testing::Message() << c.what << ", man " << k);
            DeliveryMan* man = f->userMen[k];
            Vec2 point;
            const bool gripped = PlayerFinger::grabPoint(*f, *man, point);
            EXPECT_EQ(gripped, k != c.gripless);
            if (!gripped) {
                const Vec2 middle = bodyOf(man);
                // Giving up is right only if the middle of his body belongs to another man or lies
                // under a button; otherwise grabPoint missed a usable grip.
                EXPECT_TRUE(f->manUnder(middle) != man || ui()->hasButtonAt(middle)) << "the field takes him up";
                continue;
            }
            EXPECT_EQ(f->manUnder(point), man);
            EXPECT_FALSE(ui()->hasButtonAt(point));
            const std::size_t before = scenes();
            down(point);
            EXPECT_EQ(f->selectedMan, man) << "at " << point.x << ", " << point.y;
            EXPECT_EQ(scenes(), before) << "the touch opened a scene over the battle";
            up(point);
            // Letting go may open a scene. It is popped and a frame run, so that the next grip is
            // tried on the battle again.
            if (scenes() != before) {
                Director::getInstance()->popScene();
                frames(1);
            }
            // Cleared by hand, so the next man's check cannot rest on an earlier selection.
            f->selectedMan = nullptr;
        }
    }
}

TEST_F(PlayerRulesTest, ThePlayersSeeTheObstaclesBallsMeet) {
    struct Case {
        int reaction;
        float ballBox;  // width and height of its ball box
        bool meets;
    };
    const Case cases[] = {{0, 200.0f, false}, {1, 200.0f, false}, {2, 200.0f, false}, {3, 200.0f, true},
                          {4, 200.0f, true},  {5, 200.0f, false}, {6, 200.0f, true},  {7, 200.0f, true},
                          {99, 200.0f, true}, {-1, 200.0f, false}, {3, 0.0f, false},  {6, 0.0f, false}};
    std::vector<std::string> placed;
    for (const Case& c : cases) {
        // The case's index gives each obstacle its own record: reaction 3 is there twice, as 503
        // with a ball box and as 510 without one.
        const int uid = 500 + static_cast<int>(&c - cases);
        hurdleCatalogue.push_back(hurdleRecord(uid, c.reaction, 0.0f, 0.0f, c.ballBox, c.ballBox));
        placed.push_back(placedHurdle(uid, 400.0f, 250.0f));
    }
    stageHurdles.push_back({{1, 1}, placed});
    startBattle(1, 1);
    toGo();
    farEnemies();
    ObjLayer* f = field();
    // A copy of the full list, because the field's own list is cut down to one obstacle per case.
    // Cases and obstacles are paired by index.
    const ObjLayer::Array<Hurdle> all = f->hurdles;
    ASSERT_EQ(all.size(), std::size(cases));
    DeliveryMan* thrower = f->userMen[0];
    isolate(thrower, {250.0f, 40.0f});
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "reaction " << c.reaction << ", ball box " << c.ballBox);
        Hurdle* hurdle = all[i];
        EXPECT_EQ(tableCode(hurdle->record->REACTION), c.reaction) << "the table's number, as read";
        // All the obstacles stand on the same spot, so only the one under test may be on the
        // field; another could bounce the ball in its place.
        f->hurdles = {all[i]};
        TissueBall* ball = TissueBall::create(thrower);
        ball->setPosition(500.0f, 340.0f);  // in the middle of the ball box
        f->addChild(ball, 0);
        f->balls.emplace_back(ball);
        ball->state = TissueBall::Flying;
        ball->power = 50;
        ball->remaining = 50;
        frames(1);
        // Asked after the frame, at the place the ball has reached. Both the kind of obstacle and
        // its box must agree: reaction 3 with an empty box meets nothing.
        const bool playerSees =
            hurdle->meetsBalls() && hurdle->meetsBallAt(ball->getPosition(), ball->getContentSize());
        // The field is checked against the table first, then the player against the field, so the
        // two cannot pass by being wrong together.
        EXPECT_EQ(ball->bounced, c.meets) << "the field";
        EXPECT_EQ(playerSees, ball->bounced) << "a player's idea of the obstacle";
        // No longer flying, so this ball stays out of the next case.
        ball->state = TissueBall::Fading;
    }
    f->hurdles = all;
}
