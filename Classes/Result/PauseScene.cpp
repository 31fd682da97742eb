/*
 * Drives the pause screen: it slides the panel in and out and leaves for the battle, the title
 * menu or a replay. Each slide locks input, starts the panel's animation, waits out its length and
 * then calls the matching CB method, which unlocks. After the slide out, runResume uncovers the
 * battle and lets it take input again. The three exits all pop this scene first.
 */
#include "Result/PauseScene.h"

#include "Battle/GameScene.h"
#include "Data/Data.h"
#include "Front/PopupLayer.h"
#include "Front/TitleScene.h"
#include "Result/PauseLayer.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"

using namespace engine;

PauseScene* PauseScene::m_inst = nullptr;

PauseScene* PauseScene::getInstance() {
    if (!m_inst) {
        m_inst = new PauseScene();  // the singleton's own reference, dropped by destroyInstance
    }
    return m_inst;
}

void PauseScene::destroyInstance() {
    PauseScene* scene = m_inst;
    m_inst = nullptr;
    if (scene) scene->release();
}

PauseScene::PauseScene() {
    pauseLayer = PauseLayer::getInstance();
    addChild(pauseLayer, 1);
    popupLayer = PopupLayer::create(PopupOwner::Pause);
    addChild(popupLayer, 2);
}

// PauseLayer's singleton holds a reference of its own, so losing its place in the child list would
// not free it; the scene ends it here.
PauseScene::~PauseScene() {
    if (m_inst == this) m_inst = nullptr;
    PauseLayer::destroyInstance();
}

// Locks the panel alone; the popup layer's input is left as it is.
void PauseScene::setInputLock(bool lock) {
    inputLock = lock;
    pauseLayer->setTouchEnabled(!lock);
    pauseLayer->setKeypadEnabled(!lock);
}

void PauseScene::startInAni() {
    setInputLock(true);
    runAction(Sequence::create({CallFunc::create([this] { pauseLayer->inAni(); }), DelayTime::create(kSlideSeconds),
                                CallFunc::create([this] { startInAniCB(); })}));
}

void PauseScene::startInAniCB() { setInputLock(false); }

void PauseScene::startOutAni() {
    setInputLock(true);
    runAction(Sequence::create({CallFunc::create([this] { pauseLayer->outAni(); }), DelayTime::create(kSlideSeconds),
                                CallFunc::create([this] { startOutAniCB(); })}));
}

void PauseScene::startOutAniCB() {
    setInputLock(false);
    runResume();
}

void PauseScene::runResume() {
    Director::getInstance()->popScene();
    GameScene::getInstance()->setInputLock(false);
}

// Popping first puts the battle on top, so the replace swaps out the battle. Without the pop it
// would swap out only the pause scene and leave the battle on the stack.
void PauseScene::runMenu() {
    // The battle is abandoned as it stands: nothing is recorded for it.
    Director::getInstance()->popScene();
    Data* data = Data::getInstance();
    data->playBackgroundMusic("snd/normal.mp3", true);
    data->playEffect("snd/change_scene.ogg");
    TitleScene* title = TitleScene::getInstance();
    Director::getInstance()->replaceScene(TransitionFade::create(kFadeSeconds, title, Color3B::black()));
    title->restartMenuAni();
}

void PauseScene::startRetryAni() {
    Director::getInstance()->popScene();
    Data* data = Data::getInstance();
    data->playEffect("snd/change_scene.ogg");
    GameScene* game = GameScene::getInstance();
    Director::getInstance()->replaceScene(TransitionFade::create(kFadeSeconds, game, Color3B::black()));
    // This screen does not change the selection in Data, so the same stage begins again.
    game->start(data->selectedLocation, data->selectedStage);
}
