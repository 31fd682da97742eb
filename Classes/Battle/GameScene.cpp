#include "Battle/GameScene.h"

#include "Battle/BGLayer.h"
#include "Battle/ObjLayer.h"
#include "Battle/UILayer.h"
#include "Common/CommonUtil.h"
#include "Data/DB.h"
#include "Data/Data.h"
#include "Front/PopupLayer.h"
#include "Result/PauseScene.h"
#include "Result/ResultScene.h"
#include "Shop/ShopScene.h"
#include "Stage/StageScene.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

using namespace engine;

GameScene* GameScene::m_inst = nullptr;

GameScene* GameScene::getInstance() {
    if (!m_inst) {
        m_inst = new GameScene();  // the singleton's own reference
        // The pointer is set before init, so a getInstance call made while the layers are being
        // built finds this scene instead of creating a second one.
        m_inst->init();
    }
    return m_inst;
}

void GameScene::destroyInstance() {
    // Gives up only the singleton's own reference. The destructor clears the pointer, so
    // getInstance keeps returning this scene while something else still holds it.
    if (m_inst) m_inst->release();
}

GameScene::GameScene() = default;

GameScene::~GameScene() {
    if (m_inst == this) m_inst = nullptr;
    ObjLayer::destroyInstance();
    UILayer::destroyInstance();
}

void GameScene::init() {
    bgLayer = BGLayer::create();
    addChild(bgLayer, 0);
    objLayer = ObjLayer::getInstance();
    addChild(objLayer, 2);
    uiLayer = UILayer::getInstance();
    addChild(uiLayer, 3);
}

namespace {

// What the tables lack for a stage to be fought (its enemy record, an enemy, a spawn area for
// either team), or null when nothing is missing.
const char* missingForPlay(int location, int stage) {
    const DB* db = DB::getInstance();
    const DB_StageEnemy* enemy = db->getStageEnemy(location, stage);
    if (!enemy) return "no enemy record";
    if (enemy->MAX_ENEMY_NO < 1) return "no enemies (MAX_ENEMY_NO 0)";
    bool userArea = false;
    bool enemyArea = false;
    for (const auto& spawn : db->stageSpawns) {
        if (spawn->LOCATION_NO != location || spawn->STAGE_NO != stage) continue;
        (spawn->AI_TYPE == 0 ? userArea : enemyArea) = true;
    }
    if (!userArea) return "no spawn area for the player's men";
    if (!enemyArea) return "no spawn area for the enemies";
    return nullptr;
}

}  // namespace

bool GameScene::start(int location_, int stage_) {
    objLayer->unscheduleAllCallbacks();
    uiLayer->unscheduleAllCallbacks();
    objLayer->stopAllChildAction();
    uiLayer->stopAllChildAction();
    setInputLock(true);
    stopAllActions();

    location = location_;
    stage = stage_;
    bgLayer->changeLocation(location);
    objLayer->removeAllChildren(true);

    if (const char* missing = missingForPlay(location, stage)) {
        // Played, such a stage would be decided at the go signal; nothing of it is used up or saved.
        log("battle: stage %d-%d has %s; back to the stage map", location, stage, missing);
        StageScene::runStageMap();
        return false;
    }
    // The last battle was left (paused, then replayed or abandoned) after its last man fell and
    // before its loss was written: it is a loss, as at launch, and the map shows where it leaves
    // the player, rather than a battle with no men of his, lost at the go signal.
    if (Data* data = Data::getInstance(); data->takeUnprocessedLoss()) {
        log("battle: no men left from the last battle; its loss is taken first; back to the stage map");
        data->saveData();
        StageScene::runStageMap();
        return false;
    }

    objLayer->initVar();
    objLayer->initScore();
    objLayer->initReadyGo();
    objLayer->initHurdle(location, stage);
    objLayer->initSpawnArea(location, stage);
    objLayer->initRegenArea(location, stage);
    objLayer->initUser();
    objLayer->initEnemy(location, stage);
    objLayer->initBall();
    objLayer->initRegen();

    Data* data = Data::getInstance();
    data->fullPowerActive = 0;
    uiLayer->normalPower();
    if (data->fullPowerCount > 0) {
        data->fullPowerCount -= 1;
        data->fullPowerActive = 1;
        uiLayer->fullPower();
    }
    uiLayer->refresh();

    static constexpr const char* kMusic[3] = {"snd/leaf.mp3", "snd/cactus.mp3", "snd/snowman.mp3"};
    data->playBackgroundMusic(kMusic[location >= 1 && location <= 3 ? location - 1 : 0], true);
    data->saveData();

    runAction(Sequence::create({DelayTime::create(0.7f), CallFunc::create([this] { ready(); }),
                                DelayTime::create(1.8f), CallFunc::create([this] { go(); })}));
    return true;
}

void GameScene::ready() { objLayer->ready(); }

void GameScene::go() {
    setInputLock(false);
    objLayer->go();
}

// Touches on both layers and the keypad switch together; inputLock records the current setting.
void GameScene::setInputLock(bool lock) {
    inputLock = lock;
    objLayer->setTouchEnabled(!lock);
    uiLayer->setTouchEnabled(!lock);
    uiLayer->setKeypadEnabled(!lock);
}

namespace {

// A capture of the running scene with each colour channel lowered by `dim`.
Sprite* dimmedCapture(int dim) {
    Sprite* capture = CommonUtil::getSpriteWithScreenShot(Director::getInstance()->getRunningScene());
    if (!capture) return nullptr;
    const Color3B white = capture->getColor();
    // From a white capture, 25 leaves 230 and 127 leaves 128. dim must not exceed the channel,
    // because the cast wraps: 20 - 25 would become 251.
    const auto lower = [dim](uint8_t channel) { return static_cast<uint8_t>(channel - dim); };
    capture->setColor({lower(white.r), lower(white.g), lower(white.b)});
    return capture;
}

}  // namespace

void GameScene::runPause() {
    setInputLock(true);
    PauseScene* pause = PauseScene::getInstance();
    // Captured before the push, while the battle is still the running scene. Pushing keeps the
    // battle underneath, ready to be returned to.
    pause->setCapture(dimmedCapture(25));
    Director::getInstance()->pushScene(pause);
    pause->startInAni();
}

void GameScene::runResult() {
    setInputLock(true);
    Data::getInstance()->playBackgroundMusic("snd/normal.mp3", true);
    ResultScene* result = ResultScene::getInstance();
    result->setCapture(dimmedCapture(127));
    // The battle is over, so it is replaced and not kept below the result.
    Director::getInstance()->replaceScene(result);
    result->startResultAni();
}

void GameScene::runShop(int kind) {
    setInputLock(true);
    Data::getInstance()->playEffect("snd/change_scene.ogg");
    ShopScene* shop = ShopScene::getInstance();
    shop->setCapture(dimmedCapture(25));
    Director::getInstance()->pushScene(shop);
    shop->startInAni(ShopScene::kBattle, kind);
}

void GameScene::runPopup(Popup kind) {
    if (kind != Popup::NoBalls) {
        log("battle: no popup of kind %d; the battle goes on", static_cast<int>(kind));
        return;
    }
    setInputLock(true);
    objLayer->setTouchEnabled(false);
    Data::getInstance()->playEffect("snd/change_scene.ogg");
    ShopScene* shop = ShopScene::getInstance();
    shop->setCapture(dimmedCapture(25));
    Director::getInstance()->pushScene(shop);
    // The dialog stays hidden until the out-of-balls popup's yes opens it on balls.
    shop->origin = ShopScene::kBattle;
    shop->popupLayer->startBall();
}
