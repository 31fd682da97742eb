// The display: power gauge, time-attack clock, item buttons, pause button and back key.
#include <gtest/gtest.h>

#include "App/TissueBallApi.h"
#include "Battle/BattleTestEnv.h"
#include "Battle/DeliveryMan.h"
#include "Battle/GameScene.h"
#include "Battle/ObjLayer.h"
#include "Battle/UILayer.h"
#include "Data/Data.h"
#include "Result/PauseScene.h"
#include "Shop/ItemBuy.h"
#include "Shop/ShopScene.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

using namespace engine;

// Checks what the battle display shows and which screens its buttons open. The tests start a
// battle, pass the opening, send touches or the back key, and then read the widgets, the sounds
// played and the top of the Director's scene stack. Sounds collect until takeSounds empties them,
// so a test discards the old ones just before the action it wants to observe. An opened shop or
// pause screen locks the battle's input, which is why the purchase test rebuilds the whole
// environment between points.
class BattleHudTest : public BattleTestEnv {
protected:
    int shownSegments() const {
        int shown = 0;
        for (const Sprite* segment : ui()->gaugeSegments) shown += segment->isVisible() ? 1 : 0;
        return shown;
    }
    static bool pauseIsOpen() {
        const auto& stack = Director::getInstance()->getSceneStack();
        // An existing instance is not enough: the pause screen counts as open when it is on top of
        // the stack.
        return PauseScene::hasInstance() && !stack.empty() && stack.back().get() == PauseScene::getInstance();
    }
    // The purchase kind the shop scene was opened on from the battle, or -1 when it was not opened.
    static int openedShopKind() {
        const auto& stack = Director::getInstance()->getSceneStack();
        if (!ShopScene::hasInstance() || stack.empty() || stack.back().get() != ShopScene::getInstance()) return -1;
        const ShopScene* shop = ShopScene::getInstance();
        // A shop on top that was opened from somewhere other than the battle also yields -1.
        return shop->origin == ShopScene::kBattle ? shop->dialog->kind : -1;
    }
};

TEST_F(BattleHudTest, GaugeShowsOneSegmentPerEightyMillisecondsOfHold) {
    startBattle(1, 1);
    toGo();
    DeliveryMan* man = field()->userMen[0];
    struct Case {
        long long ms;
        int segments;
    };
    // The count is the hold divided by 80, rounded down and capped at 10: 799 ms gives 9, and 2000
    // ms gives 10 instead of 25.
    for (const Case c : {Case{79, 0}, Case{80, 1}, Case{159, 1}, Case{400, 5}, Case{799, 9}, Case{800, 10},
                         Case{2000, 10}}) {
        isolate(man, {600.0f, 60.0f});
        const Vec2 body = bodyOf(man);
        down(body);
        ASSERT_EQ(man->state, DeliveryMan::Charge);
        EXPECT_TRUE(ui()->isScheduled("powGageProc"));
        // The hold is measured from the field's own charge start, so the millisecond edges do not
        // depend on when the touch was sent.
        advanceToMs(field()->chargeStartMs, c.ms);
        EXPECT_EQ(shownSegments(), c.segments) << c.ms << " ms";
        up(body);
        EXPECT_EQ(shownSegments(), 0) << "a throw hides the gauge";
        EXPECT_FALSE(ui()->isScheduled("powGageProc"));
        // The same man has to be able to charge again in the next pass.
        frames(15);
    }
}

TEST_F(BattleHudTest, TimeAttackClockCountsDownWholeSecondsAndStopsAtZero) {
    // The final 60 is the clock in seconds and the 5 before it is the goal shown as "/5". The
    // record must be set before the battle starts.
    enemies = {enemyRecord(1, 1, 1, 2, 5, 3.0f, 100, 20, 5, 60.0f)};
    startBattle(1, 1);
    EXPECT_TRUE(ui()->timeLabel->isVisible());
    EXPECT_EQ(ui()->timeLabel->getString(), "60초");
    EXPECT_EQ(ui()->downLabel->getString(), "0");
    EXPECT_EQ(ui()->goalLabel->getString(), "/5");
    toGo();
    // Sixty frames make one second, so the label has to drop by exactly one on each pass.
    for (int left = 59; left >= 1; --left) {
        frames(60);
        ASSERT_EQ(ui()->timeLabel->getString(), std::to_string(left) + "초");
    }
    frames(60);
    EXPECT_EQ(ui()->timeLabel->getString(), "0초");
    frames(1);  // the end check of the next frame sees it
    EXPECT_FALSE(field()->isGoProcRunning()) << "time-out ends the battle";
    EXPECT_FALSE(ui()->timeLabel->isVisible());
    // Calls the clock step by hand at zero, where another second would otherwise give -1.
    ui()->remainTimeProc(1.0f);
    EXPECT_EQ(ui()->remainTime, 0.0f) << "never below zero";
    EXPECT_EQ(ui()->timeLabel->getString(), "0초");

    // The label cuts off the fraction, so half a second already reads as 0.
    ui()->remainTime = 0.5f;
    ui()->refreshTime();
    EXPECT_EQ(ui()->timeLabel->getString(), "0초");
}

TEST_F(BattleHudTest, NormalStageHidesTheTimeAttackDisplay) {
    startBattle(1, 1);
    // Spelling out the element type lets pointers to different node classes share one list.
    for (const Node* node : std::initializer_list<const Node*>{ui()->timeIcon, ui()->timeLabel, ui()->outIcon,
                                                               ui()->downLabel, ui()->goalLabel}) {
        EXPECT_FALSE(node->isVisible());
    }
}

TEST_F(BattleHudTest, BackKeyIsIgnoredDuringTheOpeningAndPausesAfterGo) {
    startBattle(1, 1);
    // One second is still inside the opening, before the go signal.
    frames(60);
    takeSounds();
    Director::getInstance()->backKey();
    frames(1);
    for (const std::string& sound : takeSounds()) EXPECT_NE(sound, "snd/btn_ok.ogg");
    EXPECT_FALSE(pauseIsOpen());
    EXPECT_EQ(Director::getInstance()->getRunningScene(), scene);
    toGo();
    EXPECT_EQ(tb_battle_running(), 1) << "a host keeps the screen awake";
    takeSounds();
    Director::getInstance()->backKey();
    // No frame runs after the key, so the click and the pause screen must come from the key call
    // itself.
    const auto sounds = takeSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "snd/btn_ok.ogg"), sounds.end());
    EXPECT_TRUE(pauseIsOpen());
    EXPECT_EQ(tb_battle_running(), 0) << "the pause lets the screen sleep";
}

TEST_F(BattleHudTest, ItemButtonsAndBallCounterOpenTheirPurchase) {
    struct Case {
        Vec2 point;
        int kind;  // -1: nothing
    };
    // The points lie at the edges of the touch areas and just outside them: x 179 still opens kind
    // 0, while x 180 opens nothing. Where two areas overlap, the one tested earlier wins, so (50,
    // 165) gives 3 and (10, 107) gives 1.
    const Case cases[] = {
        {{40.0f, 159.0f}, 3},  {{107.0f, 226.0f}, 3}, {{50.0f, 165.0f}, 3},  // overlaps the next: first wins
        {{2.0f, 105.0f}, 1},   {{71.0f, 150.0f}, 1},  {{10.0f, 107.0f}, 1},  // overlaps the men button
        {{3.0f, 41.0f}, 2},    {{72.0f, 110.0f}, 2},  {{87.0f, 70.0f}, 0},
        {{179.0f, 161.0f}, 0}, {{180.0f, 100.0f}, -1}, {{1.0f, 60.0f}, -1}, {{100.0f, 230.0f}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        startBattle(1, 1);
        toGo();
        takeLog();
        takeSounds();
        down(c.point);
        // Read before the release, because the purchase opens on the press.
        const auto sounds = takeSounds();
        const bool pressed = std::find(sounds.begin(), sounds.end(), "snd/btn_ok.ogg") != sounds.end();
        EXPECT_EQ(openedShopKind(), c.kind);
        if (c.kind < 0) {
            EXPECT_FALSE(pressed);
            EXPECT_FALSE(scene->getInputLock());
        } else {
            EXPECT_TRUE(pressed);
            EXPECT_TRUE(scene->getInputLock()) << "the battle waits under the shop";
            EXPECT_NE(std::find(sounds.begin(), sounds.end(), "snd/change_scene.ogg"), sounds.end());
        }
        up(c.point);
        TearDown();
        SetUp();
    }
}

TEST_F(BattleHudTest, PauseButtonComesBeforeTheShopAreas) {
    startBattle(1, 1);
    toGo();
    takeLog();
    takeSounds();
    const Vec2 corner{955.0f, 635.0f};  // the pause button's anchor corner lies inside it whatever its size
    down(corner);
    up(corner);
    // The shop locks the input as well, so the lock alone would not tell which of the two screens
    // opened.
    EXPECT_EQ(openedShopKind(), -1);
    const auto sounds = takeSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "snd/btn_ok.ogg"), sounds.end());
    EXPECT_TRUE(scene->getInputLock()) << "the pause locks the battle";
    EXPECT_TRUE(pauseIsOpen());
}

TEST_F(BattleHudTest, FullGaugeCaptionSoundsEveryOnePointSixSeconds) {
    openField();
    data()->fullPowerCount = 1;
    startBattle(1, 1);
    std::vector<int> heard;
    for (int frame = 1; frame <= 60 * 10; ++frame) {
        // Emptying the list before the frame ties each sound heard afterwards to this frame
        // number.
        takeSounds();
        frames(1);
        for (const std::string& sound : takeSounds()) {
            if (sound == "snd/fullpower.ogg") heard.push_back(frame);
        }
    }
    // With the first caption near frame 49 and 96 frames between them, the sixth falls near 529,
    // inside the 600 frames played.
    ASSERT_GE(heard.size(), 6u);
    // 0.8 s is 48 frames, and the tolerance covers the frame in which the timer fires.
    EXPECT_NEAR(heard[0], 49, 1) << "0.8 s after the start";
    for (std::size_t i = 1; i < heard.size(); ++i) EXPECT_NEAR(heard[i] - heard[i - 1], 96, 1);
    EXPECT_TRUE(ui()->fullGauge->isVisible());

    // The next battle, without an item, stops it.
    startBattle(1, 1);
    takeSounds();
    // Four seconds would hold at least two captions, near 0.8 s and 2.4 s, if the old timer were
    // still running.
    seconds(4.0f);
    const auto sounds = takeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "snd/fullpower.ogg"), 0);
    EXPECT_FALSE(ui()->fullGauge->isVisible());
}
