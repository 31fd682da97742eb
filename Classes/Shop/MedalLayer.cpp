/*
 * Shows five medal packs and starts a store purchase for the selected one. The amounts come from
 * the buyMedal table but the product ids from the items table at the same index, so the two have
 * to list the packs in the same order. purchase() first tells Data where the purchase began and
 * how to find the panel to refresh, then startStorePurchase() hands the product id to the
 * Application. No medals are credited here.
 */
#include "Shop/MedalLayer.h"

#include "App/Application.h"
#include "Common/CommonUtil.h"
#include "Common/TextTable.h"
#include "Data/DB.h"
#include "Data/Data.h"
#include "Shop/ShopLayer.h"
#include "Stage/StageScene.h"
#include "engine/Director.h"
#include "engine/Log.h"

using namespace engine;

namespace {

constexpr float kPackX0 = 160.0f;
constexpr float kPackStep = 160.0f;
constexpr float kPackY = 430.0f;
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Color3B kDescColour{240, 240, 240};
constexpr int kFlaggedMarket = 3;

// Pack 0 is at x 160 and pack 4 at 160 + 4 * 160 = 800.
Vec2 packPosition(int pack) { return {kPackX0 + kPackStep * static_cast<float>(pack), kPackY}; }

// NUM of a medal pack, or 0 when the table is short of it.
int packMedals(int pack) {
    const auto& packs = DB::getInstance()->buyMedal;
    if (pack < 0 || static_cast<std::size_t>(pack) >= packs.size()) return 0;
    return packs[static_cast<std::size_t>(pack)]->NUM;
}

// The panel of the running stage map, for the credit's refresh.
PurchaseRefresh runningPanel() {
    // The scene is looked up when the finder is called, not when the purchase starts, so a map
    // built in between is the one refreshed. With no stage map running the result is empty. The
    // lambda holds a bare pointer and is good only while that panel lives.
    auto* scene = dynamic_cast<StageScene*>(Director::getInstance()->getRunningScene());
    if (!scene || !scene->shopLayer) return {};
    ShopLayer* panel = scene->shopLayer;
    return {panel, [panel] { panel->refresh(); }};
}

}  // namespace

MedalLayer::MedalLayer() {
    if (DB::getInstance()->buyMedal.size() < static_cast<std::size_t>(kPackCount)) {
        log("shop: the medal pack table has %zu records of %d; the missing packs show 0",
            DB::getInstance()->buyMedal.size(), kPackCount);
    }
    for (int i = 0; i < kPackCount; ++i) {
        packButtons[i] = ShopLayer::addSprite(this, "img/medal_button.png", kCentre, packPosition(i), 0);
        // The picture is cut into 40 by 58 glyphs starting at '0', so the text is bare digits; at
        // scale 0.6 each digit is 24 wide.
        LabelAtlas* count = LabelAtlas::create(ShopLayer::format("%d", packMedals(i)), "img/number_02.png", 40, 58, '0');
        count->setAnchorPoint({0.0f, 0.5f});
        count->setPosition(112.0f + kPackStep * static_cast<float>(i), 491.0f);
        count->setScale(0.6f);
        // Above the selection frame, whose top edge runs through the number's plate.
        addChild(count, 2);
        packCountLabels[i] = count;
    }
    selectFrame = ShopLayer::addSprite(this, "img/button_vitalization_01.png", kCentre, packPosition(0), 1);
    buyButton = ShopLayer::addSprite(this, "img/buy_button.png", kCentre, {792.0f, 160.0f}, 2);
    titleLabel = ShopLayer::addLabel(this, 43.0f, {0.0f, 0.5f}, {140.0f, 245.0f}, 0);
    descLabel = ShopLayer::addBoxLabel(this, 20.0f, 380.0f, kCentre, {395.0f, 170.0f}, 0, kDescColour);

    setTouchPriority(0);
    setSwallowsTouches(false);
    refresh();
}

void MedalLayer::refresh() {
    selectFrame->setPosition(packPosition(selected));
    titleLabel->setString(TextTable::formatted("shop.medalPackTitle", packMedals(selected)));
    descLabel->setString(TextTable::get("shop.medalDescription"));
}

bool MedalLayer::touchBegan(Touch* touch) {
    const auto* panel = dynamic_cast<const ShopLayer*>(getParent());
    // Takes the panel's slide offset off the screen point, as the packs are placed in panel
    // coordinates.
    const Vec2 point = touch->getLocation() - (panel ? panel->getPosition() : Vec2{});
    for (int i = 0; i < kPackCount; ++i) {
        if (!CommonUtil::isTouchInside(packButtons[i], point)) continue;
        Data::getInstance()->playEffect("snd/btn_ok.ogg");
        // A second tap on the same pack buys it, just as the buy button does.
        if (i == selected) {
            purchase();
        } else {
            selected = i;
            refresh();
        }
        return true;
    }
    if (CommonUtil::isTouchInside(buyButton, point)) {
        Data::getInstance()->playEffect("snd/btn_ok.ogg");
        purchase();
    }
    return true;
}

void MedalLayer::purchase() {
    Data* data = Data::getInstance();
    // Origin and finder are set before the store is asked, so they are in place whenever its
    // answer comes.
    data->purchaseOrigin = PurchaseOrigin::ShopPanel;
    data->setPurchaseRefreshFinder(PurchaseOrigin::ShopPanel, runningPanel);
    startStorePurchase(selected);
}

// Static, so it needs no medal tab to exist. `itemNo` is an index into the items table; a bad
// index or a missing Application is logged and ends the call before the store is reached.
void MedalLayer::startStorePurchase(int itemNo) {
    const auto& items = DB::getInstance()->items;
    if (itemNo < 0 || static_cast<std::size_t>(itemNo) >= items.size()) {
        log("shop: the store has no item %d; nothing bought", itemNo);
        return;
    }
    Application* app = Application::getInstance();
    if (!app) {
        log("shop: no application to reach the store; item %d not bought", itemNo);
        return;
    }
    const long long productId = items[static_cast<std::size_t>(itemNo)]->productId;
    // Only market code 3 gets the call with the extra `true`; the product id is the same either
    // way.
    if (app->getMarketCode() == kFlaggedMarket) {
        app->itemBuy(productId, true);
    } else {
        app->itemBuy(productId);
    }
}
