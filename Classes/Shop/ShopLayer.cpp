/*
 * Runs the sliding board with its tab pictures, medal count and three tab layers, of which
 * changeTab() leaves one visible and touchable. targetAt() sorts a screen point into tab, handle,
 * beside or none, and both touchBegan() and takesTouchAt() go by it, so what the panel claims is
 * what it acts on. inAni() and outAni() slide the board, flip isOpen and switch the map's touch
 * the opposite way. The static helpers at the end build the sprites and labels for the tabs too.
 */
#include "Shop/ShopLayer.h"

#include <cstdarg>
#include <cstdio>

#include "Common/CommonUtil.h"
#include "Data/Data.h"
#include "Shop/ItemLayer.h"
#include "Shop/MedalLayer.h"
#include "Shop/UpgradeLayer.h"
#include "Stage/MapLayer.h"
#include "Stage/StageScene.h"
#include "engine/Action.h"

using namespace engine;

namespace {

constexpr const char* kTabImages[ShopLayer::kTabCount] = {"img/upgrade_tab.png", "img/item_tab.png",
                                                          "img/medal_tap.png"};
constexpr Vec2 kTabPositions[ShopLayer::kTabCount] = {{174.0f, 637.0f}, {455.0f, 637.0f}, {747.0f, 637.0f}};
constexpr Vec2 kTopCentre{0.5f, 1.0f};
constexpr Vec2 kCentre{0.5f, 0.5f};

}  // namespace

ShopLayer::ShopLayer() {
    setPosition(kOpenPosition);
    isOpen = true;
    // The order matters: changeTab() below uses all three tab layers and, through refresh(), the
    // sprites and the medal label, so both build steps have to come first.
    buildLayout();
    buildTabs();
    setTouchPriority(0);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    changeTab(kUpgradeTab);
}

void ShopLayer::buildLayout() {
    buttonBoard = addSprite(this, "img/button_board.png", kTopCentre, {474.0f, 62.0f}, 0);
    topButton = addSprite(this, "img/top_button.png", kCentre, {473.0f, 32.0f}, 0);
    bottomButton = addSprite(this, "img/bottom_button.png", kCentre, {473.0f, 32.0f}, 0);
    backgroundBoard = addSprite(this, "img/background_board.png", kTopCentre, {480.0f, 630.0f}, 1);
    for (int tab = 0; tab < kTabCount; ++tab) {
        tabSprites[tab] = addSprite(this, kTabImages[tab], kTopCentre, kTabPositions[tab], 2);
    }
    medalIcon = addSprite(this, "img/medal.png", kCentre, {728.0f, 255.0f}, 2);
    medalIcon->setScale(0.6f);
    // Starts empty; refresh() writes the number. The glyphs begin at '0', so it can show plain
    // digits.
    medalLabel = LabelAtlas::create("", "img/medal_num.png", 40, 58, '0');
    medalLabel->setAnchorPoint(kCentre);
    medalLabel->setPosition(818.0f, 255.0f);
    medalLabel->setScale(0.7f);
    addChild(medalLabel, 2);
}

void ShopLayer::buildTabs() {
    upgradeLayer = UpgradeLayer::create();
    addChild(upgradeLayer, 3);
    itemLayer = ItemLayer::create();
    addChild(itemLayer, 3);
    medalLayer = MedalLayer::create();
    addChild(medalLayer, 3);
}

// Medals may have changed while another scene was on top, so the count is read again on return.
void ShopLayer::onEnter() {
    Layer::onEnter();
    refresh();
}

ShopLayer::Target ShopLayer::targetAt(Vec2 screenPoint) const {
    // Sprites are compared in panel coordinates. Closed, the panel sits 565 higher, so a touch at
    // screen y 597 becomes 32, level with the handle's picture.
    const Vec2 point = screenPoint - getPosition();
    for (int tab = 0; tab < kTabCount; ++tab) {
        // Unselected tab pictures are hidden, yet they are still where the tab is touched.
        if (CommonUtil::isTouchInside(tabSprites[tab], point, false)) return {Target::Tab, tab};
    }
    // Tested after the tabs, so a tab wins where the two overlap.
    if (CommonUtil::isTouchInside(buttonBoard, point)) return {Target::Handle, -1};
    // A point on the open board itself falls through to None, leaving it to the tab layer shown
    // there. While closed, nothing counts as beside.
    if (isOpen && !CommonUtil::isTouchInside(backgroundBoard, point)) return {Target::Beside, -1};
    return {Target::None, -1};
}

// A hidden or touch-disabled panel claims nothing, so the map may use the touch.
bool ShopLayer::takesTouchAt(Vec2 screenPoint) const {
    return isTouchEnabled() && isVisible() && targetAt(screenPoint).kind != Target::None;
}

bool ShopLayer::touchBegan(Touch* touch) {
    const Target target = targetAt(touch->getLocation());
    switch (target.kind) {
        case Target::Tab:
            // Tapping the current tab again does nothing, not even the sound.
            if (target.tab != currentTab) changeTab(target.tab);
            break;
        case Target::Handle:
            if (isOpen) {
                outAni();
            } else {
                inAni();
            }
            break;
        case Target::Beside: outAni(); break;
        case Target::None: break;
    }
    return true;
}

void ShopLayer::keyBackClicked() {
    if (isOpen) {
        outAni();
    } else {
        inAni();
    }
}

void ShopLayer::inAni() {
    Data::getInstance()->playEffect("snd/popup_enter.ogg");
    // Ends a slide still under way, so two moves don't pull at the panel; the new one starts from
    // wherever it has got to.
    stopAllActions();
    runAction(EaseOut::create(MoveTo::create(kSlideSeconds, kOpenPosition), 4.0f));
    // Set at once rather than after the 0.2 seconds, so touches during the slide are already
    // judged by the new state. It has to precede refresh(), which picks the handle's picture from
    // it.
    isOpen = true;
    refresh();
    setMapTouch(false);
}

void ShopLayer::outAni() {
    Data::getInstance()->playEffect("snd/popup_enter.ogg");
    stopAllActions();
    runAction(Spawn::create({FadeOut::create(kSlideSeconds),
                             EaseIn::create(MoveTo::create(kSlideSeconds, kClosedPosition), 1.2f)}));
    isOpen = false;
    refresh();
    setMapTouch(true);
}

// Does nothing when the panel is not on a StageScene or the scene has no map layer.
void ShopLayer::setMapTouch(bool enabled) const {
    const auto* scene = dynamic_cast<const StageScene*>(getParent());
    if (!scene || !scene->mapLayer) return;
    // Clears the count before touches come back, so none from before the panel opened is carried
    // over.
    if (enabled) scene->mapLayer->touchCount = 0;
    scene->mapLayer->setTouchEnabled(enabled);
}

void ShopLayer::refresh() {
    topButton->setVisible(isOpen);
    bottomButton->setVisible(!isOpen);
    for (int tab = 0; tab < kTabCount; ++tab) tabSprites[tab]->setVisible(tab == currentTab);
    medalLabel->setString(format("%d", Data::getInstance()->medals));
}

// Switches all tabs off and then one on, so two can't take touches at once. A number that is no
// tab leaves all of them off. The tab layers' own texts are not refreshed here.
void ShopLayer::changeTab(int tab) {
    Data::getInstance()->playEffect("snd/btn_enter.ogg");
    currentTab = tab;
    for (int i = 0; i < kTabCount; ++i) {
        tabLayer(i)->setVisible(false);
        tabLayer(i)->setTouchEnabled(false);
    }
    if (Layer* selected = tabLayer(tab)) {
        selected->setVisible(true);
        selected->setTouchEnabled(true);
    }
    refresh();
}

Layer* ShopLayer::tabLayer(int tab) const {
    switch (tab) {
        case kUpgradeTab: return upgradeLayer;
        case kItemTab: return itemLayer;
        case kMedalTab: return medalLayer;
        default: return nullptr;
    }
}

// Text beyond 255 characters is cut off, as the buffer also holds the closing zero.
std::string ShopLayer::format(const char* text, ...) {
    char buffer[256];
    va_list args;
    va_start(args, text);
    std::vsnprintf(buffer, sizeof buffer, text, args);
    va_end(args);
    return buffer;
}

Label* ShopLayer::addLabel(Node* parent, float size, Vec2 anchor, Vec2 position, int z, Color3B colour) {
    Label* label = Label::create("", kFont, size);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    label->setColor(colour);
    parent->addChild(label, z);
    return label;
}

Label* ShopLayer::addBoxLabel(Node* parent, float size, float width, Vec2 anchor, Vec2 position, int z,
                              Color3B colour) {
    // Height 0 leaves the box open downwards, so the text may take as many lines as it needs.
    Label* label = Label::create("", kFont, size, {width, 0.0f}, TextHAlignment::Left);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    label->setColor(colour);
    parent->addChild(label, z);
    return label;
}

// The returned pointer is borrowed: the sprite belongs to the parent's tree and is good as long as
// it stays there.
Sprite* ShopLayer::addSprite(Node* parent, const std::string& file, Vec2 anchor, Vec2 position, int z) {
    Sprite* sprite = Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}

Color3B ShopLayer::dimmed(Color3B colour) {
    // White's 255 becomes 130, but a channel below 125 turns brighter: 100 - 125 = -25 wraps to
    // 231.
    const auto lower = [](uint8_t channel) { return static_cast<uint8_t>(channel - 125); };
    return {lower(colour.r), lower(colour.g), lower(colour.b)};
}
