/*
 * Stacks the map, the shop panel and the popups, and leads from there to a battle, the title or
 * the shop. One lock governs the panel's input: it closes when the map is entered through
 * runStageMap and reopens after a short delay, and it closes again on the way to the shop. Battle
 * and title replace this scene, while the shop is pushed over it, so the map stays on the scene
 * stack beneath.
 */
#include "Stage/StageScene.h"

#include "Battle/GameScene.h"
#include "Common/CommonUtil.h"
#include "Data/Data.h"
#include "Front/PopupLayer.h"
#include "Front/TitleScene.h"
#include "Shop/ShopLayer.h"
#include "Shop/ShopScene.h"
#include "Stage/MapLayer.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

using namespace engine;

StageScene::StageScene() {
    inputLock = false;
    mapLayer = MapLayer::create();
    addChild(mapLayer, 0);
    // The shop panel starts slid in over the map and hands the map its touches when it slides out.
    shopLayer = ShopLayer::create();
    addChild(shopLayer, 1);
    popupLayer = PopupLayer::create(PopupOwner::StageMap);
    addChild(popupLayer, 2);
}

StageScene* StageScene::runStageMap() {
    StageScene* scene = StageScene::create();
    Data::getInstance()->playEffect("snd/change_scene.ogg");
    Director::getInstance()->replaceScene(TransitionFade::create(kFadeSeconds, scene, Color3B::black()));
    scene->startShopAni();
    return scene;
}

// Panel touches, panel keys and the current tab's touches are separate switches, so each is set;
// the tab may be null.
void StageScene::setInputLock(bool lock) {
    inputLock = lock;
    // The map is the panel's to switch.
    if (!shopLayer) return;
    shopLayer->setTouchEnabled(!lock);
    shopLayer->setKeypadEnabled(!lock);
    if (Layer* tab = shopLayer->tabLayer(shopLayer->currentTab)) tab->setTouchEnabled(!lock);
}

void StageScene::startShopAni() {
    setInputLock(true);
    // The lock lasts 0.2 s, less than the 0.7 s fade.
    runAction(Sequence::create({DelayTime::create(kShopLockSeconds), CallFunc::create([this] { startShopAniCB(); })}));
}

void StageScene::startShopAniCB() { setInputLock(false); }

void StageScene::runGame() {
    Data* data = Data::getInstance();
    data->playEffect("snd/change_scene.ogg");
    GameScene* game = GameScene::getInstance();
    Director::getInstance()->replaceScene(TransitionFade::create(kFadeSeconds, game, Color3B::black()));
    // Location and stage come from Data, so the selection must be stored there before this call.
    game->start(data->selectedLocation, data->selectedStage);
}

void StageScene::runMenu() {
    Data::getInstance()->playEffect("snd/change_scene.ogg");
    TitleScene* title = TitleScene::getInstance();
    Director::getInstance()->replaceScene(TransitionFade::create(0.7f, title, Color3B::black()));
    title->restartMenuAni();
}

void StageScene::runShop(int item) {
    // Nothing in this method reopens the lock; that takes a later setInputLock(false).
    setInputLock(true);
    Data::getInstance()->playEffect("snd/change_scene.ogg");
    // Taken before the push, while the map is still on screen; a null capture is passed on
    // undimmed.
    Sprite* capture = CommonUtil::getSpriteWithScreenShot(Director::getInstance()->getRunningScene());
    if (capture) capture->setColor({90, 90, 90});  // white lowered by 165
    ShopScene* shop = ShopScene::getInstance();
    shop->setCapture(capture);
    Director::getInstance()->pushScene(shop);
    shop->startInAni(ShopScene::kStageMap, item);
}
