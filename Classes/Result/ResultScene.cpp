/*
 * Times the result sequence, switches between the result and the continue offer, and carries out
 * the scene changes both layers ask for. startResultAni locks input and lets ResultLayer play its
 * steps; the closing callback then opens touches for that layer alone. After a loss the layer may
 * call startContinueAni, which swaps the two layers in place. The battle's outcome and the
 * selected stage are read from Data, so they must be set before the sequence starts.
 */
#include "Result/ResultScene.h"

#include <algorithm>

#include "Battle/GameScene.h"
#include "Common/CommonUtil.h"
#include "Data/Data.h"
#include "Result/ContinueLayer.h"
#include "Result/ResultLayer.h"
#include "Shop/ShopScene.h"
#include "Stage/StageScene.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

using namespace engine;

ResultScene* ResultScene::m_inst = nullptr;

namespace {

// The waits of the result sequence, before the board, the medals and the stars.
constexpr float kBoardDelay = 0.2f;
constexpr float kMedalDelay = 0.2f;
constexpr float kStarDelay = 0.1f;
// Must match the delay between stars in ResultLayer::starAni, or the touch opens too early or too
// late.
constexpr float kStarStep = 0.15f;
constexpr float kLastStarSettle = 0.2f;

float closingWait() {
    if (Data::getInstance()->battleLost == 1) return 0.0f;
    return static_cast<float>(ResultScene::shownStars()) * kStarStep + kLastStarSettle;
}

}  // namespace

ResultScene* ResultScene::getInstance() {
    if (!m_inst) {
        m_inst = new ResultScene();  // the singleton's own reference, dropped by destroyInstance
    }
    return m_inst;
}

void ResultScene::destroyInstance() {
    ResultScene* scene = m_inst;
    m_inst = nullptr;
    if (scene) scene->release();
}

ResultScene::ResultScene() {
    resultLayer = ResultLayer::getInstance();
    addChild(resultLayer, 1);
    continueLayer = ContinueLayer::getInstance();
    addChild(continueLayer, 2);
}

ResultScene::~ResultScene() {
    if (m_inst == this) m_inst = nullptr;
    // The layers are singletons with a reference of their own, so dropping them as children would
    // not free them.
    ResultLayer::destroyInstance();
    ContinueLayer::destroyInstance();
}

// Both layers are switched together, so a caller that wants just one of them active locks first
// and then enables that layer.
void ResultScene::setInputLock(bool lock) {
    inputLock = lock;
    resultLayer->setTouchEnabled(!lock);
    continueLayer->setTouchEnabled(!lock);
}

int ResultScene::shownStars() {
    const Data* data = Data::getInstance();
    // A stage with no stored stars still shows one, and anything above 3 shows three.
    return std::clamp(data->getStar(data->selectedLocation, data->selectedStage), 1, 3);
}

void ResultScene::startResultAni() {
    resultLayer->setVisible(true);
    continueLayer->setVisible(false);
    setInputLock(true);

    const Data* data = Data::getInstance();
    // The note belongs to a win at stage 10 only; a loss there hides it again.
    resultLayer->saveNote->setVisible(data->selectedStage == 10 && data->battleLost != 1);

    // A sequence left over from an earlier result must not end this one.
    stopAllActions();
    // The board comes at 0.2 s, the medals at 0.4 and the stars at 0.5. closingWait is worked out
    // here, while the sequence is built, not when its turn comes.
    runAction(Sequence::create({DelayTime::create(kBoardDelay), CallFunc::create([this] { resultLayer->enterAni(); }),
                                DelayTime::create(kMedalDelay), CallFunc::create([this] { resultLayer->medalAni(); }),
                                DelayTime::create(kStarDelay), CallFunc::create([this] { resultLayer->starAni(); }),
                                DelayTime::create(closingWait()),
                                CallFunc::create([this] { startResultAniCB(); })}));
}

// The lock stays on; the result takes touches on its own.
void ResultScene::startResultAniCB() { resultLayer->setTouchEnabled(true); }

void ResultScene::startContinueAni() {
    // The lock silences both layers, and only the offer is enabled again below, so the hidden
    // result cannot react to the same touches.
    setInputLock(true);
    resultLayer->setVisible(false);
    continueLayer->setVisible(true);
    continueLayer->setTouchEnabled(true);
}

void ResultScene::runGame() {
    Data* data = Data::getInstance();
    data->playEffect("snd/change_scene.ogg");
    GameScene* game = GameScene::getInstance();
    Director::getInstance()->replaceScene(TransitionFade::create(kFadeSeconds, game, Color3B::black()));
    // The scene is handed to the director before the battle starts, with the location and stage
    // that were just played.
    game->start(data->selectedLocation, data->selectedStage);
}

void ResultScene::runStage() {
    // The map is made anew for each visit, unlike the battle and the shop, which are fetched
    // through getInstance.
    StageScene* stage = StageScene::create();
    Data::getInstance()->playEffect("snd/change_scene.ogg");
    Director::getInstance()->replaceScene(TransitionFade::create(kFadeSeconds, stage, Color3B::black()));
    stage->startShopAni();
}

void ResultScene::runShop(int kind) {
    Data::getInstance()->playEffect("snd/change_scene.ogg");
    // The picture must be taken before the push, while this scene is still the running one.
    Sprite* capture = CommonUtil::getSpriteWithScreenShot(Director::getInstance()->getRunningScene());
    if (capture) {
        // Darkens the still a little: a channel of 255 becomes 230.
        const auto lower = [](uint8_t channel) { return static_cast<uint8_t>(channel - 25); };
        const Color3B white = capture->getColor();
        capture->setColor({lower(white.r), lower(white.g), lower(white.b)});
    }
    ShopScene* shop = ShopScene::getInstance();
    shop->setCapture(capture);
    // This scene stays beneath unchanged; closing the shop pops back to it.
    Director::getInstance()->pushScene(shop);
    // kind is passed through unchanged and tells the shop what to open with; ContinueLayer sends
    // kMedalPurchase.
    shop->startInAni(kind);
}
