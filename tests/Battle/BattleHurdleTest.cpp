// Obstacles against a dragged man: the six reactions, run-ins, immunity items, dropped balls.
#include <gtest/gtest.h>

#include "Battle/BattleTestEnv.h"
#include "Battle/DeliveryMan.h"
#include "Battle/EffAntiHurdle.h"
#include "Battle/EffHold.h"
#include "Battle/EffNumber.h"
#include "Battle/Hurdle.h"
#include "Battle/ObjLayer.h"
#include "Battle/TissueBall.h"
#include "Battle/UILayer.h"
#include "Data/Data.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

// Man box (0, 0, 60, 30) at the obstacle's corner: feet at x 430, y 50 overlap an obstacle at (400, 40).
constexpr Vec2 kStart{600.0f, 60.0f};
// The obstacle reaches from x 400 to 460 and from y 40 to 70, so these feet are halfway along it
// and 10 above its lower edge.
constexpr Vec2 kInside{430.0f, 50.0f};
constexpr Vec2 kGrip{0.0f, 50.0f};  // finger minus feet when touching the body

// Looks at the direct children of the field only and keeps those the cast accepts, in child order.
// An effect that has removed itself is no longer found, which is how the tests see that it has
// ended.
template <class Effect>
std::vector<Effect*> effectsOn(const ObjLayer* field) {
    std::vector<Effect*> found;
    for (Node* child : field->getChildren()) {
        if (auto* effect = dynamic_cast<Effect*>(child)) found.push_back(effect);
    }
    return found;
}

}  // namespace

// The order of calls matters: obstacles() fills the records, startBattle() builds the field from
// them, grab() starts the charge, and dragTo() then moves the man by his feet.
class BattleHurdleTest : public BattleTestEnv {
protected:
    // A stage 1-1 with the given obstacles (uid, reaction, corner).
    void obstacles(const std::vector<std::tuple<int, int, Vec2>>& placed) {
        std::vector<std::string> records;
        for (const auto& [uid, reaction, corner] : placed) {
            // An obstacle takes two records joined by the uid: the catalogue entry holds the
            // reaction and the box of 60 by 30, the placed record holds the corner.
            hurdleCatalogue.push_back(hurdleRecord(uid, reaction, 60.0f, 30.0f, 0.0f, 0.0f));
            records.push_back(placedHurdle(uid, corner.x, corner.y));
        }
        // Assigned, not appended, so that stage 1-1 has no other obstacles that could add run-ins
        // to the count.
        stageHurdles = {{{1, 1}, records}};
        regenAreas.clear();  // no pick-up under the drag
    }
    // To go, then the finger down on man 0 standing at kStart (he charges).
    DeliveryMan* grab() {
        toGo();
        DeliveryMan* man = field()->userMen[0];
        isolate(man, kStart);
        // The finger lands 50 above the feet and the drag keeps that distance. This is why dragTo
        // adds the grip: feet at (430, 50) need the finger at (430, 100).
        down(kStart + kGrip);
        return man;
    }
    void dragTo(Vec2 feet) { moveTo(feet + kGrip); }
};

TEST_F(BattleHurdleTest, EachReactionAgainstADraggedChargingMan) {
    struct Case {
        int reaction;
        const char* sound;  // nullptr: silent
        int state;          // right after the run-in
        int hpLost;
        int ballsLost;
        bool dropsBall;
        const char* effect;  // picture of the effect shown, if any
    };
    // Reactions 0 and 1 make him drop the ball, which ends the charge. Reactions 2 and 4 cost 1
    // and 2 hit points and 5 costs one ball, all while he goes on charging. Reaction 3 does
    // nothing to a man, yet its run-in is counted.
    const Case cases[] = {
        {0, "snd/hurdle_tumble.ogg", DeliveryMan::Tumble, 0, 0, true, nullptr},
        {1, "snd/hurdle_stun.ogg", DeliveryMan::Stun, 0, 0, true, "img/eff_hold.png"},
        {2, "snd/hurdle_hit.ogg", DeliveryMan::Charge, 1, 0, false, "img/eff_1hp.png"},
        {3, nullptr, DeliveryMan::Charge, 0, 0, false, nullptr},
        {4, "snd/hurdle_hit.ogg", DeliveryMan::Charge, 2, 0, false, "img/eff_2hp.png"},
        {5, "snd/hurdle_fire.ogg", DeliveryMan::Charge, 0, 1, false, "img/eff_1ball.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "reaction " << c.reaction);
        obstacles({{3000, c.reaction, {400.0f, 40.0f}}});
        startBattle(1, 1);
        DeliveryMan* man = grab();
        // The pointer is kept because both heldBall fields are cleared on a drop, and the ball's
        // own state is still checked after that.
        TissueBall* ball = field()->heldBall;
        ASSERT_NE(ball, nullptr);
        const int hp = man->hp;
        const int balls = data()->ballCount;
        takeSounds();
        dragTo(kInside);
        // Taken before any frame runs, to show later that the dropped ball stays put instead of
        // following the hand.
        const Vec2 ballAt = ball->getPosition();
        EXPECT_EQ(field()->hurdleHitCount, 1);
        EXPECT_EQ(man->hurdleInside, field()->hurdles[0].get());
        EXPECT_EQ(man->state, c.state);
        EXPECT_EQ(man->hp, hp - c.hpLost);
        EXPECT_EQ(data()->ballCount, balls - c.ballsLost);
        EXPECT_EQ(ui()->ballCountLabel->getString(), std::to_string(balls - c.ballsLost));
        const auto sounds = takeSounds();
        // The whole list is compared, so an additional sound fails the case as much as a missing
        // one.
        EXPECT_EQ(sounds, c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
        EXPECT_EQ(ball->state, c.dropsBall ? TissueBall::Fading : TissueBall::Held);
        EXPECT_EQ(field()->heldBall, c.dropsBall ? nullptr : ball);
        EXPECT_EQ(man->heldBall, c.dropsBall ? nullptr : ball);
        // The gauge belongs to the charge: it stops when the ball is dropped and runs on through a
        // mere loss of hit points or of a spare ball.
        EXPECT_EQ(ui()->isScheduled("powGageProc"), !c.dropsBall);
        std::vector<std::string> pictures;
        for (const auto* e : effectsOn<EffHold>(field())) pictures.push_back(e->sprite->describeImage());
        for (const auto* e : effectsOn<EffNumber>(field())) pictures.push_back(e->sprite->describeImage());
        EXPECT_EQ(pictures, c.effect ? std::vector<std::string>{c.effect} : std::vector<std::string>{});
        for (const auto* e : effectsOn<EffHold>(field())) {
            EXPECT_EQ(e->getPosition(), (Vec2{kInside.x, kInside.y + 95.0f}));
            // The stun effect is sorted by the man's depth: feet at y 50 give 640 - 49 = 591. The
            // number effect below uses a fixed 640 and so lies in front of it.
            EXPECT_EQ(e->getZOrder(), static_cast<int>(640.0f - (kInside.y - 1.0f)));
        }
        for (const auto* e : effectsOn<EffNumber>(field())) {
            EXPECT_EQ(e->getPosition(), (Vec2{kInside.x, kInside.y + 75.0f}));
            EXPECT_EQ(e->getZOrder(), 640);
        }

        // Three frames are 0.05 s, enough for the stun of 0.02 s to have run out by the check on
        // reaction 1.
        frames(3);
        if (c.dropsBall) {
            EXPECT_EQ(field()->selectedMan, nullptr) << "the drag ends";
            EXPECT_EQ(ball->getPosition(), ballAt) << "the dropped ball fades where it was";
            // Moving the finger on must leave the man where he fell, as he is no longer the
            // selected one.
            dragTo({700.0f, 60.0f});
            EXPECT_EQ(man->getPosition(), kInside);
        } else {
            EXPECT_EQ(field()->selectedMan, man) << "the drag goes on";
            dragTo({700.0f, 60.0f});
            EXPECT_EQ(man->getPosition(), (Vec2{700.0f, 60.0f}));
        }
        if (c.reaction == 1) {
            EXPECT_EQ(man->state, DeliveryMan::Stand) << "a stun lasts 0.02 s";
        }
        up({700.0f, 110.0f});
        TearDown();
        SetUp();
    }
}

TEST_F(BattleHurdleTest, AManKnockedOverCannotBeSelectedForThreeSeconds) {
    obstacles({{3000, 0, {400.0f, 40.0f}}});
    startBattle(1, 1);
    DeliveryMan* man = grab();
    dragTo(kInside);
    // The fall has already ended the drag. The finger is lifted so that each later press is a new
    // attempt to select him.
    up(kInside + kGrip);
    for (const float wait : {1.0f, 0.9f}) {  // 1 s, 1.9 s
        seconds(wait);
        down(kInside + kGrip);
        EXPECT_EQ(field()->selectedMan, nullptr);
        up(kInside + kGrip);
    }
    // The attempts close in on the limit: refused at 2.95 s and accepted at 3.05 s after the fall.
    // Touches run no frames, so the waits simply add up.
    seconds(1.05f);  // 2.95 s
    down(kInside + kGrip);
    EXPECT_EQ(field()->selectedMan, nullptr);
    up(kInside + kGrip);
    seconds(0.1f);
    EXPECT_EQ(man->state, DeliveryMan::Stand);
    down(kInside + kGrip);
    EXPECT_EQ(field()->selectedMan, man);
    EXPECT_EQ(man->state, DeliveryMan::Charge);
    up(kInside + kGrip);
}

TEST_F(BattleHurdleTest, EveryEntryCountsButStayingInsideDoesNot) {
    obstacles({{3000, 2, {400.0f, 40.0f}}});
    startBattle(1, 1);
    DeliveryMan* man = grab();
    // Three run-ins at 1 point each would bring 3 down to 0; the last one must stop at 1 instead.
    man->hp = 3;
    struct Step {
        Vec2 feet;
        int hp;
        int runIns;
    };
    // Only a change from outside to inside counts. The move to x 520 leaves the obstacle, so x 459
    // is the second entry; x 600 leaves again and x 460 is the third, since touching the edge is
    // already inside. The last step goes from inside to inside and adds nothing.
    const Step steps[] = {
        {kInside, 2, 1},          {{440.0f, 45.0f}, 2, 1}, {{520.0f, 50.0f}, 2, 1},  // in, inside, out
        {{459.0f, 50.0f}, 1, 2},  {{600.0f, 50.0f}, 1, 2}, {{460.0f, 40.0f}, 1, 3},  // never below 1
        {{373.0f, 70.0f}, 1, 3},  // the corners touch: still inside
    };
    for (const Step& step : steps) {
        dragTo(step.feet);
        EXPECT_EQ(man->hp, step.hp) << step.feet.x << ", " << step.feet.y;
        EXPECT_EQ(field()->hurdleHitCount, step.runIns) << step.feet.x << ", " << step.feet.y;
    }
    // The division is done in whole numbers before the conversion, so the bar drops fractions: 1
    // of 3 hit points would give 16, not 16.67.
    EXPECT_EQ(man->hpBar->getScaleX(), static_cast<float>(1 * 50 / man->maxHp));
}

TEST_F(BattleHurdleTest, HurtNeverKills) {
    obstacles({{3000, 4, {400.0f, 40.0f}}});
    startBattle(1, 1);
    DeliveryMan* man = grab();
    // Reaction 4 takes 2, which would leave -1. The loss is held at 1 hit point and the man keeps
    // charging.
    man->hp = 1;
    dragTo(kInside);
    EXPECT_EQ(man->hp, 1);
    EXPECT_EQ(man->state, DeliveryMan::Charge);
}

TEST_F(BattleHurdleTest, ImmunityItemsAreUsedUpBeforeAnyReaction) {
    // The three obstacles lie apart, so each drag below leaves one before it enters the next and
    // makes exactly one run-in. Two items meet three obstacles, which leaves the last without
    // protection.
    obstacles({{3003, 3, {400.0f, 40.0f}}, {3000, 0, {400.0f, 200.0f}}, {3002, 2, {250.0f, 40.0f}}});
    openField();
    data()->antiHurdleCount = 2;
    startBattle(1, 1);
    DeliveryMan* man = grab();
    const int hp = man->hp;
    takeSounds();

    dragTo(kInside);  // the reflector: an item is used even so
    // The item is spent on entering, before the reaction is looked at. It therefore goes even on
    // an obstacle that would not have harmed him.
    EXPECT_EQ(data()->antiHurdleCount, 1);
    EXPECT_EQ(ui()->antiHurdleCountLabel->getString(), "1");
    ASSERT_EQ(effectsOn<EffAntiHurdle>(field()).size(), 1u);
    EXPECT_EQ(effectsOn<EffAntiHurdle>(field())[0]->getPosition(), kInside);
    EXPECT_EQ(effectsOn<EffAntiHurdle>(field())[0]->getZOrder(), static_cast<int>(640.0f - (kInside.y - 1.0f)));
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"snd/anti_hurdle.ogg"});

    dragTo({430.0f, 210.0f});  // the tumbler: no fall
    EXPECT_EQ(data()->antiHurdleCount, 0);
    EXPECT_EQ(man->state, DeliveryMan::Charge);
    EXPECT_NE(field()->heldBall, nullptr);

    dragTo({280.0f, 50.0f});  // no item left: the reaction applies
    EXPECT_EQ(man->hp, hp - 1);
    // Run-ins absorbed by an item are counted as well: two protected and one not make 3.
    EXPECT_EQ(field()->hurdleHitCount, 3);
    // No frame has run since the first run-in, so both effects are still on the field; the third
    // run-in adds none.
    EXPECT_EQ(effectsOn<EffAntiHurdle>(field()).size(), 2u);
    seconds(1.1f);
    EXPECT_TRUE(effectsOn<EffAntiHurdle>(field()).empty()) << "each effect lives 1 s";
}

TEST_F(BattleHurdleTest, FireTakesTheLastBallOutOfTheHand) {
    obstacles({{3005, 5, {400.0f, 40.0f}}});
    openField();
    // The count still includes the ball in the hand, so burning this last one has to take it out
    // of the hand too.
    data()->ballCount = 1;
    startBattle(1, 1);
    DeliveryMan* man = grab();
    TissueBall* ball = field()->heldBall;
    ASSERT_NE(ball, nullptr);
    dragTo(kInside);
    EXPECT_EQ(data()->ballCount, 0);
    EXPECT_EQ(ball->state, TissueBall::Fading);
    EXPECT_EQ(field()->heldBall, nullptr);
    EXPECT_EQ(man->heldBall, nullptr);
    EXPECT_EQ(man->state, DeliveryMan::Stand) << "the charge ends";
    EXPECT_FALSE(ui()->isScheduled("powGageProc"));
    // Unlike a fall, losing the last ball does not end the drag: he stays selected, merely without
    // a charge.
    EXPECT_EQ(field()->selectedMan, man);
    takeSounds();
    // Lifting the finger with an empty hand must not count as a throw; it brings up the popup
    // instead.
    up(kInside + kGrip);
    EXPECT_EQ(field()->throwCount, 0);
    const auto sounds = takeSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "snd/change_scene.ogg"), sounds.end())
        << "the out-of-balls popup";
}

TEST_F(BattleHurdleTest, FireWithNoBallLeftBurnsNothing) {
    obstacles({{3005, 5, {400.0f, 40.0f}}});
    openField();
    // Without a ball the man can still be selected and dragged, so he reaches the fire with
    // nothing to burn. The run-in counts, but the store stays at 0 and there is neither sound nor
    // number.
    data()->ballCount = 0;
    startBattle(1, 1);
    DeliveryMan* man = grab();
    EXPECT_EQ(field()->selectedMan, man);
    takeSounds();
    dragTo(kInside);
    EXPECT_EQ(field()->hurdleHitCount, 1);
    EXPECT_EQ(data()->ballCount, 0);
    EXPECT_TRUE(takeSounds().empty());
    EXPECT_TRUE(effectsOn<EffNumber>(field()).empty());
}

TEST_F(BattleHurdleTest, ObstaclesWithoutAManBoxNeverReact) {
    // One box has no width and the other no height: a single zero side is enough to switch an
    // obstacle off for men, although the feet end up at the same spot as in the other tests.
    hurdleCatalogue = {hurdleRecord(3000, 0, 0.0f, 30.0f, 60.0f, 60.0f), hurdleRecord(3001, 2, 60.0f, 0.0f, 0.0f, 0.0f)};
    stageHurdles = {{{1, 1}, {placedHurdle(3000, 400.0f, 40.0f), placedHurdle(3001, 400.0f, 40.0f)}}};
    startBattle(1, 1);
    DeliveryMan* man = grab();
    const int hp = man->hp;
    dragTo(kInside);
    EXPECT_EQ(field()->hurdleHitCount, 0);
    EXPECT_EQ(man->hp, hp);
    EXPECT_EQ(man->state, DeliveryMan::Charge);
}
