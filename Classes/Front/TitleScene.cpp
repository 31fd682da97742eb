/*
 * Stacks the menu, title art, banner and popup host and times how they come in. There are two ways
 * onto this scene: startTitleAni plays the whole intro, whose preloading step later calls
 * startMenuAni, and restartMenuAni shows the finished title and menu directly. The menu, title and
 * banner layers are singletons that go when this scene is destroyed. From here runStage and
 * runPrologue lead on to other scenes.
 */
#include "Front/TitleScene.h"

#include "Data/Data.h"
#include "Front/BannerLayer.h"
#include "Front/MenuLayer.h"
#include "Front/PopupLayer.h"
#include "Front/PrologueScene.h"
#include "Front/TitleLayer.h"
#include "Stage/StageScene.h"
#include "engine/Action.h"
#include "engine/Director.h"

using namespace engine;

TitleScene* TitleScene::m_inst = nullptr;

TitleScene* TitleScene::getInstance() {
    if (!m_inst) m_inst = new TitleScene();  // the singleton's own reference, dropped by destroyInstance
    return m_inst;
}

void TitleScene::destroyInstance() {
    TitleScene* scene = m_inst;
    m_inst = nullptr;
    if (scene) scene->release();
}

TitleScene::TitleScene() {
    menuLayer = MenuLayer::getInstance();
    // The rising z orders put the title art over the menu, the banner over both and the popups on
    // top.
    addChild(menuLayer, 0);
    titleLayer = TitleLayer::getInstance();
    addChild(titleLayer, 1);
    bannerLayer = BannerLayer::getInstance();
    addChild(bannerLayer, 2);
    popupLayer = PopupLayer::create(PopupOwner::Title);
    addChild(popupLayer, 3);
}

TitleScene::~TitleScene() {
    if (m_inst == this) m_inst = nullptr;
    // Each layer singleton holds a reference of its own besides its place in this scene, so it has
    // to be dropped here for the layer to go with the scene.
    MenuLayer::destroyInstance();
    TitleLayer::destroyInstance();
    BannerLayer::destroyInstance();
}

void TitleScene::setInputLock(bool lock) {
    inputLock = lock;
    menuLayer->setTouchEnabled(!lock);
    // The back key is locked along with touch, since on this scene it would make the menu call
    // exit.
    menuLayer->setKeypadEnabled(!lock);
    bannerLayer->setTouchEnabled(!lock);
}

void TitleScene::startTitleAni() {
    // Locked before the first step, so that menu and banner take no touches while the pieces are
    // coming in.
    setInputLock(true);
    TitleLayer* title = titleLayer;
    // Each delay counts from the step before: the board comes at 0.2 seconds, the teams at 0.6,
    // the versus mark at 0.8, the ball at 1.3, the dust at 1.6 and the loading mark at 1.8.
    runAction(Sequence::create({
        DelayTime::create(0.2f), CallFunc::create([title] { title->titleInAni(); }),
        DelayTime::create(0.4f), CallFunc::create([title] { title->charInAni(); }),
        DelayTime::create(0.2f), CallFunc::create([title] { title->vsEnterAni(); }),
        DelayTime::create(0.5f), CallFunc::create([title] { title->ballAni(); }),
        DelayTime::create(0.3f), CallFunc::create([title] { title->dustAni(); }),
        DelayTime::create(0.2f), CallFunc::create([title] { title->loadingAni(); }),
    }));
}

void TitleScene::startMenuAni() {
    Data::getInstance()->playBackgroundMusic("snd/normal.mp3", true);
    MenuLayer* menu = menuLayer;
    runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([menu] { menu->iconEnterAni(); })}));
}

void TitleScene::restartMenuAni() {
    TitleLayer* title = titleLayer;
    MenuLayer* menu = menuLayer;
    // The layer's onEnter hides every picture, so reenter is put off a little to run after it.
    runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([title] { title->reenter(); }),
                                CallFunc::create([menu] { menu->reenter(); })}));
}

void TitleScene::runStage() { StageScene::runStageMap(); }

void TitleScene::runPrologue() {
    // A new prologue scene is made for each replay, and its leave comes back through
    // restartMenuAni once prologueSeen is 1.
    PrologueScene* prologue = PrologueScene::create();
    Director::getInstance()->replaceScene(TransitionFade::create(kFadeSeconds, prologue, Color3B::black()));
    prologue->startPrologueAni();
}
