#include "Front/MedalPopup.h"

#include "Common/CommonUtil.h"
#include "Common/TextTable.h"
#include "Data/Data.h"
#include "Front/PopupLayer.h"
#include "Shop/ItemBuy.h"
#include "Shop/ShopLayer.h"
#include "Shop/ShopScene.h"
#include "Stage/StageScene.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

namespace {

// The shop panel of the running stage map, or null.
ShopLayer* runningPanel() {
    auto* scene = dynamic_cast<StageScene*>(engine::Director::getInstance()->getRunningScene());
    return scene ? scene->shopLayer : nullptr;
}

}  // namespace

MedalPopup::MedalPopup() : ChoicePopup(TextTable::get("front.noMedals"), {480.0f, 355.0f}, engine::Color3B::white()) {}

void MedalPopup::start(PopupOwner owner) {
    ownerCode = owner;
    open();
}

// The opener turned its back key off before opening this popup.
void MedalPopup::no() {
    hide();
    if (ownerCode == PopupOwner::StageMap) {
        if (ShopLayer* panel = runningPanel()) panel->setKeypadEnabled(true);
    } else if (ownerCode == PopupOwner::Shop) {
        ShopScene::getInstance()->dialog->setKeypadEnabled(true);
    }
}

// Inside the shop scene the dialog turns to its medal page and comes back to the item after;
// over the map the shop scene is pushed on that page.
void MedalPopup::yes() {
    hide();
    Data::getInstance()->playEffect("snd/change_scene.ogg");
    if (ownerCode == PopupOwner::Shop) {
        ItemBuy* dialog = ShopScene::getInstance()->dialog;
        dialog->setKeypadEnabled(true);
        dialog->setInfo(ItemBuy::kMedalKind);
        dialog->returnToPrevious = true;
    } else if (ownerCode == PopupOwner::StageMap) {
        if (ShopLayer* panel = runningPanel()) panel->setKeypadEnabled(true);
        engine::Director* director = engine::Director::getInstance();
        engine::Sprite* capture = CommonUtil::getSpriteWithScreenShot(director->getRunningScene());
        if (capture) capture->setColor({90, 90, 90});  // white lowered by 165
        ShopScene* shop = ShopScene::getInstance();
        shop->setCapture(capture);
        director->pushScene(shop);
        shop->startInAni(ItemBuy::kMedalKind);
    }
}
