// Ball pick-ups: their timeline, collection and areas.
#include <gtest/gtest.h>

#include "Battle/BattleTestEnv.h"
#include "Battle/DeliveryMan.h"
#include "Battle/ObjLayer.h"
#include "Battle/RegenBall.h"
#include "Battle/UILayer.h"
#include "Data/Data.h"
#include "engine/Label.h"

using namespace engine;

class BattleRegenTest : public BattleTestEnv {};

TEST_F(BattleRegenTest, PickUpsComeEveryRegenTimeAndEachLastsFiveSeconds) {
    startBattle(1, 1);  // REGENTIME 4
    toGo();
    ObjLayer* f = field();
    ASSERT_EQ(f->regenBalls.size(), 1u) << "the first at the go signal";
    // A raw pointer into the list, good only while this pick-up is on the field; it is last read
    // one frame after go, well before its five seconds are over.
    const RegenBall* first = f->regenBalls[0];
    frames(1);
    EXPECT_EQ(first->state, RegenBall::Available);
    struct Sample {
        float at;  // seconds after go
        std::size_t onField;
    };
    // One frame has already run since go, so each sample falls a frame later than its label, which
    // the 0.1 s margins around 4, 5, 8, 9 and 12 s absorb.
    float now = 0.0f;
    // Lifetimes after go are 0 to 5, 4 to 9, 8 to 13 and from 12 s, so 8.1 s finds the second and
    // third, 9.1 s the third alone, 12.1 s the third and fourth.
    for (const Sample sample : {Sample{3.9f, 1}, Sample{4.1f, 2}, Sample{4.9f, 2}, Sample{5.1f, 1}, Sample{7.9f, 1},
                                Sample{8.1f, 2}, Sample{9.1f, 1}, Sample{12.1f, 2}}) {
        seconds(sample.at - now);
        now = sample.at;
        EXPECT_EQ(f->regenBalls.size(), sample.onField) << sample.at << " s after go";
    }
    for (const auto& pickup : f->regenBalls) {
        EXPECT_GE(pickup->getPositionX(), 300.0f);
        EXPECT_LT(pickup->getPositionX(), 400.0f);
        EXPECT_GE(pickup->getPositionY(), 20.0f);
        EXPECT_LT(pickup->getPositionY(), 70.0f);
        EXPECT_EQ(pickup->getZOrder(), static_cast<int>(640.0f - pickup->getPositionY()));
    }
}

TEST_F(BattleRegenTest, CollectingAddsRegenCountShownHalfASecondLater) {
    startBattle(1, 1);  // REGENCNT 3
    toGo();
    ObjLayer* f = field();
    RegenBall* pickup = f->regenBalls.at(0);
    DeliveryMan* man = f->userMen[0];
    isolate(man, {600.0f, 60.0f});
    // The count is written straight into the store, so the label needs the refresh to show 7
    // before the collection.
    data()->ballCount = 7;
    ui()->refresh();
    down({600.0f, 110.0f});  // he charges: the count falls only when he throws
    takeSounds();
    const Vec2 target = pickup->getPosition();
    // He was gripped 50 points above his feet, so a finger at target.y + 40 puts the feet at
    // target.y - 10.
    moveTo({target.x, target.y + 40.0f});  // his feet 10 points under the pick-up
    EXPECT_EQ(data()->ballCount, 10);
    EXPECT_EQ(pickup->state, RegenBall::Taken);
    EXPECT_EQ(ui()->ballCountLabel->getString(), "7");
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"snd/regenball_hit.ogg"});
    moveTo({target.x + 5.0f, target.y + 40.0f});
    EXPECT_EQ(data()->ballCount, 10) << "collected once";
    frames(1);
    EXPECT_EQ(pickup->state, RegenBall::Gaining) << "flying to the counter";
    // This makes 30 frames since the collection, still showing the old count; the next one ends
    // the flight, updates the label and removes the pick-up.
    frames(29);
    EXPECT_EQ(ui()->ballCountLabel->getString(), "7");
    frames(1);
    EXPECT_EQ(ui()->ballCountLabel->getString(), "10");
    EXPECT_TRUE(f->regenBalls.empty());
    const auto sounds = takeSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "snd/regenball_gain.ogg"), sounds.end());
    up({target.x + 5.0f, target.y + 40.0f});
}

TEST_F(BattleRegenTest, IdleMenAndEnemiesDoNotCollect) {
    startBattle(1, 1);
    toGo();
    ObjLayer* f = field();
    RegenBall* pickup = f->regenBalls.at(0);
    // The same 10-point offset collects in the test above, but here no finger moves the man.
    place(f->userMen[1], {pickup->getPositionX(), pickup->getPositionY() - 10.0f});
    place(f->enemyMen[0], {pickup->getPositionX(), pickup->getPositionY() - 10.0f});
    const int balls = data()->ballCount;
    frames(30);
    EXPECT_EQ(data()->ballCount, balls);
    EXPECT_EQ(pickup->state, RegenBall::Available);
}

TEST_F(BattleRegenTest, AnAreaAboveTheLinePressesPickUpsOntoIt) {
    // The line is at about 152 for x 150, so this area, from y 400 up, lies wholly above it.
    regenAreas = {regenRecord(1, 1, 100.0f, 400.0f, 50.0f, 50.0f)};
    startBattle(1, 1);
    toGo();
    // At 8.5 s the pick-ups of 4 s and 8 s are both present.
    seconds(8.5f);
    ASSERT_EQ(field()->regenBalls.size(), 2u);
    for (const auto& pickup : field()->regenBalls) {
        EXPECT_FLOAT_EQ(pickup->getPositionY(), ObjLayer::getLimitManY(pickup->getPositionX()));
    }
}

TEST_F(BattleRegenTest, AStageWithoutAreasHasNoPickUpsAndSaysSoOnce) {
    regenAreas.clear();
    startBattle(1, 1);
    toGo();
    seconds(20.0f);
    EXPECT_TRUE(field()->regenBalls.empty());
    EXPECT_EQ(countLog({"1-1", "regeneration"}), 1);
    startBattle(1, 1);
    toGo();
    EXPECT_EQ(countLog({"1-1", "regeneration"}), 2) << "once per battle";
}
