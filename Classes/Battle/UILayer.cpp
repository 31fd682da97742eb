/*
 * Builds the battle display once as a singleton layer and then changes it by showing, hiding,
 * fading and relabelling the same nodes. Stock numbers are read from Data, while the charge time
 * and the knock-out goal come from ObjLayer. Touches go to the pause button first and then to the
 * shop areas, both of which hand over to GameScene. Two scheduled callbacks drive the charging
 * gauge and the battle clock. The full-power effect instead keeps itself going through an action
 * that calls fullPower again, until stopAllChildAction breaks it.
 */
#include "Battle/UILayer.h"

#include <algorithm>
#include <cstdio>

#include "Battle/GameScene.h"
#include "Battle/ObjLayer.h"
#include "Common/CommonUtil.h"
#include "Common/TextTable.h"
#include "Data/DB_StageEnemy.h"
#include "Data/Data.h"
#include "Shop/ItemBuy.h"
#include "engine/Action.h"

using namespace engine;

// Stays null while the constructor runs, so nothing called from there may use getInstance, or it
// would start building a second layer.
UILayer* UILayer::m_inst = nullptr;

namespace {

// The shared lower left corner of every piece placed by addCorner; the pieces lie on top of one
// another and their z order decides what shows.
constexpr Vec2 kCorner{5.0f, -15.0f};

struct ShopArea {
    Rect rect;
    int kind;
};

// Item buttons and the ball counter, in the order they are tested.
constexpr ShopArea kShopAreas[4] = {
    {{40.0f, 159.0f, 67.0f, 67.0f}, ItemBuy::kFullPowerKind},
    {{2.0f, 105.0f, 69.0f, 69.0f}, ItemBuy::kAntiHurdleKind},
    {{3.0f, 41.0f, 69.0f, 69.0f}, ItemBuy::kManKind},
    {{87.0f, 70.0f, 92.0f, 91.0f}, ItemBuy::kBallKind},
};

// The areas overlap and the first match wins, so the table order matters. The point (50, 165) lies
// in both of the first two areas and opens the full-power item.
const ShopArea* shopAreaAt(Vec2 point) {
    for (const ShopArea& area : kShopAreas) {
        if (CommonUtil::isTouchInside(area.rect, point)) return &area;
    }
    return nullptr;
}

// The format must take exactly one long long. The longest text made here, a gauge segment's file
// name, has 28 characters and fits with its terminator; anything beyond 31 would be cut.
std::string number(const char* format, long long value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

UILayer* UILayer::getInstance() {
    if (!m_inst) {
        m_inst = new UILayer();  // the singleton's own reference, dropped by destroyInstance
    }
    return m_inst;
}

void UILayer::destroyInstance() {
    // The pointer is cleared by the destructor, not here: while a parent still holds the layer,
    // getInstance goes on returning this one.
    if (m_inst) m_inst->release();
}

UILayer::~UILayer() {
    if (m_inst == this) m_inst = nullptr;
}

Sprite* UILayer::addCorner(const std::string& frame, int z) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    sprite->setAnchorPoint({0.0f, 0.0f});
    sprite->setPosition(kCorner);
    addChild(sprite, z);
    return sprite;
}

Label* UILayer::addText(float size, Vec2 anchor, Vec2 position, int z) {
    Label* label = Label::create("", kFont, size);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    addChild(label, z);
    return label;
}

UILayer::UILayer() {
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("img/tissueball_ui.plist");
    for (int i = 0; i < 10; ++i) {
        gaugeSegments[i] = addCorner(number("tisseuball_combo_gage_%02lld.png", i + 1), 0);
        gaugeSegments[i]->setVisible(false);
    }
    fullGauge = addCorner("tisseuball_power_gage_01.png", 0);
    fullGauge->setVisible(false);
    gaugeBack = addCorner("tisseuball_gage_back_01.png", 1);
    fullGlow = addCorner("tisseuball_gage_back_02.png", 2);
    fullGlow->setOpacity(0);
    ballIcon = addCorner("tisseuball_01.png", 3);
    ballFlash = addCorner("tisseuball_02.png", 3);
    ballFlash->setOpacity(0);

    // The digits are cut from the image in cells of 34 by 50 starting at '0', so the count must be
    // plain digits.
    ballCountLabel = LabelAtlas::create("0", "img/tisseuball_num.png", 34, 50, '0');
    ballCountLabel->setAnchorPoint({0.5f, 0.5f});
    ballCountLabel->setPosition(135.0f, 60.0f);
    ballCountLabel->setScale(0.9f);
    addChild(ballCountLabel, 4);

    for (int i = 0; i < 3; ++i) itemButtons[i] = addCorner(number("gage_button_%02lld.png", i + 1), 5);
    fullPowerCountLabel = addText(12.0f, {0.5f, 0.5f}, {76.0f, 170.0f}, 5);
    antiHurdleCountLabel = addText(12.0f, {0.5f, 0.5f}, {38.0f, 116.0f}, 5);
    manCountLabel = addText(12.0f, {0.5f, 0.5f}, {38.0f, 53.0f}, 5);
    fullPowerText = addCorner("tisseuball_power_gage_02.png", 6);
    fullPowerText->setOpacity(0);

    timeIcon = Sprite::create("img/time.png");
    timeIcon->setPosition(770.0f, 605.0f);
    addChild(timeIcon, 7);
    timeLabel = addText(30.0f, {1.0f, 0.5f}, {825.0f, 603.0f}, 7);
    outIcon = Sprite::create("img/out.png");
    outIcon->setPosition(770.0f, 558.0f);
    addChild(outIcon, 7);
    // The count is anchored at its right edge and the goal at its left, so they grow away from
    // each other as digits are added.
    downLabel = addText(24.0f, {1.0f, 0.5f}, {753.0f, 560.0f}, 7);
    goalLabel = addText(20.0f, {0.0f, 0.5f}, {750.0f, 552.0f}, 7);
    setTimeAttackVisible(false);

    pauseButton = Sprite::create("img/stop_button.png");
    pauseButton->setAnchorPoint({1.0f, 1.0f});
    pauseButton->setPosition(955.0f, 635.0f);
    addChild(pauseButton, 8);

    informLabel = addText(24.0f, {0.5f, 0.5f}, {480.0f, 420.0f}, 9);
    informLabel->setOpacity(0);

    setTouchPriority(0);
    // Touches also pass on to the handlers behind the display, which can ask hasButtonAt whether a
    // touch belongs to a button.
    setSwallowsTouches(false);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    refresh();
}

// A fade cut short when the layer left the stage could leave these nodes half visible, so they
// start clear again. The stocks are read anew because they may have changed meanwhile.
void UILayer::onEnter() {
    Layer::onEnter();
    ballFlash->setOpacity(0);
    fullPowerText->setOpacity(0);
    informLabel->setOpacity(0);
    refresh();
}

bool UILayer::touchBegan(Touch* touch) {
    const Vec2 point = touch->getLocation();
    if (CommonUtil::isTouchInside(pauseButton, point)) {
        pause();
        return true;
    }
    if (const ShopArea* area = shopAreaAt(point)) {
        Data::getInstance()->playEffect("snd/btn_ok.ogg");
        GameScene::getInstance()->runShop(area->kind);
    }
    return true;
}

// Makes the same tests as touchBegan; a button added to one must be added to the other.
bool UILayer::hasButtonAt(Vec2 point) const {
    return CommonUtil::isTouchInside(pauseButton, point) || shopAreaAt(point) != nullptr;
}

void UILayer::refresh() {
    const Data* data = Data::getInstance();
    ballCountLabel->setString(number("%lld", data->ballCount));
    fullPowerCountLabel->setString(number("%lld", data->fullPowerCount));
    antiHurdleCountLabel->setString(number("%lld", data->antiHurdleCount));
    manCountLabel->setString(number("%lld", data->manCount));
}

void UILayer::refreshTime() {
    // The inner cast drops the fraction, so 12.7 seconds shows as 12.
    timeLabel->setString(TextTable::formatted("battle.time", static_cast<long long>(static_cast<int>(remainTime))));
}

void UILayer::refreshDown() {
    const DB_StageEnemy* stageEnemy = ObjLayer::getInstance()->stageEnemy.get();
    // The labels keep their old text when no stage enemy is set or its MODE is not 1.
    if (!stageEnemy || stageEnemy->MODE != 1) return;
    downLabel->setString(number("%lld", downCount));
    goalLabel->setString(number("/%lld", stageEnemy->GOAL_ENEMY_NO));
}

void UILayer::setTimeAttackVisible(bool visible) {
    timeIcon->setVisible(visible);
    timeLabel->setVisible(visible);
    outIcon->setVisible(visible);
    downLabel->setVisible(visible);
    goalLabel->setVisible(visible);
}

void UILayer::showTimeAttackUI() {
    setTimeAttackVisible(true);
    refreshTime();
    refreshDown();
}

void UILayer::hideTimeAttackUI() { setTimeAttackVisible(false); }

void UILayer::hideSegments() {
    for (Sprite* segment : gaugeSegments) segment->setVisible(false);
}

// ObjLayer's chargeStartMs must hold the start of this charge first, since each tick measures the
// hold from it.
void UILayer::startPowGage() {
    schedule("powGageProc", [this](float dt) { powGageProc(dt); }, 1.0f / 60.0f);
}

void UILayer::stopPowGage() {
    hideSegments();
    unschedule("powGageProc");
}

// Each 16 ms of holding gives one point of power, capped at 50, and five points light a segment. A
// hold of 400 ms gives 25 points and 5 segments; from 800 ms on all 10 are lit. A negative time
// gives 0.
int UILayer::segmentsForHold(long long heldMs) {
    const long long power = std::min<long long>(heldMs / 16, 50);
    return static_cast<int>(std::max<long long>(0, power / 5));
}

// Works from the clock rather than from dt, so late frames do not slow the gauge. It only lights
// segments; hideSegments puts them out.
void UILayer::powGageProc(float /*dt*/) {
    const long long held = ObjLayer::nowMs() - ObjLayer::getInstance()->chargeStartMs;
    const int shown = segmentsForHold(held);
    for (int i = 0; i < shown && i < 10; ++i) gaugeSegments[i]->setVisible(true);
}

// The caller sets remainTime beforehand; the first second is taken off one second after the start.
void UILayer::startRemainTime() {
    schedule("remainTimeProc", [this](float dt) { remainTimeProc(dt); }, 1.0f);
}

void UILayer::remainTimeProc(float /*dt*/) {
    // The clock stops at zero but the callback keeps running until stopRemainTime; nothing here
    // ends the battle.
    remainTime = std::max(0.0f, remainTime - 1.0f);
    refreshTime();
}

void UILayer::stopRemainTime() {
    unschedule("remainTimeProc");
    setTimeAttackVisible(false);
}

// Resets what is seen but stops no action. Call stopAllChildAction as well when leaving full
// power, or the running loop lights the gauge again.
void UILayer::normalPower() {
    hideSegments();
    fullGauge->setVisible(false);
    fullGlow->setOpacity(0);
    fullPowerText->setOpacity(0);
}

// One round lasts 1.6 seconds: the text fades in, the sound plays at 0.8 seconds, the text fades
// out and the last callback starts the next round. The glow takes the same 1.6 seconds, so its
// fades end with the round. Start it once only, as a second call adds a second loop.
void UILayer::fullPower() {
    for (Sprite* segment : gaugeSegments) segment->setVisible(true);
    fullGauge->setVisible(true);
    fullGlow->runAction(Sequence::create({FadeIn::create(0.8f), FadeOut::create(0.8f)}));
    fullPowerText->runAction(Sequence::create({FadeIn::create(0.8f), CallFunc::create([] { Data::playSndFullPower(); }),
                                               FadeOut::create(0.8f), CallFunc::create([this] { fullPower(); })}));
}

void UILayer::twinkle() {
    Data::getInstance()->playEffect("snd/regenball_gain.ogg");
    ballFlash->runAction(Sequence::create({FadeIn::create(0.1f), DelayTime::create(0.1f), FadeOut::create(0.1f)}));
}

void UILayer::startInform(const std::string& text) {
    informLabel->setString(text);
    // Drops the fades of an earlier notice, so that they cannot hide the new text before its 0.4
    // seconds are over.
    informLabel->stopAllActions();
    informLabel->runAction(Sequence::create({FadeIn::create(0.1f), DelayTime::create(0.2f), FadeOut::create(0.1f)}));
}

void UILayer::pause() {
    Data::getInstance()->playEffect("snd/btn_ok.ogg");
    GameScene::getInstance()->runPause();
}

// Stopping the text's sequence also removes the callback that would start the next round of
// fullPower. Both nodes keep the opacity they had at that moment; normalPower clears it.
void UILayer::stopAllChildAction() {
    fullGlow->stopAllActions();
    fullPowerText->stopAllActions();
}
