#include "Stage/StageScene.h"

#include "Battle/GameScene.h"
#include "Data/Data.h"
#include "Stage/MapLayer.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"

using namespace engine;

StageScene::StageScene() {
    inputLock = false;
    mapLayer = MapLayer::create();
    addChild(mapLayer, 0);
    // The shop panel (z 1) starts slid in and hands the map its touches when it slides out; the
    // popup host (z 2, owner 3) sits over both. Until they exist the map takes touches at once.
    mapLayer->setTouchEnabled(true);
}

StageScene* StageScene::runStageMap() {
    StageScene* scene = StageScene::create();
    Data::getInstance()->playEffect("snd/change_scene.ogg");
    Director::getInstance()->replaceScene(TransitionFade::create(kFadeSeconds, scene, Color3B::black()));
    scene->startShopAni();
    return scene;
}

void StageScene::setInputLock(bool lock) {
    inputLock = lock;
    // The shop panel's touches and back key, and those of its selected tab, follow the lock; the
    // map is the panel's to switch.
}

void StageScene::startShopAni() {
    setInputLock(true);
    runAction(Sequence::create({DelayTime::create(kShopLockSeconds), CallFunc::create([this] { startShopAniCB(); })}));
}

void StageScene::startShopAniCB() { setInputLock(false); }

void StageScene::runGame() {
    Data* data = Data::getInstance();
    data->playEffect("snd/change_scene.ogg");
    GameScene* game = GameScene::getInstance();
    Director::getInstance()->replaceScene(TransitionFade::create(kFadeSeconds, game, Color3B::black()));
    game->start(data->selectedLocation, data->selectedStage);
}

void StageScene::runMenu() {
    // Goes to the title scene's menu once that scene is part of the build.
    log("stage map: the title scene is not part of this build yet");
}

void StageScene::runShop(int item) {
    // Pushes the shop scene for one item (over a capture of the map, dimmed by 165) once it exists.
    log("stage map: the shop for item %d is not part of this build yet", item);
}
