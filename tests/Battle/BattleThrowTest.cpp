// Throw input: selection, the drag, the charge and its power, hits and their damage.
#include <gtest/gtest.h>

#include "Battle/BattleTestEnv.h"
#include "Battle/DeliveryMan.h"
#include "Battle/EffAttacked.h"
#include "Battle/GameScene.h"
#include "Battle/ObjLayer.h"
#include "Battle/TissueBall.h"
#include "Battle/UILayer.h"
#include "Data/Data.h"
#include "Result/PauseScene.h"
#include "Shop/ShopScene.h"
#include "engine/Director.h"
#include "engine/HostCalls.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

// Looks at the field's direct children and picks them by their dynamic type; the result is empty
// if there are none. The field keeps ownership, so the pointers are good just until the effect is
// removed, which later frames do.
template <class Effect>
std::vector<Effect*> effectsOn(const ObjLayer* field) {
    std::vector<Effect*> found;
    for (Node* child : field->getChildren()) {
        if (auto* effect = dynamic_cast<Effect*>(child)) found.push_back(effect);
    }
    return found;
}

}  // namespace

class BattleThrowTest : public BattleTestEnv {
protected:
    void SetUp() override {
        BattleTestEnv::SetUp();
        // The signature means one long argument and no result, so the 0 returned here carries
        // nothing. What matters is the recorded call, whose argument vibrations() reads.
        HostCalls::getInstance().registerMethod("vibrate", "(J)V", [](const std::vector<int64_t>&) { return 0; });
    }
    // Covers the waiting reserves too: place() makes them stand, so they can be hit from then on
    // and have to be out of the way of the balls.
    void farEnemies() {
        for (const auto& man : field()->enemyMen) place(man, {900.0f, 600.0f});
    }
    // Flies `ball` on, keeping `target` under it, until it hits someone or ends; frames flown.
    int flyAt(TissueBall* ball, DeliveryMan* target) {
        // The count includes the frame of the hit, and the limit of 60 keeps a ball that does not
        // end from hanging the test.
        int flown = 0;
        // Both counters are summed because the thrower decides which one rises: a player's ball
        // adds to hitCount even when it strikes his own man, an enemy's ball to hitTakenCount.
        const int hitsBefore = field()->hitCount + field()->hitTakenCount;
        while (ball->state == TissueBall::Flying && flown < 60) {
            const Vec2 at = ball->getPosition();
            // Feet 50 below the ball put it on the man's body. He is moved before the frame runs,
            // so the hit test in that frame finds him there.
            target->setPosition(at.x, at.y - 50.0f);
            frames(1);
            ++flown;
            if (field()->hitCount + field()->hitTakenCount != hitsBefore) break;
        }
        return flown;
    }
    std::vector<int64_t> vibrations() {
        std::vector<int64_t> found;
        // Taking the calls empties the record, so a test that wants just the vibrations of one
        // throw calls takeCalls() before it.
        for (const auto& call : HostCalls::getInstance().takeCalls()) {
            if (call.name == "vibrate") found.push_back(call.args.at(0));
        }
        return found;
    }
};

// Power is one step for every 16 ms held, rounded down and capped at 50: 15 ms gives 0, 16 gives
// 1, 320 gives 20, 799 gives 49, and 5000 stays at 50.
TEST_F(BattleThrowTest, HoldTimeGivesThePower) {
    startBattle(1, 1);
    toGo();
    farEnemies();
    DeliveryMan* man = field()->userMen[0];
    struct Case {
        long long ms;
        int power;
    };
    int thrown = 0;
    for (const Case c : {Case{0, 0}, Case{15, 0}, Case{16, 1}, Case{320, 20}, Case{799, 49}, Case{800, 50},
                         Case{5000, 50}}) {
        isolate(man, {600.0f, 60.0f});
        const int balls = data()->ballCount;
        holdOn(man, c.ms);
        ++thrown;
        const TissueBall* ball = field()->balls.back();
        EXPECT_EQ(ball->power, c.power) << c.ms << " ms";
        EXPECT_EQ(ball->remaining, c.power);
        EXPECT_EQ(ball->state, TissueBall::Flying);
        // The charge's end time is back at 0 once the ball has gone, and the field has dropped
        // both the ball and the man, so the next hold starts afresh.
        EXPECT_EQ(field()->chargeEndMs, 0);
        EXPECT_EQ(data()->ballCount, balls - 1);
        EXPECT_EQ(field()->throwCount, thrown);
        EXPECT_EQ(field()->heldBall, nullptr);
        EXPECT_EQ(field()->selectedMan, nullptr);
        EXPECT_EQ(ui()->ballCountLabel->getString(), std::to_string(balls - 1));
        // The throwing pose is checked one frame after the release; 12 more frames take the man
        // past its 0.2 s.
        frames(1);
        EXPECT_EQ(man->state, DeliveryMan::Attack);
        frames(12);
        EXPECT_EQ(man->state, DeliveryMan::Stand) << "0.2 s after the throw";
    }
}

TEST_F(BattleThrowTest, ChargeStartsWithABallInTheHand) {
    startBattle(1, 1);
    toGo();
    DeliveryMan* man = field()->userMen[0];
    isolate(man, {600.0f, 60.0f});
    // Empties the list of sounds from the opening, so that the check below sees the charge's sound
    // alone.
    takeSounds();
    down(bodyOf(man));
    EXPECT_EQ(field()->selectedMan, man);
    EXPECT_EQ(man->state, DeliveryMan::Charge);
    TissueBall* ball = field()->heldBall;
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(man->heldBall, ball);
    EXPECT_EQ(ball->state, TissueBall::Held);
    // The hand is 50 to the right of the feet and 70 above them: (600, 60) gives (650, 130).
    EXPECT_EQ(ball->getPosition(), (Vec2{650.0f, 130.0f}));
    // The ball's depth is taken from 1 above the feet, which makes it 579 against the man's 580,
    // so he is drawn over it.
    EXPECT_EQ(ball->getZOrder(), static_cast<int>(640.0f - 61.0f));
    EXPECT_TRUE(ball->trail->isVisible());
    EXPECT_EQ(field()->chargeStartMs, ObjLayer::nowMs());
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"snd/power_gage.ogg"});
    frames(30);
    EXPECT_EQ(ball->state, TissueBall::Held) << "a held ball never flies";
    EXPECT_EQ(ball->getPosition(), (Vec2{650.0f, 130.0f}));
    // A second finger selects nobody, but its moves and its end act on the selected man.
    down(bodyOf(field()->userMen[1]), 1);
    EXPECT_EQ(field()->selectedMan, man);
    EXPECT_EQ(field()->balls.size(), 1u);
    // The offset is still that of the first finger, (0, 50), so a move to (500, 150) by the second
    // one puts the feet at (500, 100).
    moveTo({500.0f, 150.0f}, 1);
    EXPECT_EQ(man->getPosition(), (Vec2{500.0f, 100.0f}));
    up({500.0f, 150.0f}, 1);
    EXPECT_EQ(ball->state, TissueBall::Flying);
    EXPECT_EQ(field()->selectedMan, nullptr);
    // The throw has been made by the second finger, so lifting the first must not add another.
    up(bodyOf(man));
    EXPECT_EQ(field()->throwCount, 1);
}

// The field stops taking touches while a man charges (a pause, a purchase): the charge is dropped
// as a cancelled touch is, and neither lifting that finger nor the next tap throws anything.
TEST_F(BattleThrowTest, AChargeCutShortByAPauseOrAPurchaseThrowsNothing) {
    struct Case {
        const char* name;
        // Plain function pointers, so the lambdas in the table may capture nothing.
        void (*leave)();
        void (*resume)();
        bool liftWhileAway;
        bool fullGauge = false;
    };
    const auto secondFinger = [](Vec2 point) {
        Director::getInstance()->touchBegan(1, point);
        Director::getInstance()->touchEnded(1, point);
    };
    // Static, because a lambda without captures can still use a variable of static storage. That
    // is how the table's entries reach the taps.
    static const auto tapPause = [secondFinger] { secondFinger({955.0f, 635.0f}); };
    static const auto tapBallItem = [secondFinger] { secondFinger({87.0f, 70.0f}); };
    const Case cases[] = {
        {"pause button, lifted while paused", [] { tapPause(); }, [] { PauseScene::getInstance()->runResume(); }, true},
        {"back key, lifted after resuming", [] { Director::getInstance()->backKey(); },
         [] { PauseScene::getInstance()->runResume(); }, false},
        {"ball item, lifted in the shop", [] { tapBallItem(); }, [] { ShopScene::getInstance()->runResume(); }, true},
        {"full gauge in force, back key", [] { Director::getInstance()->backKey(); },
         [] { PauseScene::getInstance()->runResume(); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case has to open the field itself, since the store must exist before the item
        // count is set. Later cases start again on the same scene.
        if (!scene) openField();
        data()->fullPowerCount = c.fullGauge ? 1 : 0;
        startBattle(1, 1);
        toGo();
        farEnemies();
        DeliveryMan* man = field()->userMen[0];
        isolate(man, {600.0f, 60.0f});
        const int balls = data()->ballCount;
        const Vec2 body = bodyOf(man);
        down(body);
        ASSERT_EQ(man->state, DeliveryMan::Charge);
        // Kept here because the field and the man both give up their pointers when the charge is
        // dropped, and the ball's state is still to be checked.
        TissueBall* held = field()->heldBall;
        // At 16 ms a step, 300 ms is a charge of power 18, so a release taken by mistake would
        // send off a ball that really flies.
        advanceToMs(field()->chargeStartMs, 300);
        c.leave();
        frames(2);
        ASSERT_NE(Director::getInstance()->getRunningScene(), scene) << "the battle is covered";
        EXPECT_EQ(man->state, DeliveryMan::Stand);
        EXPECT_EQ(field()->selectedMan, nullptr);
        EXPECT_EQ(field()->heldBall, nullptr);
        EXPECT_EQ(man->heldBall, nullptr);
        EXPECT_NE(held->state, TissueBall::Flying);
        EXPECT_FALSE(ui()->isScheduled("powGageProc")) << "the gauge resets";
        for (const Sprite* segment : ui()->gaugeSegments) {
            EXPECT_EQ(segment->isVisible(), c.fullGauge) << "a full gauge in force stays full";
        }
        // The finger is lifted once in each case, either while the battle is covered or after it
        // is back; both must leave the ball count alone.
        if (c.liftWhileAway) up(body);
        c.resume();
        frames(2);
        ASSERT_EQ(Director::getInstance()->getRunningScene(), scene);
        if (!c.liftWhileAway) up(body);
        // Half a second for a delayed throw to show itself before the tap and the counts.
        frames(30);
        down({300.0f, 30.0f});  // a tap beside every man
        up({300.0f, 30.0f});
        EXPECT_EQ(field()->throwCount, 0) << "nothing is thrown";
        EXPECT_EQ(data()->ballCount, balls) << "the man keeps his ball";
        for (const auto& ball : field()->balls) EXPECT_NE(ball->state, TissueBall::Flying);

        holdOn(man, 160);
        EXPECT_EQ(field()->throwCount, 1) << "he throws again, with the power of the new hold";
        // 160 ms is power 10, which shows that the 300 ms of the dropped charge are not added.
        // With a full gauge the hold does not matter and the power is 50.
        EXPECT_EQ(field()->balls.back()->power, c.fullGauge ? 50 : 10);
    }
}

TEST_F(BattleThrowTest, AManPoppingInCannotBeHitUntilHeStands) {
    openField();
    data()->fullPowerCount = 1;  // hit tests from the first frame of flight
    startBattle(1, 1);
    toGo();
    for (int k = 0; k < 4; ++k) place(field()->enemyMen[k], {900.0f, 600.0f});
    DeliveryMan* entering = field()->enemyMen[4];
    ASSERT_EQ(entering->state, DeliveryMan::Waiting);
    entering->setPosition(300.0f, 500.0f);
    DeliveryMan* thrower = field()->userMen[0];
    isolate(thrower, {700.0f, 40.0f});
    down(bodyOf(thrower));
    up(bodyOf(thrower));
    TissueBall* ball = field()->balls.back();
    int flown = 0;
    while (ball->state == TissueBall::Flying && field()->hitCount == 0 && flown < 40) {
        // Moved with setPosition because place() would also make him stand, and his Waiting state
        // is the thing that must keep the ball from hitting.
        entering->setPosition(ball->getPositionX(), ball->getPositionY() - 50.0f);
        frames(1);
        ++flown;
    }
    EXPECT_EQ(field()->hitCount, 1);
    // No frame passes between go and the throw, so the frames of flight also measure the pop-in:
    // 0.2 s is 12 frames.
    EXPECT_EQ(flown, 12) << "not on the first frame of flight, but on the frame he stands, 0.2 s after go";
}

TEST_F(BattleThrowTest, FullGaugeTapThrowsAtFullPowerWithoutTouchingTheGauge) {
    openField();
    data()->fullPowerCount = 1;
    startBattle(1, 1);
    toGo();
    farEnemies();
    ASSERT_EQ(data()->fullPowerActive, 1);
    DeliveryMan* man = field()->userMen[0];
    isolate(man, {600.0f, 60.0f});
    down(bodyOf(man));
    EXPECT_FALSE(ui()->isScheduled("powGageProc"));
    // A hold of one frame, about 17 ms, would be worth power 1 by the clock; the full gauge makes
    // it 50.
    frames(1);
    up(bodyOf(man));
    EXPECT_EQ(field()->balls.back()->power, 50);
    for (const Sprite* segment : ui()->gaugeSegments) EXPECT_TRUE(segment->isVisible()) << "the gauge stays full";
}

TEST_F(BattleThrowTest, FrontMostOfOverlappingMenIsSelected) {
    struct Case {
        // Feet at 300 are above the touch, so that man is not under the finger and does not
        // compete.
        float ys[3];  // feet of men 0, 1, 2; the touch is at (500, 150)
        int selected;
    };
    const Case cases[] = {{{100.0f, 80.0f, 300.0f}, 1},   // lower feet are in front
                          {{80.0f, 100.0f, 300.0f}, 0},   // found later, but in front: he replaces the first
                          {{90.0f, 90.0f, 300.0f}, 1},    // equal depth: the higher index
                          {{90.0f, 120.0f, 60.0f}, 2}};
    startBattle(1, 1);
    toGo();
    ObjLayer* f = field();
    for (const Case& c : cases) {
        for (int k = 0; k < 3; ++k) place(f->userMen[k], {500.0f, c.ys[k]});
        for (int k = 3; k < 5; ++k) place(f->userMen[k], {900.0f, 20.0f});
        // Set again for each case: with no balls the touch selects a man but leaves his state and
        // the sound alone.
        data()->ballCount = 0;  // select without charging
        down({500.0f, 150.0f});
        EXPECT_EQ(f->selectedMan, f->userMen[c.selected].get()) << "case " << &c - cases;
        // The offset is the touch minus the feet of the man chosen, so it also tells which one was
        // taken: in the first case 150 - 80 = 70.
        EXPECT_EQ(f->dragOffset, (Vec2{0.0f, 150.0f - c.ys[c.selected]}));
        data()->skipBallPopup = 1;
        up({500.0f, 150.0f});
        EXPECT_EQ(f->selectedMan, nullptr);
    }
    // Men who cannot be touched are passed over.
    place(f->userMen[2], {900.0f, 20.0f});
    for (const int state : {DeliveryMan::Attacked, DeliveryMan::Stun, DeliveryMan::Tumble, DeliveryMan::Die}) {
        // State comes after place(), which would set it back to standing. With feet at 80 he is in
        // front of the man at 100 and would win the touch if his state allowed it.
        place(f->userMen[1], {500.0f, 80.0f});
        f->userMen[1]->state = state;
        place(f->userMen[0], {500.0f, 100.0f});
        down({500.0f, 150.0f});
        EXPECT_EQ(f->selectedMan, f->userMen[0].get()) << "state " << state;
        up({500.0f, 150.0f});
    }
}

TEST_F(BattleThrowTest, DragKeepsTheManInHisHalfAndTheBallInHisHand) {
    startBattle(1, 1);
    toGo();
    DeliveryMan* man = field()->userMen[0];
    isolate(man, {600.0f, 60.0f});
    const Vec2 grip = bodyOf(man);  // offset (0, 50)
    down(grip);
    struct Case {
        Vec2 finger;
        Vec2 feet;
    };
    const float lineAt300 = ObjLayer::getLimitManY(300.0f);
    // Feet are held to x 190 to 925 and to y from 0 up to 30 below the boundary line. The finger
    // at (0, 100) asks for feet at (0, 50) and gets (190, 50).
    const Case cases[] = {{{0.0f, 100.0f}, {190.0f, 50.0f}},
                          {{2000.0f, 100.0f}, {925.0f, 50.0f}},
                          {{300.0f, 2000.0f}, {300.0f, lineAt300 - 30.0f}},
                          {{500.0f, -300.0f}, {500.0f, 0.0f}},
                          {{-50.0f, 900.0f}, {190.0f, ObjLayer::getLimitManY(190.0f) - 30.0f}},
                          {{700.0f, 150.0f}, {700.0f, 100.0f}}};
    for (const Case& c : cases) {
        moveTo(c.finger);
        EXPECT_FLOAT_EQ(man->getPositionX(), c.feet.x) << c.finger.x << ", " << c.finger.y;
        EXPECT_FLOAT_EQ(man->getPositionY(), c.feet.y) << c.finger.x << ", " << c.finger.y;
        EXPECT_EQ(man->getZOrder(), static_cast<int>(640.0f - c.feet.y));
        ASSERT_NE(field()->heldBall, nullptr);
        EXPECT_EQ(field()->heldBall->getPosition(), (Vec2{c.feet.x + 50.0f, c.feet.y + 70.0f}));
        EXPECT_EQ(field()->heldBall->getZOrder(), static_cast<int>(640.0f - (c.feet.y + 1.0f)));
    }
    up({700.0f, 150.0f});
    // A man who is throwing is not dragged.
    down(bodyOf(man));
    frames(1);
    up(bodyOf(man));
    frames(1);
    ASSERT_EQ(man->state, DeliveryMan::Attack);
    // The release has cleared the selection, so it is put back by hand; now the Attack state is
    // the one thing that stops the drag.
    field()->selectedMan = man;
    const Vec2 before = man->getPosition();
    moveTo({300.0f, 50.0f});
    EXPECT_EQ(man->getPosition(), before);
}

TEST_F(BattleThrowTest, HitTestStartsOnceAQuarterOfThePowerIsFlown) {
    struct Case {
        long long ms;
        int power;
        int hitFrame;  // the frame of flight on which remaining first falls below 0.75 power
    };
    // The frames fit a ball that loses 1 a frame from its second frame on: power 20 is at 14 after
    // frame 7, below 15, and power 50 is at 37 after frame 14, below 37.5. With a full gauge in
    // force this wait does not apply.
    for (const Case c : {Case{320, 20, 7}, Case{800, 50, 14}, Case{160, 10, 4}, Case{16, 1, 2}}) {
        SCOPED_TRACE(c.power);
        startBattle(1, 1);
        toGo();
        farEnemies();
        DeliveryMan* thrower = field()->userMen[0];
        isolate(thrower, {700.0f, 40.0f});
        DeliveryMan* enemy = field()->enemyMen[0];
        holdOn(thrower, c.ms);
        TissueBall* ball = field()->balls.back();
        ASSERT_EQ(ball->power, c.power);
        EXPECT_EQ(flyAt(ball, enemy), c.hitFrame);
        EXPECT_EQ(field()->hitCount, 1);
        EXPECT_EQ(enemy->hp, 100 - field()->userPow);
        EXPECT_EQ(enemy->state, DeliveryMan::Attacked);
        EXPECT_EQ(ball->state, TissueBall::Fading) << "a hit ends the flight";
        const auto splashes = effectsOn<EffAttacked>(field());
        ASSERT_EQ(splashes.size(), 1u);
        EXPECT_EQ(splashes[0]->getZOrder(), 640) << "a player's hit splashes over everything";
        frames(13);
        EXPECT_EQ(enemy->state, DeliveryMan::Stand) << "0.2 s after the hit";
        // With the 13 above this makes 63 frames since the hit, just past the splash's 1 s.
        frames(50);
        EXPECT_TRUE(effectsOn<EffAttacked>(field()).empty()) << "removed 1 s after the hit";
    }
}

TEST_F(BattleThrowTest, PowerZeroNeverHits) {
    startBattle(1, 1);
    toGo();
    farEnemies();
    DeliveryMan* thrower = field()->userMen[0];
    isolate(thrower, {700.0f, 40.0f});
    DeliveryMan* enemy = field()->enemyMen[0];
    place(enemy, {750.0f, 80.0f});  // already around the ball in the hand
    // 10 ms is less than one step, so the power is 0. What remains is then 0 too, which is not
    // below three quarters of 0, and the hit test does not begin.
    holdOn(thrower, 10);
    TissueBall* ball = field()->balls.back();
    ASSERT_EQ(ball->power, 0);
    flyAt(ball, enemy);
    EXPECT_EQ(field()->hitCount, 0);
    EXPECT_EQ(enemy->hp, 100);
    EXPECT_EQ(ball->state, TissueBall::Fading);
}

TEST_F(BattleThrowTest, AKillingHitInTimeAttackCountsAKnockOut) {
    // Replaces the fixture's enemy records instead of adding one, so that 1-1 is the time attack:
    // mode 1, a goal of 5 and 60 s.
    enemies = {enemyRecord(1, 1, 1, 2, 5, 3.0f, 100, 20, 5, 60.0f)};
    startBattle(1, 1);
    toGo();
    farEnemies();
    DeliveryMan* thrower = field()->userMen[0];
    DeliveryMan* enemy = field()->enemyMen[0];
    enemy->hp = 30;  // below one hit of userPow
    isolate(thrower, {700.0f, 40.0f});
    holdOn(thrower, 800);
    takeSounds();
    flyAt(field()->balls.back(), enemy);
    frames(1);
    // Health stops at 0 and does not go negative, which also keeps the bar's scale at 0.
    EXPECT_EQ(enemy->hp, 0);
    EXPECT_EQ(enemy->state, DeliveryMan::Die);
    EXPECT_EQ(ui()->downCount, 1);
    EXPECT_EQ(ui()->downLabel->getString(), "1");
    const auto sounds = takeSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "snd/hit.ogg"), sounds.end());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "snd/die.ogg"), sounds.end());
    EXPECT_EQ(enemy->hpBar->getScaleX(), 0.0f);
    // 119 frames after the hit he is still in the list, and 2 more take him past the 120 of his 2
    // s. The enemy pointer is not used after that.
    frames(118);
    EXPECT_EQ(field()->enemyMen.size(), 5u);
    frames(2);
    EXPECT_EQ(field()->enemyMen.size(), 4u) << "he leaves the field 2 s after his fall";
}

TEST_F(BattleThrowTest, AReflectedBallHurtsThePlayersOwnManWithHisPower) {
    // An obstacle with a ball box and no man box: it turns the ball back but does not stand in the
    // men's way.
    hurdleCatalogue = {hurdleRecord(3000, 3, 0.0f, 0.0f, 80.0f, 60.0f)};
    stageHurdles = {{{1, 1}, {placedHurdle(3000, 700.0f, 110.0f)}}};
    startBattle(1, 1);
    toGo();
    farEnemies();
    DeliveryMan* thrower = field()->userMen[0];
    DeliveryMan* own = field()->userMen[1];
    isolate(thrower, {700.0f, 40.0f});
    place(own, {300.0f, 40.0f});
    HostCalls::getInstance().takeCalls();
    holdOn(thrower, 800);
    TissueBall* ball = field()->balls.back();
    flyAt(ball, own);
    // Direction -1 shows that the ball was turned back before it struck, so this is the reflected
    // ball and not a hit on the way out.
    EXPECT_EQ(ball->direction, -1);
    EXPECT_EQ(field()->hitCount, 1) << "a player's ball counts as his hit";
    EXPECT_EQ(field()->hitTakenCount, 0);
    // The damage is the player's own power, not the POW of the stage's enemies, because the ball
    // is his.
    EXPECT_EQ(own->hp, field()->userHp - field()->userPow);
    EXPECT_EQ(thrower->hp, field()->userHp);
    // The phone shakes because one of the player's men was hurt, even though his own side threw
    // the ball.
    EXPECT_EQ(vibrations(), std::vector<int64_t>{200});
}

TEST_F(BattleThrowTest, AnEnemyHitOnTheChargingManDropsHisBallAndSelection) {
    // Equal minimum and maximum standing times leave no chance in the wait, so the enemy's second
    // throw comes within the loop at the end of the test.
    aiRandom = {R"({"UID": 1, "ATTACK_RATE": 1000, "MIN_STAND_TIME": 6000, "MAX_STAND_TIME": 6000})"};
    enemies = {enemyRecord(1, 1, 0, 1, 1, 3.0f, 100, 20)};
    startBattle(1, 1);
    data()->manCount = 0;  // the store already counts no men left
    toGo();  // the enemy throws at once
    DeliveryMan* man = field()->userMen[0];
    isolate(man, {600.0f, 60.0f});
    // Enough for one hit and not for two: 35 - 20 = 15, and the next 20 kills him.
    man->hp = 35;
    down(bodyOf(man));
    ASSERT_EQ(field()->balls.size(), 2u);
    TissueBall* held = field()->heldBall;
    // The enemy threw at go, before the man was touched, so his ball is first in the list and the
    // held one comes after it.
    TissueBall* enemyBall = field()->balls.front();
    ASSERT_EQ(enemyBall->throwerTeam, Team::Green);
    ASSERT_EQ(enemyBall->state, TissueBall::Flying);
    HostCalls::getInstance().takeCalls();
    flyAt(enemyBall, man);
    EXPECT_EQ(field()->hitTakenCount, 1);
    EXPECT_EQ(man->hp, 15) << "the stage's POW";
    EXPECT_EQ(man->state, DeliveryMan::Attacked);
    // The held ball fades where it is; being hit is not a release, so it is not thrown.
    EXPECT_EQ(held->state, TissueBall::Fading);
    EXPECT_EQ(man->heldBall, nullptr);
    EXPECT_EQ(field()->heldBall, nullptr);
    EXPECT_EQ(field()->selectedMan, nullptr);
    EXPECT_FALSE(ui()->isScheduled("powGageProc"));
    EXPECT_EQ(vibrations(), std::vector<int64_t>{200});
    const auto splashes = effectsOn<EffAttacked>(field());
    ASSERT_EQ(splashes.size(), 1u);
    EXPECT_EQ(splashes[0]->getZOrder(), 0) << "an enemy's hit splashes under everything";

    // A second hit kills him; the store's count of men stays at 0.
    frames(13);
    // 400 frames are 6.7 s, enough for the enemy's 6 s of standing and the start of his next
    // throw.
    for (int i = 0; i < 400 && man->state != DeliveryMan::Die; ++i) {
        for (const auto& ball : field()->balls) {
            if (ball->throwerTeam == Team::Green && ball->state == TissueBall::Flying) {
                // The man is kept under whichever enemy ball is in flight, so the second hit does
                // not depend on where it was aimed.
                man->setPosition(ball->getPositionX(), ball->getPositionY() - 50.0f);
            }
        }
        frames(1);
    }
    EXPECT_EQ(man->state, DeliveryMan::Die);
    // The count was already 0 when he died, and it must not drop to -1.
    EXPECT_EQ(data()->manCount, 0);
}

TEST_F(BattleThrowTest, ReleasingWithoutBallsTellsThePlayer) {
    startBattle(1, 1);
    toGo();
    DeliveryMan* man = field()->userMen[0];
    isolate(man, {600.0f, 60.0f});
    data()->ballCount = 0;
    down(bodyOf(man));
    EXPECT_EQ(field()->selectedMan, man);
    EXPECT_EQ(field()->heldBall, nullptr) << "no charge without balls";
    EXPECT_EQ(man->state, DeliveryMan::Stand);
    moveTo({500.0f, 100.0f});
    EXPECT_EQ(man->getPosition(), (Vec2{500.0f, 50.0f})) << "he can still be dragged";
    // Set before the lift, so that the lack of balls is told by the label checked below.
    data()->skipBallPopup = 1;
    up({500.0f, 100.0f});
    EXPECT_EQ(ui()->informLabel->getString(), "[티슈볼]이 없습니다");
    EXPECT_EQ(field()->throwCount, 0);

    // With balls, a plain drag ends quietly.
    data()->ballCount = 3;
    // Emptied first, since the text from the release above would still be there.
    ui()->informLabel->setString("");
    man->state = DeliveryMan::Attacked;  // not charging
    // Selected by hand, because a touch passes over a man in the Attacked state.
    field()->selectedMan = man;
    down({500.0f, 100.0f});  // claimed, and nothing else while a man is selected
    up({500.0f, 100.0f});
    EXPECT_EQ(ui()->informLabel->getString(), "");
    EXPECT_EQ(field()->selectedMan, nullptr);
}
