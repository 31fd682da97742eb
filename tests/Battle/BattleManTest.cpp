// The men: hit-point bar, state operations, walks by speed.
#include <gtest/gtest.h>

#include "Battle/BattleTestEnv.h"
#include "Battle/DeliveryMan.h"
#include "Battle/ObjLayer.h"
#include "Data/DB_StageSpawn.h"
#include "engine/Sprite.h"

using namespace engine;

// Checks the men of both sides on their own: the width and place of the hit-point bar, which
// states accept stand(), and how speed selects the walk animation. The bar and state tests create
// men without a battle and call their operations directly. The walk test needs a running battle,
// since its men join the field and their animation is timed by counting frames.
class BattleManTest : public BattleTestEnv {
protected:
    // A man of team 1 on the running field, driven by Random record `uid`.
    DeliveryMan* enemyWith(int uid) {
        auto* spawn = make<DB_StageSpawn>();
        spawn->AI_TYPE = 1;
        // The uid selects the AI record, and with it the speed, so that record must be in aiRandom
        // before startBattle.
        spawn->AI_UID = uid;
        DeliveryMan* man = DeliveryMan::create(DeliveryMan::Stand, Team::Green, 10, 10, spawn);
        field()->addChild(man, 0);
        return man;
    }
    // Seconds until the body first shows the second walk frame.
    float secondsToSecondWalkFrame(DeliveryMan* man, const std::string& secondFrame) {
        man->move();
        // The image is looked at before the frame advances, so the count is the number of frames
        // already passed. After a full second without the second image the result is -1, which
        // fails the caller's comparison.
        for (int frame = 0; frame < 60; ++frame) {
            if (man->body->describeImage() == secondFrame) return static_cast<float>(frame) / 60.0f;
            frames(1);
        }
        return -1.0f;
    }
};

TEST_F(BattleManTest, HitPointBarScalesInWholeSteps) {
    struct Case {
        int hp, maxHp;
        float scale;
    };
    // The scale is 50 * hp / maxHp with the fraction cut off: 1 of 3 gives 16.67 and shows 16, and
    // 149 of 150 shows 49. A maximum of 0 gives 0.
    for (const Case c : {Case{10, 10, 50.0f}, Case{7, 10, 35.0f}, Case{1, 3, 16.0f}, Case{0, 3, 0.0f},
                         Case{149, 150, 49.0f}, Case{5, 0, 0.0f}}) {
        DeliveryMan* man = DeliveryMan::create(DeliveryMan::Stand, Team::User, c.hp, c.maxHp, nullptr);
        // Creation and refresh() have to agree, so both are checked with the same values.
        EXPECT_EQ(man->hpBar->getScaleX(), c.scale) << c.hp << " of " << c.maxHp << " at creation";
        man->hp = c.hp;
        man->refresh();
        EXPECT_EQ(man->hpBar->getScaleX(), c.scale) << c.hp << " of " << c.maxHp;
    }
}

TEST_F(BattleManTest, StandIsRefusedWhileChargingOrDying) {
    struct Case {
        int before;
        int after;
    };
    for (const Case c : {Case{DeliveryMan::Charge, DeliveryMan::Charge}, Case{DeliveryMan::Die, DeliveryMan::Die},
                         Case{DeliveryMan::Move, DeliveryMan::Stand}, Case{DeliveryMan::Attack, DeliveryMan::Stand},
                         Case{DeliveryMan::Attacked, DeliveryMan::Stand}, Case{DeliveryMan::Tumble, DeliveryMan::Stand},
                         Case{DeliveryMan::Waiting, DeliveryMan::Stand}}) {
        DeliveryMan* man = DeliveryMan::create(DeliveryMan::Stand, Team::User, 5, 5, nullptr);
        // The state is written directly, so the case does not depend on the operations that
        // normally lead to it.
        man->state = c.before;
        man->stand();
        EXPECT_EQ(man->state, c.after) << "from state " << c.before;
    }
}

TEST_F(BattleManTest, BarsFollowALyingFigureByTeam) {
    struct Case {
        Team team;
        Vec2 bar, frame;
    };
    // The frame stays 5 to the left of the bar in both poses, for example 63 and 58. A lying
    // player's bar moves right and a lying Yellow man's moves left.
    for (const Case c :
         {Case{Team::User, {63.0f, 40.0f}, {58.0f, 40.0f}}, Case{Team::Yellow, {-42.0f, 80.0f}, {-47.0f, 80.0f}}}) {
        DeliveryMan* man = DeliveryMan::create(DeliveryMan::Stand, c.team, 5, 5, nullptr);
        EXPECT_EQ(man->hpBar->getPosition(), (Vec2{8.0f, 112.0f}));
        EXPECT_EQ(man->hpBack->getPosition(), (Vec2{3.0f, 112.0f}));
        man->tumble();
        EXPECT_EQ(man->state, DeliveryMan::Tumble);
        EXPECT_EQ(man->hpBar->getPosition(), c.bar);
        EXPECT_EQ(man->hpBack->getPosition(), c.frame);
        // Standing up must restore the upright place, or the check after die() could pass on what
        // tumble() left behind.
        man->stand();
        EXPECT_EQ(man->hpBar->getPosition(), (Vec2{8.0f, 112.0f}));
        man->die();
        EXPECT_EQ(man->hpBack->getPosition(), c.frame);
    }
}

TEST_F(BattleManTest, WalkAnimationIsChosenBySpeed) {
    // The speeds sit on both sides of the limits 2.5 and 5, and a speed equal to a limit takes the
    // faster animation.
    for (const auto& [uid, speed] : {std::pair{24, 2.49f}, {25, 2.5f}, {49, 4.99f}, {50, 5.0f}}) {
        aiRandom.push_back(R"({"UID": )" + std::to_string(uid) + R"(, "MOVE_D": )" + std::to_string(speed) + "}");
    }
    startBattle(1, 1);
    // Without the atlases the second image would not appear, and the failures would look like
    // wrong delays.
    ASSERT_NE(SpriteFrameCache::getInstance().getSpriteFrameByName("npc_walk_green_02.png"), nullptr)
        << "needs the built figure atlases";
    struct Case {
        int uid;
        float delay;
    };
    for (const Case c : {Case{24, 0.2f}, Case{25, 0.1f}, Case{49, 0.1f}, Case{50, 0.05f}}) {
        DeliveryMan* man = enemyWith(c.uid);
        // The tolerance is one frame plus a little for rounding: a delay of 0.05 s is 3 frames, so
        // 2 to 4 pass, clear of the 6 frames of 0.1 s.
        EXPECT_NEAR(secondsToSecondWalkFrame(man, "npc_walk_green_02.png"), c.delay, 1.01f / 60.0f) << "UID " << c.uid;
    }
    // The player's men have no AI record: they walk slowly.
    DeliveryMan* player = DeliveryMan::create(DeliveryMan::Stand, Team::User, 10, 10, nullptr);
    field()->addChild(player, 0);
    EXPECT_NEAR(secondsToSecondWalkFrame(player, "pc_walk_02.png"), 0.2f, 1.01f / 60.0f);
}
