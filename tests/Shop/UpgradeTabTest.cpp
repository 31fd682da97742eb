// The upgrade tab: what the selected upgrade shows, one level bought at a time, the price paid
// exactly or one medal short, the top of a ladder, and the value formats.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Data/Data.h"
#include "Front/MedalPopup.h"
#include "Front/PopupLayer.h"
#include "Shop/ItemBuy.h"
#include "Shop/ShopLayer.h"
#include "Shop/ShopScene.h"
#include "Shop/ShopTestEnv.h"
#include "Shop/UpgradeLayer.h"
#include "Stage/StageScene.h"

using engine::Color3B;
using engine::Vec2;

namespace {

// Offsets of the levels and the medals in the save file.
constexpr int kSavedPowLevel = 17;
// A byte offset: savedInt() reads bytes 45 to 48 and answers -1 when the file is shorter than 49.
constexpr int kSavedMedals = 45;

class UpgradeTabTest : public ShopTestEnv {
protected:
    // Goes through the panel of the open map, so openMap() must have been called first.
    UpgradeLayer* tab() const { return panel()->upgradeLayer; }
    // The four upgrade buttons stand 170 points apart: x is 225 for power (0), 395 for health (1),
    // 565 for regeneration time (2) and 735 for regeneration count (3).
    static Vec2 buttonPoint(int upgrade) { return {225.0f + 170.0f * static_cast<float>(upgrade), 430.0f}; }
    // The separate button that buys whichever upgrade is selected.
    static constexpr Vec2 kUpgradeButton{792.0f, 160.0f};

};

TEST_F(UpgradeTabTest, OneLevelBelowTheTopShowsBothValuesAndTheLastPrice) {
    Data::getInstance()->powLevel = 9;  // the packaged ladder has 10 levels
    // Exactly the price of the last level. Both this and the level are set before the map opens,
    // because the panel fills its labels from them on opening.
    setWallet(900);
    openMap();
    EXPECT_EQ(tab()->titleLabel->getString(), "캐릭터 파워");
    // Below the top the label joins the present value and the next one. At the top, further down,
    // only 186 is left.
    EXPECT_EQ(tab()->valueLabel->getString(), "164▶186");
    EXPECT_EQ(tab()->cost, 900);
    EXPECT_EQ(tab()->costLabel->getString(), "900개\n소모");
    EXPECT_TRUE(tab()->costIcon->isVisible());
    // The description sits at x 325 beside the cost icon and moves to 395 once the icon is gone.
    EXPECT_EQ(tab()->descLabel->getPosition(), Vec2(325.0f, 170.0f));
    EXPECT_EQ(tab()->upgradeButton->getColor(), Color3B::white()) << "exactly the price can be paid";
    EXPECT_EQ(tab()->powerLevelLabel->getString(), "Lv.9");

    // The selected button buys; the selection stays on it.
    tap(buttonPoint(0));
    // The first sound is the click of the selection button, the second is the purchase going
    // through.
    EXPECT_EQ(playedEffects(), (std::vector<std::string>{"snd/btn_ok.ogg", "snd/regenball_hit.ogg"}));
    const Data* data = Data::getInstance();
    EXPECT_EQ(data->medals, 0);
    EXPECT_EQ(data->powLevel, 10);
    // Read from the file, not from Data: the purchase has to save the new count and level without
    // waiting for the panel to close.
    EXPECT_EQ(savedInt(kSavedMedals), 0);
    EXPECT_EQ(savedInt(kSavedPowLevel), 10);
    EXPECT_EQ(panel()->medalLabel->getString(), "0") << "the panel's count follows at once";
    EXPECT_EQ(tab()->powerLevelLabel->getString(), "Lv.10");
    EXPECT_EQ(tab()->isMax, 1);
    EXPECT_EQ(tab()->valueLabel->getString(), "186");
    EXPECT_FALSE(tab()->costIcon->isVisible());
    EXPECT_EQ(tab()->costLabel->getString(), "");
    EXPECT_EQ(tab()->descLabel->getPosition(), Vec2(395.0f, 170.0f));
    // Nine frames are 0.15 s, when the flash is well visible. After 29 frames in all, just under
    // half a second, it has faded out completely.
    frames(9);
    EXPECT_GT(tab()->flashFrame->getOpacity(), 100) << "the frame flashes over the bought upgrade";
    frames(20);
    EXPECT_EQ(tab()->flashFrame->getOpacity(), 0);

    // At the top nothing more is sold, with or without medals.
    Data::getInstance()->medals = 5000;
    // Two taps but one sound: the upgrade button is silent, and the selection button clicks even
    // though there is nothing left to buy.
    tap(kUpgradeButton);
    tap(buttonPoint(0));
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"snd/btn_ok.ogg"});
    EXPECT_EQ(data->powLevel, 10);
    EXPECT_EQ(data->medals, 5000);
}

TEST_F(UpgradeTabTest, OneMedalShortDimsTheButtonAndOffersMedalsWithoutCharging) {
    Data::getInstance()->powLevel = 9;
    // The price is 900, so this is the largest wallet that cannot pay it.
    setWallet(899);
    openMap();
    PopupLayer* popups = map_->popupLayer;
    EXPECT_EQ(tab()->upgradeButton->getColor(), (Color3B{130, 130, 130}));

    // The dimmed button still takes the tap; it leads to the offer of medals and not to a
    // purchase.
    tap(kUpgradeButton);
    EXPECT_EQ(playedEffects(), std::vector<std::string>{}) << "the upgrade button itself makes no click";
    EXPECT_TRUE(popups->medalPopup->isVisible());
    EXPECT_FALSE(panel()->isKeypadEnabled()) << "the popup has the back key until it closes";
    EXPECT_EQ(Data::getInstance()->medals, 899);
    EXPECT_EQ(Data::getInstance()->powLevel, 9);
    // The panel stays open under the popup, so that declining returns to the same page.
    EXPECT_TRUE(panel()->isOpen);

    // Declined, the panel has its back key again.
    popups->medalPopup->no();
    EXPECT_TRUE(panel()->isKeypadEnabled());
    EXPECT_EQ(topScene(), "StageScene");
}

TEST_F(UpgradeTabTest, AcceptingTheMedalOfferOpensTheMedalPageOverTheMap) {
    // With no medals the first tap on the upgrade button is sure to bring up the offer, without
    // the test knowing the price.
    setWallet(0);
    openMap();
    tap(kUpgradeButton);
    playedEffects();
    map_->popupLayer->medalPopup->yes();
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"snd/change_scene.ogg"});
    EXPECT_TRUE(panel()->isKeypadEnabled());
    EXPECT_EQ(topScene(), "ShopScene");
    // The shop is over the map, yet it carries no origin. It was opened from the popup without
    // locking the map, so closing it has nothing to release.
    EXPECT_EQ(shop()->origin, ShopScene::kNoOrigin);
    EXPECT_EQ(dialog()->kind, ItemBuy::kMedalKind);
    ASSERT_NE(shop()->capture, nullptr);
    EXPECT_EQ(shop()->capture->getColor(), (Color3B{90, 90, 90}));
    frames(kUnlockFrames);
    back();
    EXPECT_EQ(topScene(), "StageScene");
    frames(1);
    // These two checks need the frame above, which makes the map the running scene again.
    EXPECT_TRUE(panel()->isTouchEnabled()) << "the map was never locked for this";
    EXPECT_TRUE(panel()->upgradeLayer->isTouchEnabled());
}

TEST_F(UpgradeTabTest, TheFirstTouchSelectsAnUpgradeAndTheSecondBuysIt) {
    setWallet(10000);
    openMap();
    const Data* data = Data::getInstance();
    // Read from the store, so the test holds for whatever level a fresh save starts at. All later
    // levels are counted from here.
    const int before = data->hpLevel;
    tap(buttonPoint(1));
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"snd/btn_ok.ogg"});
    EXPECT_EQ(tab()->selected, 1);
    // Selecting only moves the frame and changes the texts; the level and the medals checked below
    // must stay as they were.
    EXPECT_EQ(tab()->selectFrame->getPosition(), buttonPoint(1));
    EXPECT_EQ(tab()->titleLabel->getString(), "캐릭터 체력");
    EXPECT_EQ(data->hpLevel, before);
    EXPECT_EQ(data->medals, 10000);

    // Taken before the purchase, because afterwards the tab shows the cost of the following level.
    const int price = tab()->cost;
    tap(buttonPoint(1));
    EXPECT_EQ(data->hpLevel, before + 1);
    EXPECT_EQ(data->medals, 10000 - price);
    EXPECT_EQ(tab()->hpLevelLabel->getString(), "Lv." + std::to_string(before + 1));
    // The upgrade button buys the selected one too, without a click of its own.
    playedEffects();
    tap(kUpgradeButton);
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"snd/regenball_hit.ogg"});
    EXPECT_EQ(data->hpLevel, before + 2);
}

// The flash belongs to the upgrade just bought: selecting another one in the middle of it ends it
// there, rather than moving it to the new button.
TEST_F(UpgradeTabTest, SelectingAnotherUpgradeDuringTheFlashEndsIt) {
    setWallet(10000);
    openMap();
    const int level = Data::getInstance()->powLevel;
    tap(buttonPoint(0));  // already selected: buys
    // Without a purchase there is no flash, and the rest of the test would pass while checking
    // nothing.
    ASSERT_EQ(Data::getInstance()->powLevel, level + 1);
    // Three frames in, the flash is still running; an undisturbed one is visible at frame 9 and
    // gone by frame 29.
    frames(3);
    ASSERT_GT(tab()->flashFrame->getOpacity(), 0) << "the flash is on";
    tap(buttonPoint(2));
    EXPECT_EQ(tab()->selected, 2);
    // The frame moves to the new button at once, so an opacity above zero would show up there as a
    // flash for an upgrade nobody bought.
    EXPECT_EQ(tab()->flashFrame->getPosition(), buttonPoint(2));
    // Thirty frames cover the whole length of a flash. Looking at each one also catches a fade
    // that went on and brought the opacity back.
    for (int frame = 0; frame < 30; ++frame) {
        frames(1);
        ASSERT_EQ(static_cast<int>(tab()->flashFrame->getOpacity()), 0) << frame << " frames after selecting";
    }
    // The next purchase flashes over its own button.
    tap(buttonPoint(2));
    // Upgrade 2 was selected by the earlier tap, so the tap above was its second and bought a
    // level.
    frames(9);
    EXPECT_GT(tab()->flashFrame->getOpacity(), 100);
    EXPECT_EQ(tab()->flashFrame->getPosition(), buttonPoint(2));
}

TEST_F(UpgradeTabTest, EachUpgradeShowsItsValuesInItsOwnFormat) {
    // Short ladders written over the packaged ones, so the expected texts depend on the numbers in
    // this test.
    writeResource("dat/upgrade_regen_time.dat",
                  R"([{"REGENTIME_LV": 1, "REGENTIME": 3.0, "NEED_MEDAL": 0},
                      {"REGENTIME_LV": 2, "REGENTIME": 2.5, "NEED_MEDAL": 40}])");
    writeResource("dat/upgrade_regen_cnt.dat",
                  R"([{"REGENCNT_LV": 1, "REGENCNT": 3, "NEED_MEDAL": 0},
                      {"REGENCNT_LV": 2, "REGENCNT": 4, "NEED_MEDAL": 55}])");
    writeResource("dat/upgrade_hp.dat", R"([{"HP_LV": 1, "HP": 120, "NEED_MEDAL": 0}])");
    // The stores have to be built again to read the tables just written. It comes before Data is
    // fetched, so the levels below are set on the new store.
    rebuildStores();
    Data* data = Data::getInstance();
    data->hpLevel = data->regenTimeLevel = data->regenCntLevel = 1;
    setWallet(1000);
    openMap();

    struct Case {
        int upgrade;
        const char* value;
        bool top;
    };
    // Power (0) is selected when the panel opens and is left out: every tap in the loop is then a
    // first tap, which selects and buys nothing.
    const Case cases[] = {
        {2, "3.0초▶2.5초", false},
        {3, "3개▶4개", false},
        {1, "120", true},  // a ladder of one level starts at its top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        tap(buttonPoint(c.upgrade));
        EXPECT_EQ(tab()->valueLabel->getString(), c.value);
        EXPECT_EQ(tab()->isMax, c.top ? 1 : 0);
    }
    tap(buttonPoint(2));
    // The loop ended on upgrade 1, so the first of these taps selects upgrade 2 again and the
    // second buys its level 2.
    tap(buttonPoint(2));
    // Level 2 is the top of this ladder, so the arrow and the second value disappear.
    EXPECT_EQ(tab()->valueLabel->getString(), "2.5초");
    // 1000 less the one price of 40. It also shows that the taps in the loop cost nothing.
    EXPECT_EQ(data->medals, 960);
}

}  // namespace
