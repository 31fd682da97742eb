/*
 * Keeps a single shop scene that startInAni() prepares and runResume() closes. Opening stores who
 * asked, fills the dialog for one kind and locks its input for a moment; pushing the scene is left
 * to the caller. Closing pops the scene and goes by the stored origin to unlock the battle or the
 * stage map beneath.
 */
#include "Shop/ShopScene.h"

#include "Battle/GameScene.h"
#include "Battle/UILayer.h"
#include "Data/Data.h"
#include "Front/PopupLayer.h"
#include "Shop/ItemBuy.h"
#include "Stage/StageScene.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"

using namespace engine;

ShopScene* ShopScene::m_inst = nullptr;

namespace {

constexpr int kInputLockTag = 0x5407;

}  // namespace

ShopScene* ShopScene::getInstance() {
    if (!m_inst) {
        m_inst = new ShopScene();  // the singleton's own reference, dropped by destroyInstance
    }
    return m_inst;
}

void ShopScene::destroyInstance() {
    ShopScene* scene = m_inst;
    // Cleared before the release, so code run by the destructor doesn't find a dying scene. If
    // something else still holds a reference, the scene outlives this call.
    m_inst = nullptr;
    if (scene) scene->release();
}

ShopScene::ShopScene() {
    dialog = ItemBuy::create();
    dialog->setVisible(false);
    addChild(dialog, 1);
    popupLayer = PopupLayer::create(PopupOwner::Shop);
    addChild(popupLayer, 2);
}

ShopScene::~ShopScene() {
    // The test keeps an old scene that dies late from clearing the pointer to a newer one.
    if (m_inst == this) m_inst = nullptr;
}

void ShopScene::setInputLock(bool lock) {
    inputLock = lock;
    dialog->setTouchEnabled(!lock);
    dialog->setKeypadEnabled(!lock);
}

void ShopScene::startInAni(Origin origin_, int kind) {
    origin = origin_;
    setInputLock(true);
    dialog->setVisible(true);
    dialog->setInfo(kind);
    // A second opening inside the locked time must not be unlocked by the first one's timer.
    stopActionByTag(kInputLockTag);
    Action* unlock = Sequence::create({DelayTime::create(kInputLockSeconds), CallFunc::create([this] { startInAniCB(); })});
    unlock->setTag(kInputLockTag);
    runAction(unlock);
}

// Without an origin, closing just pops the scene and unlocks nothing beneath.
void ShopScene::startInAni(int kind) { startInAni(kNoOrigin, kind); }

void ShopScene::startInAniCB() { setInputLock(false); }

void ShopScene::runResume() {
    dialog->setVisible(false);
    // Has to come before the resume calls: resumeStageMap() looks for the map at the top of the
    // scene stack.
    Director::getInstance()->popScene();
    if (origin == kBattle) {
        resumeBattle();
    } else if (origin == kStageMap) {
        resumeStageMap();
    }
}

void ShopScene::resumeBattle() {
    if (!GameScene::hasInstance()) return;
    GameScene::getInstance()->setInputLock(false);
    // A full-gauge item bought or owned is put in force as soon as the battle goes on.
    Data* data = Data::getInstance();
    // Applied only when none is in force: with 2 owned and none active, 1 is left and one is
    // active, and the new state is saved.
    if (data->fullPowerActive == 0 && data->fullPowerCount > 0) {
        data->fullPowerCount -= 1;
        data->fullPowerActive = 1;
        UILayer::getInstance()->fullPower();
        data->saveData();
    }
}

void ShopScene::resumeStageMap() {
    const auto& stack = Director::getInstance()->getSceneStack();
    auto* stage = stack.empty() ? nullptr : dynamic_cast<StageScene*>(stack.back().get());
    if (!stage) {
        log("shop: the scene beneath is not the stage map; its input stays as it was");
        return;
    }
    stage->setInputLock(false);
}
