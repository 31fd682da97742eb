/*
 * Lays out four item buttons with the number owned of each, keeps track of which one is selected
 * and passes a wish to buy on to the stage map. The first tap on a button selects it, and
 * refresh() then rewrites the frame, counts and texts; a tap on the selected button, or on the buy
 * button, goes to buy(), which climbs through the panel to the StageScene. `selected` is the state
 * they share. Counts are read again from ItemBuy at every refresh, so nothing here has to be told
 * of a sale.
 */
#include "Shop/ItemLayer.h"

#include "Common/CommonUtil.h"
#include "Data/Data.h"
#include "Shop/ItemBuy.h"
#include "Shop/ShopLayer.h"
#include "Stage/StageScene.h"
#include "engine/Log.h"

using namespace engine;

namespace {

constexpr const char* kButtons[ItemLayer::kItemCount] = {"img/ball_amount_button.png", "img/defence_button.png",
                                                         "img/pc_amount_button_01.png", "img/full_pow_button.png"};
constexpr float kButtonX0 = 225.0f;
constexpr float kButtonStep = 170.0f;
constexpr float kButtonY = 430.0f;
constexpr float kCountLabelY = 348.0f;
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Color3B kOwnedColour{255, 210, 70};
constexpr Color3B kDescColour{240, 240, 240};

// The buttons stand 170 apart: item 0 at x 225, item 3 at 225 + 3 * 170 = 735.
Vec2 buttonPosition(int item) { return {kButtonX0 + kButtonStep * static_cast<float>(item), kButtonY}; }

}  // namespace

ItemLayer::ItemLayer() {
    for (int i = 0; i < kItemCount; ++i) {
        Sprite* sprite = ShopLayer::addSprite(this, kButtons[i], kCentre, buttonPosition(i), 0);
        Label* label = ShopLayer::addLabel(this, 20.0f, kCentre, {buttonPosition(i).x, kCountLabelY}, 0);
        // button() and countLabel() list these members by position, so the kind constants have to
        // run in the same order: ball, anti-hurdle, man, full power.
        switch (i) {
            case ItemBuy::kBallKind: ballButton = sprite; ballCountLabel = label; break;
            case ItemBuy::kAntiHurdleKind: antiHurdleButton = sprite; antiHurdleCountLabel = label; break;
            case ItemBuy::kManKind: manButton = sprite; manCountLabel = label; break;
            default: fullPowerButton = sprite; fullPowerCountLabel = label; break;
        }
    }
    selectFrame = ShopLayer::addSprite(this, "img/button_vitalization_01.png", kCentre, buttonPosition(0), 1);
    buyButton = ShopLayer::addSprite(this, "img/buy_button.png", kCentre, {792.0f, 160.0f}, 2);
    titleLabel = ShopLayer::addLabel(this, 43.0f, {0.0f, 0.5f}, {140.0f, 245.0f}, 0);
    ownedLabel = ShopLayer::addLabel(this, 37.0f, {1.0f, 0.5f}, {655.0f, 245.0f}, 0, kOwnedColour);
    descLabel = ShopLayer::addBoxLabel(this, 20.0f, 380.0f, kCentre, {395.0f, 170.0f}, 0, kDescColour);

    setTouchPriority(0);
    setSwallowsTouches(false);
    // Comes last because refresh() uses the frame and every label made above without testing for
    // null.
    refresh();
}

// Back from the shop scene the counts show what was bought.
void ItemLayer::onEnter() {
    Layer::onEnter();
    refresh();
}

// There is no range check: `item` must be 0 to 3, which the loops over kItemCount ensure.
Sprite* ItemLayer::button(int item) const {
    const std::array<Sprite*, kItemCount> buttons = {ballButton, antiHurdleButton, manButton, fullPowerButton};
    return buttons[item];
}

Label* ItemLayer::countLabel(int item) const {
    const std::array<Label*, kItemCount> labels = {ballCountLabel, antiHurdleCountLabel, manCountLabel,
                                                   fullPowerCountLabel};
    return labels[item];
}

ShopLayer* ItemLayer::panel() const { return dynamic_cast<ShopLayer*>(getParent()); }

void ItemLayer::refresh() {
    selectFrame->setPosition(buttonPosition(selected));
    for (int i = 0; i < kItemCount; ++i) {
        countLabel(i)->setString(ItemBuy::countText(i, ItemBuy::ownedCount(i)));
    }
    // The counts are up to date by now; a selection out of range leaves the title and description
    // as they were.
    if (selected < 0 || selected >= kItemCount) return;
    titleLabel->setString(ItemBuy::kindName(selected));
    ownedLabel->setString(ItemBuy::ownedText(selected));
    descLabel->setString(ItemBuy::kindDescription(selected));
}

bool ItemLayer::touchBegan(Touch* touch) {
    const ShopLayer* shop = panel();
    // The panel slides by changing its own position, so that offset is taken off before comparing
    // with the buttons. With the panel at y 100, a touch at y 530 becomes 430, the buttons'
    // height.
    const Vec2 point = touch->getLocation() - (shop ? shop->getPosition() : Vec2{});
    for (int i = 0; i < kItemCount; ++i) {
        if (!CommonUtil::isTouchInside(button(i), point)) continue;
        Data::getInstance()->playEffect("snd/btn_ok.ogg");
        if (i == selected) {
            buy();
        } else {
            selected = i;
            refresh();
        }
        return true;
    }
    if (CommonUtil::isTouchInside(buyButton, point)) buy();
    return true;
}

void ItemLayer::buy() {
    const ShopLayer* shop = panel();
    auto* scene = shop ? dynamic_cast<StageScene*>(shop->getParent()) : nullptr;
    // Buying needs the chain of item tab, ShopLayer and StageScene; if a link is missing, the
    // request is logged and dropped.
    if (!scene) {
        log("shop: the item tab is not on a stage map; item %d not offered", selected);
        return;
    }
    scene->runShop(selected);
}
