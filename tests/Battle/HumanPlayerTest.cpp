// The human-like player: plays only through the finger while a battle is on screen, keeps to his
// level's hand (drag speed, pause between throws, the holds he has learned, spread by his error),
// and sees a ball coming only after his sight delay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "Battle/PlayerTestEnv.h"
#include "Battle/DeliveryMan.h"
#include "Battle/GameScene.h"
#include "Battle/HumanPlayer.h"
#include "Battle/HumanSkill.h"
#include "Battle/ObjLayer.h"
#include "Battle/RegenBall.h"
#include "Battle/TissueBall.h"
#include "Data/Data.h"
#include "Result/ResultScene.h"
#include "engine/Director.h"

using namespace engine;

namespace {

HumanSkill practised() { return *HumanSkill::find("practised"); }

}  // namespace

class HumanPlayerTest : public PlayerTestEnv {
protected:
    // The duel, with balls enough for every throw.
    void duelWithBalls() {
        duel();
        data()->ballCount = 500;
    }

    // Powers of the balls thrown while he plays `count` frames, and the frames each was thrown at.
    struct Throws {
        std::vector<int> powers;
        std::vector<int> frames;
        float fastestDrag = 0.0f;  // points a frame the held man moved at most
    };
    Throws play(HumanPlayer& player, int count) {
        Throws throws;
        const DeliveryMan* held = nullptr;
        Vec2 last;
        for (int i = 0; i < count; ++i) {
            const TissueBall* charged = field()->heldBall;
            const int before = field()->throwCount;
            EXPECT_TRUE(player.step());
            if (field()->throwCount > before && charged) {
                throws.powers.push_back(charged->power);
                throws.frames.push_back(i);
            }
            frames(1);
            const DeliveryMan* man = field()->selectedMan;
            if (man && man == held) {
                throws.fastestDrag = std::max(throws.fastestDrag, std::hypot(man->getPositionX() - last.x, man->getPositionY() - last.y));
            }
            held = man;
            if (man) last = man->getPosition();
        }
        return throws;
    }

    // An enemy's ball that reaches the middle of `feet`'s body after `frame` frames, flying in a
    // straight line down the field at the speed of a ball of this power.
    TissueBall* ballComingAt(Vec2 feet, int power, int frame) {
        Vec2 offset;
        for (int r = power; r > power - frame; --r) {
            offset = offset + Vec2{ObjLayer::getEnemyBallX(static_cast<float>(r), static_cast<float>(power)),
                                   ObjLayer::getEnemyBallY(static_cast<float>(r), static_cast<float>(power))};
        }
        TissueBall* ball = TissueBall::create(field()->enemyMen[0]);
        ball->setAnchorPoint({0.5f, 0.5f});
        ball->setPosition(Vec2{feet.x, feet.y + 50.0f} - offset);
        field()->addChild(ball, 0);
        field()->balls.emplace_back(ball);
        ball->state = TissueBall::Flying;
        ball->power = ball->remaining = power;
        return ball;
    }
};

TEST_F(HumanPlayerTest, KeepsToHisHandAndHitsAStandingEnemy) {
    duelWithBalls();
    const HumanSkill skill = practised();
    HumanPlayer player(skill, 7);
    const Throws throws = play(player, 40 * 60);
    ASSERT_GE(throws.powers.size(), 15u);
    EXPECT_GE(field()->hitCount * 10, field()->throwCount * 6) << field()->hitCount << " of " << field()->throwCount;
    EXPECT_LE(throws.fastestDrag, skill.dragSpeed / 60.0f + 0.01f);
    int shortest = 1 << 20;
    for (std::size_t i = 1; i < throws.frames.size(); ++i) shortest = std::min(shortest, throws.frames[i] - throws.frames[i - 1]);
    EXPECT_GE(shortest * 1000, skill.pauseMs * 60) << "a throw came sooner than his pause allows";
    // His holds spread round the ones he has learned: several powers, each near a learned one.
    const std::set<int> powers(throws.powers.begin(), throws.powers.end());
    EXPECT_GE(powers.size(), 3u);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), scene) << "no button of the display was touched";
}

TEST_F(HumanPlayerTest, WithoutHoldErrorThrowsOnlyTheHoldsHeLearned) {
    duelWithBalls();
    HumanSkill skill = practised();
    skill.holdError = 0.0f;
    skill.powers = {25, 35};
    HumanPlayer player(skill, 7);
    const Throws throws = play(player, 30 * 60);
    ASSERT_GE(throws.powers.size(), 10u);
    for (const int power : throws.powers) {
        EXPECT_TRUE(power == 25 || power == 26 || power == 35 || power == 36) << power;  // a frame is 16.7 ms, a power 16
    }
}

TEST_F(HumanPlayerTest, SeesABallOnlyAfterHisSightDelay) {
    regenTime = 1000.0f;  // no pick-ups to fetch
    duelWithBalls();
    while (!field()->regenBalls.empty()) field()->delRegen(field()->regenBalls.back().get());
    DeliveryMan* man = field()->userMen[0];
    for (int i = static_cast<int>(field()->userMen.size()) - 1; i >= 0; --i) {
        if (field()->userMen[static_cast<std::size_t>(i)].get() != man) field()->delMan(field()->userMen[static_cast<std::size_t>(i)]);
    }
    // A player who only dodges: no holds learned, no pause.
    HumanSkill skill = practised();
    skill.powers.clear();
    skill.pauseMs = 0;
    const int sight = skill.sightMs * 60 / 1000;
    // Balls due before he can see them, and balls he sees in time; each at men standing about the
    // field. He judges a ball by its straight line while it curves, so some seen in time still hit.
    struct Case {
        int arrival;
        int hitsAtLeast;
        int hitsAtMost;
    };
    for (const Case c : {Case{sight - 3, 11, 12}, Case{sight + 25, 0, 9}}) {
        int hits = 0;
        for (const float x : {500.0f, 620.0f, 740.0f, 860.0f}) {
            for (const float y : {60.0f, 150.0f, 240.0f}) {
                isolate(man, {x, y});
                man->hp = man->maxHp;
                HumanPlayer player(skill, 7);
                for (int i = 0; i < 30; ++i) {
                    ASSERT_TRUE(player.step());
                    frames(1);
                }
                ASSERT_EQ(field()->selectedMan, nullptr);
                const int before = field()->hitTakenCount;
                // A ball can hit from a quarter of its flight on.
                ballComingAt({x, y}, std::min(50, c.arrival + 10), c.arrival);
                for (int i = 0; i < c.arrival + 20; ++i) {
                    player.step();
                    frames(1);
                }
                hits += field()->hitTakenCount > before;
                Director::getInstance()->touchCancelled(0, {0.0f, 0.0f});  // his finger off, whatever it held
                frames(30);
            }
        }
        EXPECT_GE(hits, c.hitsAtLeast) << "balls due in " << c.arrival << " frames";
        EXPECT_LE(hits, c.hitsAtMost) << "balls due in " << c.arrival << " frames";
    }
}

class HumanPlayerLevelTest : public HumanPlayerTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(HumanPlayerLevelTest, PlaysOnlyWhileABattleIsOnScreen) {
    HumanPlayer player(*HumanSkill::find(GetParam()));
    EXPECT_FALSE(player.step()) << "no battle yet";
    enemies.clear();
    enemies.push_back(enemyRecord(1, 1, 0, 1, 1, 3.0f, 20, 20));
    startBattle(1, 1);
    EXPECT_TRUE(player.step()) << "the opening";
    int played = 0;
    while (player.step() && played < 10 * 60 * 60) {
        frames(1);
        ++played;
    }
    EXPECT_EQ(Director::getInstance()->getRunningScene(), ResultScene::getInstance());
    EXPECT_EQ(data()->battleLost, 0);
    EXPECT_FALSE(player.step());
}

INSTANTIATE_TEST_SUITE_P(Levels, HumanPlayerLevelTest, ::testing::Values("practised", "beginner"),
                         [](const auto& info) { return std::string(info.param); });

TEST(HumanSkillTest, LevelsAreFoundByName) {
    ASSERT_GE(HumanSkill::levels().size(), 2u);
    for (const HumanSkill& skill : HumanSkill::levels()) EXPECT_EQ(HumanSkill::find(skill.name), &skill);
    EXPECT_EQ(HumanSkill::find("built-in"), nullptr);
    EXPECT_EQ(HumanSkill::find(""), nullptr);
    // A beginner is slower and less exact than a practised player in every part of his hand.
    const HumanSkill& a = *HumanSkill::find("beginner");
    const HumanSkill& b = *HumanSkill::find("practised");
    EXPECT_GT(a.sightMs, b.sightMs);
    EXPECT_LT(a.dragSpeed, b.dragSpeed);
    EXPECT_GT(a.pauseMs, b.pauseMs);
    EXPECT_GT(a.holdError, b.holdError);
}
