/*
 * Asks whether to buy balls and ties a tick box to the skipBallPopup flag in Data. Either answer
 * hides the popup and switches the battle's object layer back to taking touches before the shop
 * scene acts on it. The tick is redrawn from the flag on each start, so it follows changes made
 * elsewhere.
 */
#include "Front/BallPopup.h"

#include "Battle/GameScene.h"
#include "Battle/ObjLayer.h"
#include "Common/CommonUtil.h"
#include "Common/TextTable.h"
#include "Data/Data.h"
#include "Shop/ItemBuy.h"
#include "Shop/ShopScene.h"

using namespace engine;

BallPopup::BallPopup() : ChoicePopup(TextTable::get("front.noBalls"), {480.0f, 360.0f}, kMessageColor) {
    checkBox = addPicture("img/check_box_01.png", {340.0f, 280.0f}, 1);
    checkBox->setScale(0.8f);
    checkMark = addPicture("img/check_box_02.png", {340.0f, 280.0f}, 1);
    checkMark->setScale(0.8f);
    checkLabel = addText(TextTable::get("front.noBallsMute"), 20.0f, {370.0f, 275.0f}, Color3B::white(), 1);
    checkLabel->setAnchorPoint({0.0f, 0.5f});
    refreshCheckMark();
}

void BallPopup::refreshCheckMark() { checkMark->setVisible(Data::getInstance()->skipBallPopup == 1); }

void BallPopup::start() {
    refreshCheckMark();
    open();
}

void BallPopup::resumeBattleInput() {
    if (GameScene::hasInstance()) GameScene::getInstance()->objLayer->setTouchEnabled(true);
}

// No leaves the shop scene back to the battle; yes opens its purchase dialog on balls.
void BallPopup::no() {
    hide();
    resumeBattleInput();
    ShopScene::getInstance()->runResume();
}

void BallPopup::yes() {
    hide();
    resumeBattleInput();
    ShopScene::getInstance()->startInAni(ShopScene::kBattle, ItemBuy::kBallKind);
}

void BallPopup::check() {
    Data* data = Data::getInstance();
    // Flips the flag between 0 and 1, and the tick shows for exactly 1, so the flag must hold no
    // other value.
    data->skipBallPopup = static_cast<uint8_t>(1 - data->skipBallPopup);
    refreshCheckMark();
}

void BallPopup::otherTouched(Vec2 point) {
    if (!CommonUtil::isTouchInside(checkBox, point)) return;
    click();
    check();
}
