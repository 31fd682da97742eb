// The shop scene: the ways in with their origin codes and dimmed captures, the short input lock,
// and what closing it does for the scene beneath (battle, stage map, result screen).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Battle/GameScene.h"
#include "Battle/ObjLayer.h"
#include "Battle/UILayer.h"
#include "Data/Data.h"
#include "Front/BallPopup.h"
#include "Front/PopupLayer.h"
#include "Result/ContinueLayer.h"
#include "Result/ResultScene.h"
#include "Shop/ItemBuy.h"
#include "Shop/ItemLayer.h"
#include "Shop/ShopLayer.h"
#include "Shop/ShopScene.h"
#include "Shop/ShopTestEnv.h"
#include "Stage/StageScene.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

using engine::Color3B;
using engine::Director;
using engine::Vec2;

namespace {

// Board-free spot: a tap here closes an unlocked dialog, so the tests use it both as an ignored
// touch and as a way out.
constexpr Vec2 kBesideBoard{40.0f, 320.0f};
constexpr Vec2 kBallCounter{135.0f, 115.0f};

// The tests open the shop from a scene beneath, wait out the lock with frames(kUnlockFrames), act
// on the dialog, close it, then check the scene below. The scene stack changes at once on opening
// and closing, while the running scene follows on the next frame, so topScene() is checked
// immediately and getRunningScene() after frames(1).
class ShopSceneTest : public ShopTestEnv {
protected:
    // A battle of the first stage, past its opening, as the running scene.
    GameScene* runBattle() {
        // The battle scene is a shared instance, so a repeated call, as in the full gauge loop,
        // restarts the battle without running the scene a second time.
        GameScene* game = GameScene::getInstance();
        if (Director::getInstance()->getRunningScene() != game) {
            Director::getInstance()->runWithScene(game);
            frames(1);
        }
        game->start(1, 1);
        // The opening is over once the go sequence runs; the cap of 200 frames keeps a battle that
        // never gets there from hanging the test.
        for (int i = 0; i < 200 && !ObjLayer::getInstance()->isGoProcRunning(); ++i) frames(1);
        EXPECT_FALSE(game->getInputLock());
        // Reading the effects empties the list, so a later check sees just the sounds made after
        // this point.
        playedEffects();
        return game;
    }

    // Purchase rows lie 120 points apart going down: row 0 is at y 500, row 1 at y 380.
    static Vec2 rowPoint(int row) { return {650.0f, 500.0f - 120.0f * static_cast<float>(row)}; }
};

TEST_F(ShopSceneTest, TheDialogTakesNoTouchAndNoBackKeyForTheFirstFifthOfASecond) {
    setWallet(500, 5);
    openMap();
    map_->runShop(0);
    EXPECT_EQ(topScene(), "ShopScene");
    EXPECT_EQ(shop()->origin, ShopScene::kStageMap);
    EXPECT_TRUE(shop()->getInputLock());
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_EQ(dialog()->kind, 0);
    // Eleven frames are 11/60, about 0.183 s, so the 0.2 s lock still holds for the three inputs
    // that follow.
    frames(11);  // the scene came in with the first of them
    back();
    tap(kBesideBoard);
    tap(rowPoint(0));
    EXPECT_EQ(topScene(), "ShopScene");
    // The wallet could pay for row 0, which 100 medals cover in the out-of-balls test, so an
    // unchanged count of 5 shows that the lock stopped the tap.
    EXPECT_EQ(Data::getInstance()->ballCount, 5);
    EXPECT_TRUE(shop()->getInputLock());

    // This completes the 16 frames, 11 + 5, after which the same back key closes the shop.
    frames(kUnlockFrames - 11);
    EXPECT_FALSE(shop()->getInputLock());
    back();
    EXPECT_EQ(topScene(), "StageScene");
}

TEST_F(ShopSceneTest, ClosingBackIntoTheMapReleasesItsLock) {
    openMap();
    tap({455.0f, 597.0f});  // the item tab
    tap({225.0f, 430.0f});  // the ball, already selected: buy
    EXPECT_EQ(topScene(), "ShopScene");
    EXPECT_TRUE(map_->getInputLock());
    ASSERT_NE(shop()->capture, nullptr);
    // The map's capture is dimmed far more, to 90, than the 230 used over a battle or the result
    // screen.
    EXPECT_EQ(shop()->capture->getColor(), (Color3B{90, 90, 90}));
    frames(kUnlockFrames);
    tap(kBesideBoard);
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_EQ(topScene(), "StageScene");
    EXPECT_FALSE(map_->getInputLock());
    frames(1);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), map_);
    EXPECT_TRUE(panel()->itemLayer->isTouchEnabled());
    EXPECT_TRUE(panel()->isKeypadEnabled());
}

TEST_F(ShopSceneTest, ClosingBackIntoABattleUsesAFullGaugeOnlyWhenNoneIsInForce) {
    // Full gauges in force and owned, before closing the shop and after it.
    struct Case {
        int active, owned;
        int activeAfter, ownedAfter;
    };
    const Case cases[] = {
        {0, 1, 1, 0},  // bought or owned: in force at once
        {0, 3, 1, 2},
        {0, 0, 0, 0},  // none owned
        {1, 2, 1, 2},  // one in force already
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.active << " in force, " << c.owned << " owned");
        // Each battle starts without full gauges; the case's own values are written later, while
        // the shop is open.
        setWallet(0, 50, 0, 3, 0);
        GameScene* game = runBattle();
        game->runShop(3);
        EXPECT_TRUE(game->getInputLock());
        EXPECT_EQ(shop()->origin, ShopScene::kBattle);
        EXPECT_EQ(dialog()->kind, 3);
        ASSERT_NE(shop()->capture, nullptr);
        EXPECT_EQ(shop()->capture->getColor(), (Color3B{230, 230, 230}));
        frames(kUnlockFrames);

        Data* data = Data::getInstance();
        // Closing reads these counts, so setting them here stands in for a purchase. With 0 in
        // force and 3 owned, closing moves one over, giving 1 and 2; with 1 in force and 2 owned,
        // nothing changes.
        data->fullPowerActive = c.active;
        data->fullPowerCount = c.owned;
        back();
        EXPECT_EQ(topScene(), "GameScene");
        EXPECT_FALSE(game->getInputLock());
        EXPECT_EQ(data->fullPowerActive, c.activeAfter);
        EXPECT_EQ(data->fullPowerCount, c.ownedAfter);
        // A gauge was used in the first two cases alone, so the save and the visible gauge are
        // checked just for those.
        if (c.activeAfter > c.active) {
            EXPECT_EQ(savedInt(41), c.ownedAfter) << "the used item is saved";
        }
        // The battle is the running scene again after this frame, and its gauge and count label
        // are read then.
        frames(1);
        EXPECT_EQ(Director::getInstance()->getRunningScene(), game);
        if (c.activeAfter > c.active) {
            EXPECT_TRUE(UILayer::getInstance()->fullGauge->isVisible());
        }
        EXPECT_EQ(UILayer::getInstance()->fullPowerCountLabel->getString(), std::to_string(c.ownedAfter));
    }
}

TEST_F(ShopSceneTest, AnItemBoughtInsideABattleIsThereWhenItGoesOn) {
    setWallet(100, 0, 0, 3, 0);
    GameScene* game = runBattle();
    tap(kBallCounter);
    EXPECT_EQ(topScene(), "ShopScene");
    EXPECT_EQ(shop()->origin, ShopScene::kBattle);
    EXPECT_EQ(dialog()->kind, 0);
    frames(kUnlockFrames);
    playedEffects();

    tap(rowPoint(1));  // 70 balls for 60 medals
    // Exactly two sounds, in this order; the opening sounds were discarded above.
    EXPECT_EQ(playedEffects(), (std::vector<std::string>{"snd/btn_ok.ogg", "snd/regenball_hit.ogg"}));
    EXPECT_EQ(Data::getInstance()->ballCount, 70);
    // 100 medals less the 60 spent leave 40, and the balls go from 0 to 70.
    EXPECT_EQ(Data::getInstance()->medals, 40);
    EXPECT_EQ(dialog()->ownedLabel->getString(), "70개 보유");
    // The close button is a third way out, besides the back key and a tap beside the board.
    tap(dialog()->closeButton->getPosition());
    frames(1);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), game);
    EXPECT_FALSE(game->getInputLock());
    EXPECT_EQ(UILayer::getInstance()->ballCountLabel->getString(), "70");
}

TEST_F(ShopSceneTest, TheOutOfBallsPopupShowsOverAHiddenDialogThatIgnoresTheBackKey) {
    setWallet(100, 0, 0, 3, 0);
    GameScene* game = runBattle();
    game->runPopup(GameScene::Popup::NoBalls);
    EXPECT_EQ(topScene(), "ShopScene");
    EXPECT_EQ(shop()->origin, ShopScene::kBattle);
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_TRUE(shop()->popupLayer->ballPopup->isVisible());
    EXPECT_FALSE(ObjLayer::getInstance()->isTouchEnabled());
    frames(kUnlockFrames);

    // Only the popup answers the back key: its no closes the scene once, back into the battle.
    back();
    const auto& stack = Director::getInstance()->getSceneStack();
    // If the hidden dialog answered the same key too, a second close would follow and the stack
    // would not hold just the battle. The assertion also guards the back() call below, which needs
    // a non-empty stack.
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack.back().get(), game);
    EXPECT_FALSE(game->getInputLock());
    EXPECT_TRUE(ObjLayer::getInstance()->isTouchEnabled());
    frames(1);

    // Its yes opens the dialog on balls, for the battle.
    game->runPopup(GameScene::Popup::NoBalls);
    frames(1);
    // Calling yes() directly avoids waiting for the lock after a single frame; the same shop scene
    // stays open and shows its dialog.
    shop()->popupLayer->ballPopup->yes();
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_EQ(dialog()->kind, 0);
    EXPECT_EQ(shop()->origin, ShopScene::kBattle);
    frames(kUnlockFrames);
    // Row 0 adds 30 balls to an empty count.
    tap({650.0f, 500.0f});
    EXPECT_EQ(Data::getInstance()->ballCount, 30);
    back();
    EXPECT_EQ(topScene(), "GameScene");
    EXPECT_FALSE(game->getInputLock());
}

TEST_F(ShopSceneTest, ClosingBackIntoTheResultScreenOnlyPops) {
    setWallet(20);
    ResultScene* result = ResultScene::getInstance();
    Director::getInstance()->runWithScene(result);
    frames(1);
    result->startContinueAni();
    // The lock is compared with its earlier state instead of a fixed value, because closing over
    // the result screen must leave it as it was, unlike the map and the battle, which are
    // unlocked.
    const bool lockBefore = result->getInputLock();
    playedEffects();

    result->runShop(4);
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"snd/change_scene.ogg"});
    EXPECT_EQ(topScene(), "ShopScene");
    EXPECT_EQ(shop()->origin, ShopScene::kNoOrigin);
    EXPECT_EQ(dialog()->kind, ItemBuy::kMedalKind);
    ASSERT_NE(shop()->capture, nullptr);
    EXPECT_EQ(shop()->capture->getColor(), (Color3B{230, 230, 230}));
    frames(kUnlockFrames);
    back();
    EXPECT_EQ(topScene(), "ResultScene");
    EXPECT_EQ(result->getInputLock(), lockBefore);
    frames(1);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), result);
    // The continue prompt started before the shop opened must still be showing after the return.
    EXPECT_TRUE(result->continueLayer->isVisible());
}

}  // namespace
