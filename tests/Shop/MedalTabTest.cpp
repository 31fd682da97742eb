// The medal tab: the five packs, selection, the store purchase it starts, and the credit that
// refreshes the panel's medal count a tenth of a second after the host reports it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Data/DB.h"
#include "Data/Data.h"
#include "Shop/MedalLayer.h"
#include "Shop/ShopLayer.h"
#include "Shop/ShopTestEnv.h"
#include "Stage/StageScene.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

using engine::Vec2;

namespace {

// The tests open the shop panel on its medal tab and read two logs: the effects played and the
// purchases asked of the host. Reading a log empties it, so an expected list holds just what
// happened since the last read. The host's answer is played by calling purchaseResult on Data
// directly.
class MedalTabTest : public ShopTestEnv {
protected:
    MedalLayer* tab() const { return panel()->medalLayer; }
    static Vec2 packPoint(int pack) { return {160.0f + 160.0f * static_cast<float>(pack), 430.0f}; }
    static constexpr Vec2 kBuyButton{792.0f, 160.0f};

    // Opening the map and switching the tab make sounds of their own, so both logs are read and
    // dropped here and a test starts with empty ones.
    void openMedalTab() {
        openMap();
        tap({747.0f, 597.0f});
        playedEffects();
        purchases();
    }
    // Pack numbers double as item numbers: pack 3 is sold as the item under key 3.
    static long long productOf(int itemNo) { return DB::getInstance()->items.at(itemNo)->productId; }
};

// A first touch on another pack moves the selection and asks for nothing; a touch on the pack
// already selected buys it. Pack 0 is selected when the tab opens, hence the title for 100 medals
// before any touch.
TEST_F(MedalTabTest, PacksShowTheirMedalsAndTheFirstTouchSelects) {
    openMedalTab();
    for (int pack = 0; pack < MedalLayer::kPackCount; ++pack) {
        EXPECT_EQ(tab()->packCountLabels[pack]->getString(), std::to_string(DB::getInstance()->buyMedal[pack]->NUM));
        // The frame's top edge runs through the number's plate; the number stays readable over it.
        EXPECT_GT(tab()->packCountLabels[pack]->getZOrder(), tab()->selectFrame->getZOrder());
    }
    EXPECT_EQ(tab()->titleLabel->getString(), "훈장 100개 묶음");
    EXPECT_EQ(tab()->descLabel->getString(),
              "몽글랜드에 기여한 공로를 표창하는 아이템으로 업그레이드 및 아이템 구매에 사용됩니다.");

    tap(packPoint(3));
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"snd/btn_ok.ogg"});
    EXPECT_EQ(tab()->selected, 3);
    EXPECT_EQ(tab()->selectFrame->getPosition(), packPoint(3));
    EXPECT_EQ(tab()->titleLabel->getString(), "훈장 1100개 묶음");
    EXPECT_TRUE(purchases().empty());

    tap(packPoint(3));
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"snd/btn_ok.ogg"});
    EXPECT_EQ(purchases(), (std::vector<std::vector<int64_t>>{{productOf(3), 0}}));
    EXPECT_EQ(Data::getInstance()->purchaseOrigin, PurchaseOrigin::ShopPanel);
    EXPECT_EQ(Data::getInstance()->toDebugJson()["purchaseOrigin"].asInt(), 3) << "the dump's code stays";
}

TEST_F(MedalTabTest, TheBuyButtonBuysTheSelectedPackWithTheMarketsFlag) {
    struct Case {
        int market;
        int touchedPack;  // -1: none touched before the buy button
        int flag;
    };
    // Of these markets only 3 sends flag 1. The touched packs are 4 and 2, not 0: pack 0 is
    // selected from the start, so touching it would already buy and add a second request to the
    // list.
    const Case cases[] = {{0, -1, 0}, {3, -1, 1}, {3, 4, 1}, {4, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "market " << c.market << ", pack " << c.touchedPack);
        setMarketCode(c.market);
        openMedalTab();
        if (c.touchedPack >= 0) tap(packPoint(c.touchedPack));
        // The pack touch has its own sound, which would otherwise be counted with the button's.
        playedEffects();
        tap(kBuyButton);
        EXPECT_EQ(playedEffects(), std::vector<std::string>{"snd/btn_ok.ogg"});
        const int pack = c.touchedPack < 0 ? 0 : c.touchedPack;
        EXPECT_EQ(purchases(), (std::vector<std::vector<int64_t>>{{productOf(pack), c.flag}}));
    }
}

TEST_F(MedalTabTest, ADeliveredPackRefreshesThePanelATenthOfASecondLater) {
    setWallet(40);
    openMedalTab();
    tap(packPoint(1));
    tap(packPoint(1));
    // The product is the first number of the request, so the delivery below answers exactly what
    // was asked.
    const long long product = purchases().at(0).at(0);

    // The second argument multiplies the pack: 40 + 2 * 300 = 640. The total and its saved copy
    // change at once, the label only later.
    Data::getInstance()->purchaseResult(product, 2);
    EXPECT_EQ(Data::getInstance()->medals, 640);
    EXPECT_EQ(savedInt(45), 640);
    // The refresh falls due between the fifth frame and the eighth, so the label is read once on
    // each side of it.
    frames(5);
    EXPECT_EQ(panel()->medalLabel->getString(), "40");
    frames(3);
    EXPECT_EQ(panel()->medalLabel->getString(), "640");
    EXPECT_EQ(panel()->currentTab, 2);
    EXPECT_EQ(tab()->selected, 1) << "the tab itself stays as it was";
    EXPECT_EQ(tab()->titleLabel->getString(), "훈장 300개 묶음");
}

TEST_F(MedalTabTest, ADeliveryAfterThePlayerLeftTheMapRefreshesNothing) {
    setWallet(0);
    openMedalTab();
    // This is pack 0, selected from the start, so a single touch buys it.
    tap({160.0f, 430.0f});
    const long long product = purchases().at(0).at(0);
    // The reference keeps the map scene alive once the director has replaced it; panel() still
    // reads its label at the end.
    const engine::RefPtr<StageScene> kept(map_);  // looked at after it has left
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    frames(1);
    Data::getInstance()->purchaseResult(product, 1);
    // Ten frames outlast the refresh delay, so a label still at 0 means that no refresh came.
    frames(10);
    EXPECT_EQ(Data::getInstance()->medals, 100) << "the medals still arrive";
    EXPECT_EQ(panel()->medalLabel->getString(), "0");
}

}  // namespace
