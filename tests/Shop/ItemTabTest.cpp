// The item tab: owned counts and their units, selection, and the shop scene it opens over the
// map for the selected item, whose purchases show on the tab when the map comes back.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Data/Data.h"
#include "Shop/ItemBuy.h"
#include "Shop/ItemLayer.h"
#include "Shop/ShopLayer.h"
#include "Shop/ShopScene.h"
#include "Shop/ShopTestEnv.h"
#include "Stage/StageScene.h"
#include "engine/Director.h"
#include "engine/Label.h"

using engine::Vec2;

namespace {

// The tests work on the panel over a map from openMap(): openItemTab() brings the item tab up,
// touches select or open an item, and the checks read labels, recorded sounds and the shared Data.
// playedEffects() hands over the sounds recorded so far and empties the record, so a bare call
// throws away what the setup caused.
class ItemTabTest : public ShopTestEnv {
protected:
    ItemLayer* tab() const { return panel()->itemLayer; }
    // Buttons stand 170 points apart: item 0 at x 225, item 3 at 225 + 3 * 170 = 735. The
    // selection frame is expected at the same points.
    static Vec2 buttonPoint(int item) { return {225.0f + 170.0f * static_cast<float>(item), 430.0f}; }
    static constexpr Vec2 kBuyButton{792.0f, 160.0f};

    void openItemTab() {
        openMap();
        tap({455.0f, 597.0f});
        playedEffects();
    }
};

TEST_F(ItemTabTest, CountsUseTheirUnitsAndTheSelectedItemShowsItsTexts) {
    setWallet(0, 12, 3, 4, 2);
    openItemTab();
    EXPECT_EQ(tab()->ballCountLabel->getString(), "12개");
    EXPECT_EQ(tab()->antiHurdleCountLabel->getString(), "3개");
    EXPECT_EQ(tab()->manCountLabel->getString(), "4명");
    EXPECT_EQ(tab()->fullPowerCountLabel->getString(), "2개");

    struct Case {
        int item;
        const char* title;
        const char* owned;
        const char* desc;
    };
    // Item 0 comes last because the tab opens with it selected; touched first, it would open the
    // shop scene instead of only being selected.
    const Case cases[] = {
        {2, "일반 캐릭터", "4명 보유", "빨간 민무늬 목도리를 하고 있는 일반 캐릭터입니다."},
        {1, "장애물 면역", "3개 보유", "장애물의 영향을 받지 않게 해주는 수호부입니다."},
        {3, "풀 게이지", "2개 보유", "항상 풀 게이지여서 딜레이 없이 공격할 수 있습니다."},
        {0, "티슈볼", "12개 보유", "상대방을 공격할 수 있는 티슈볼입니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        tap(buttonPoint(c.item));
        EXPECT_EQ(playedEffects(), std::vector<std::string>{"snd/btn_ok.ogg"});
        EXPECT_EQ(topScene(), "StageScene") << "the first touch only selects";
        EXPECT_EQ(tab()->selected, c.item);
        EXPECT_EQ(tab()->selectFrame->getPosition(), buttonPoint(c.item));
        EXPECT_EQ(tab()->titleLabel->getString(), c.title);
        EXPECT_EQ(tab()->ownedLabel->getString(), c.owned);
        EXPECT_EQ(tab()->descLabel->getString(), c.desc);
    }
}

TEST_F(ItemTabTest, TouchingTheSelectedItemOpensTheShopSceneForIt) {
    openItemTab();
    tap(buttonPoint(2));
    tap(buttonPoint(2));
    // Both touches click, the selecting one and the opening one; the scene change sounds after
    // them.
    EXPECT_EQ(playedEffects(), (std::vector<std::string>{"snd/btn_ok.ogg", "snd/btn_ok.ogg", "snd/change_scene.ogg"}));
    EXPECT_EQ(topScene(), "ShopScene");
    EXPECT_EQ(shop()->origin, ShopScene::kStageMap);
    EXPECT_EQ(dialog()->kind, 2);
    EXPECT_TRUE(map_->getInputLock());
}

TEST_F(ItemTabTest, TheBuyButtonOpensTheSelectedItemWhateverThePlayerCanPay) {
    setWallet(0);
    openItemTab();
    tap(buttonPoint(3));
    // Drops the click of the selection, so the next check sees the buy button's sounds alone.
    playedEffects();
    tap(kBuyButton);
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"snd/change_scene.ogg"}) << "no click of its own";
    EXPECT_EQ(topScene(), "ShopScene");
    EXPECT_EQ(dialog()->kind, 3);
}

TEST_F(ItemTabTest, BallsBoughtInTheShopSceneShowOnTheTabWhenTheMapComesBack) {
    setWallet(100, 10);
    openItemTab();
    // One touch is enough here, since item 0 is already selected when the tab opens.
    tap(buttonPoint(0));
    ASSERT_EQ(topScene(), "ShopScene");
    frames(kUnlockFrames);
    tap({650.0f, 500.0f});  // 30 balls for 30 medals
    // The wallet began with 100 medals and 10 balls: 10 + 30 = 40 balls, 100 - 30 = 70 medals.
    EXPECT_EQ(Data::getInstance()->ballCount, 40);
    EXPECT_EQ(Data::getInstance()->medals, 70);
    back();
    frames(1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), map_);
    EXPECT_EQ(tab()->ballCountLabel->getString(), "40개");
    EXPECT_EQ(tab()->ownedLabel->getString(), "40개 보유");
    EXPECT_EQ(panel()->medalLabel->getString(), "70");
}

}  // namespace
