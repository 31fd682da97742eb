// The shop in each language, with the largest counts the game holds: every upgrade below and at the
// top of its ladder, every item and medal pack on its tab, and the purchase dialog of every kind;
// each text stays on its board or button, and the English shop shows no Korean.
#include <gtest/gtest.h>

#include <string>

#include "Common/TextFit.h"
#include "Common/TextTable.h"
#include "Data/Data.h"
#include "Shop/ItemBuy.h"
#include "Shop/ItemLayer.h"
#include "Shop/MedalLayer.h"
#include "Shop/ShopLayer.h"
#include "Shop/ShopScene.h"
#include "Shop/ShopTestEnv.h"
#include "Shop/UpgradeLayer.h"
#include "Stage/StageScene.h"
#include "engine/Director.h"

namespace {

class ShopTextFitTest : public ShopTestEnv, public testing::WithParamInterface<Language> {
protected:
    void SetUp() override {
        ShopTestEnv::SetUp();
        TextTable::getInstance().setLanguage(GetParam());
        // The widest numbers: the caps of the progress store.
        setWallet(99999999, 9999, 999, 999, 999);
    }
    void TearDown() override {
        TextTable::getInstance().setLanguage(Language::Korean);
        ShopTestEnv::TearDown();
    }
    static void setLevels(int level) {
        Data* data = Data::getInstance();
        data->powLevel = data->hpLevel = data->regenTimeLevel = data->regenCntLevel = level;
    }
};

TEST_P(ShopTextFitTest, EveryTabOfThePanel) {
    for (const int level : {1, 999}) {  // a level with a next step, and one past the top of every ladder
        setLevels(level);
        openMap();
        ShopLayer* shop = panel();
        for (int i = 0; i < UpgradeLayer::kUpgradeCount; ++i) {
            shop->upgradeLayer->selected = i;
            shop->upgradeLayer->refresh();
            expectTextsFit(map_, "upgrade " + std::to_string(i) + " at level " + std::to_string(level));
        }
    }
    ShopLayer* shop = panel();
    shop->changeTab(1);
    frames(1);
    for (int i = 0; i < ItemLayer::kItemCount; ++i) {
        shop->itemLayer->selected = i;
        shop->itemLayer->refresh();
        expectTextsFit(map_, "item " + std::to_string(i));
    }
    shop->changeTab(2);
    frames(1);
    for (int i = 0; i < MedalLayer::kPackCount; ++i) {
        shop->medalLayer->selected = i;
        shop->medalLayer->refresh();
        expectTextsFit(map_, "medal pack " + std::to_string(i));
    }
}

TEST_P(ShopTextFitTest, ThePurchaseDialogOfEveryKind) {
    for (int kind = 0; kind < ItemBuy::kKindCount; ++kind) {
        openDialogFromMap(kind);
        frames(30);  // its opening animation
        expectTextsFit(engine::Director::getInstance()->getRunningScene(), "purchase dialog " + std::to_string(kind));
        dialog()->close();
        frames(30);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ShopTextFitTest, testing::Values(Language::Korean, Language::English),
                         [](const auto& info) { return std::string(TextTable::codeOf(info.param)); });

}  // namespace
