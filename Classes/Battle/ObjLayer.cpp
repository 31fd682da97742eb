#include "Battle/ObjLayer.h"

#include <algorithm>
#include <cstdio>

#include "Battle/DeliveryMan.h"
#include "Battle/EffAntiHurdle.h"
#include "Battle/EffAttacked.h"
#include "Battle/EffHold.h"
#include "Battle/EffNumber.h"
#include "Battle/GameScene.h"
#include "Battle/Hurdle.h"
#include "Battle/RegenBall.h"
#include "Battle/TissueBall.h"
#include "Battle/UILayer.h"
#include "Common/CommonUtil.h"
#include "Common/TextTable.h"
#include "Data/DB.h"
#include "Data/Data.h"
#include "Result/ResultLayer.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"

using namespace engine;

ObjLayer* ObjLayer::m_inst = nullptr;

namespace {

int depthOf(float y) { return static_cast<int>(640.0f - y); }

template <class T>
void eraseFrom(ObjLayer::Array<T>& array, const T* item) {
    const auto it = std::find_if(array.begin(), array.end(), [item](const RefPtr<T>& p) { return p.get() == item; });
    if (it != array.end()) array.erase(it);
}

}  // namespace

ObjLayer* ObjLayer::getInstance() {
    if (!m_inst) {
        m_inst = new ObjLayer();  // the singleton's own reference
        m_inst->init();
    }
    return m_inst;
}

void ObjLayer::destroyInstance() {
    if (m_inst) m_inst->release();
}

ObjLayer::ObjLayer() = default;

ObjLayer::~ObjLayer() {
    if (m_inst == this) m_inst = nullptr;
}

void ObjLayer::init() {
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // The progress store's formulas read this battle's counters.
    Data::getInstance()->setBattleCounterSource([this] {
        BattleCounters counters;
        counters.baseScore = baseScore;
        counters.throwCount = throwCount;
        counters.hitCount = hitCount;
        counters.hitTakenCount = hitTakenCount;
        counters.hurdleHitCount = hurdleHitCount;
        counters.playSeconds = playSeconds;
        return counters;
    });
}

long long ObjLayer::nowMs() {
    const int64_t origin = m_inst ? m_inst->clockOriginNs : 0;
    return (Director::getInstance()->getGameClock().nanoseconds() - origin) / 1000000;
}

int ObjLayer::nowSeconds() { return static_cast<int>(nowMs() / 1000); }

float ObjLayer::getLimitManY(float x) {
    // One segment from (0, 74) to (960, 573).
    static constexpr Vec2 kLine[2] = {{0.0f, 74.0f}, {960.0f, 573.0f}};
    for (int i = 0; i + 1 < 2; ++i) {
        const Vec2 a = kLine[i];
        const Vec2 b = kLine[i + 1];
        if (x >= a.x && x <= b.x) return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    }
    return 0.0f;
}

// ---- Set-up ----

void ObjLayer::initVar() {
    clockOriginNs = Director::getInstance()->getGameClock().nanoseconds();
    selectedMan = nullptr;
    heldBall = nullptr;
    chargeStartMs = 0;
    chargeEndMs = 0;
    Data::getInstance()->skipBallPopup = 0;
    playSeconds = 0;
    lastMedalsWon = 0;
    reportedNoRegenArea_ = false;
}

void ObjLayer::initScore() {
    baseScore = 0;
    throwCount = 0;
    hitCount = 0;
    hitTakenCount = 0;
    hurdleHitCount = 0;
}

void ObjLayer::initReadyGo() {
    readySprite = Sprite::create("img/ready.png");
    readySprite->setAnchorPoint({0.5f, 0.5f});
    readySprite->setPosition(480.0f, 320.0f);
    readySprite->setOpacity(0);
    addChild(readySprite, 640);
    goSprite = Sprite::create("img/go.png");
    goSprite->setAnchorPoint({0.5f, 0.5f});
    goSprite->setPosition(525.0f, 370.0f);
    goSprite->setOpacity(0);
    addChild(goSprite, 640);
}

void ObjLayer::initHurdle(int location_, int stage_) {
    location = location_;
    stage = stage_;
    hurdles.clear();
    const DB* db = DB::getInstance();
    for (const auto& placed : db->getStageHurdles(location, stage)) {
        DB_Hurdle* record = const_cast<DB_Hurdle*>(DB::find(db->hurdles, placed->HURDLE_UID));
        if (!record) {
            log("battle: stage %d-%d places obstacle %d, which the catalogue lacks", location, stage, placed->HURDLE_UID);
            continue;
        }
        Hurdle* hurdle = Hurdle::create(0, record);
        hurdles.emplace_back(hurdle);
        hurdle->setAnchorPoint({0.0f, 0.0f});
        hurdle->setPosition(placed->SX, placed->SY);
        const bool walkedOver = (record->REACTION == 0 || record->REACTION == 1) && record->UID != 1001;
        addChild(hurdle, walkedOver ? 0 : depthOf(placed->SY + record->MAN_CY));
    }
}

void ObjLayer::initSpawnArea(int location_, int stage_) {
    location = location_;
    stage = stage_;
    userSpawns.clear();
    enemySpawns.clear();
    for (const auto& spawn : DB::getInstance()->stageSpawns) {
        if (spawn->LOCATION_NO != location || spawn->STAGE_NO != stage) continue;
        if (spawn->AI_TYPE == 0) {
            userSpawns.emplace_back(spawn.get());
        } else {
            enemySpawns.emplace_back(spawn.get());
        }
    }
}

void ObjLayer::initRegenArea(int location_, int stage_) {
    location = location_;
    stage = stage_;
    regenAreas.clear();
    for (const auto& area : DB::getInstance()->stageRegenAreas) {
        if (area->LOCATION_NO == location && area->STAGE_NO == stage) regenAreas.emplace_back(area.get());
    }
}

void ObjLayer::initUser() {
    userMen.clear();
    const Data* data = Data::getInstance();
    const DB* db = DB::getInstance();
    menToPlace = data->manCount;
    const auto* hpRecord = DB::find(db->upgradeHp, data->hpLevel);
    const auto* powRecord = DB::find(db->upgradePow, data->powLevel);
    const auto* timeRecord = DB::find(db->upgradeRegenTime, data->regenTimeLevel);
    const auto* countRecord = DB::find(db->upgradeRegenCnt, data->regenCntLevel);
    userHp = hpRecord ? hpRecord->HP : 1;
    userPow = powRecord ? powRecord->POW : 1;
    regenTime = timeRecord ? timeRecord->REGENTIME : 5.0f;
    regenCount = countRecord ? countRecord->REGENCNT : 1;
    if (userSpawns.empty()) {
        if (menToPlace > 0) log("battle: stage %d-%d has no spawn area for the player's men", location, stage);
        return;
    }
    for (int i = 0; i < menToPlace; ++i) {
        DB_StageSpawn* spawn = userSpawns[CommonUtil::getRandomMinAndMax(0, static_cast<int>(userSpawns.size()) - 1)];
        const float x = CommonUtil::getRandomMinAndMax(spawn->SX, spawn->SX + spawn->SW);
        const float y = CommonUtil::getRandomMinAndMax(spawn->SY, spawn->SY + spawn->SH);
        DeliveryMan* man = DeliveryMan::create(DeliveryMan::Waiting, 0, userHp, userHp, spawn);
        userMen.emplace_back(man);
        man->setAnchorPoint({0.5f, 0.0f});
        man->setPosition(x, y);
        man->setScale(0.0f);
        addChild(man, depthOf(y));
    }
}

void ObjLayer::initEnemy(int location_, int stage_) {
    location = location_;
    stage = stage_;
    enemyMen.clear();
    const DB* db = DB::getInstance();
    stageEnemy = const_cast<DB_StageEnemy*>(db->getStageEnemy(location, stage));
    if (!stageEnemy) return;
    UILayer* ui = UILayer::getInstance();
    if (stageEnemy->MODE == 1) {
        ui->remainTime = stageEnemy->REMAIN_TIME;
        ui->downCount = 0;
        ui->showTimeAttackUI();
    } else {
        ui->hideTimeAttackUI();
    }
    baseScore = (stageEnemy->HP + stageEnemy->POW + 15) * stageEnemy->MAX_ENEMY_NO;
    if (enemySpawns.empty()) {
        if (stageEnemy->MAX_ENEMY_NO > 0) log("battle: stage %d-%d has no spawn area for the enemies", location, stage);
        return;
    }
    const int count = static_cast<int>(enemySpawns.size());
    for (int j = 0; j < stageEnemy->MAX_ENEMY_NO; ++j) {
        DB_StageSpawn* spawn = j < count && j < stageEnemy->INIT_ENEMY_NO
                                   ? enemySpawns[j].get()
                                   : enemySpawns[CommonUtil::getRandomMinAndMax(0, count - 1)].get();
        float x = 0.0f, y = 0.0f;
        const auto* patrol = spawn->AI_TYPE == 3 ? DB::find(db->aiPatrol, spawn->AI_UID) : nullptr;
        const auto* hide = spawn->AI_TYPE == 4 ? DB::find(db->aiHideNSeek, spawn->AI_UID) : nullptr;
        const auto* boundary = spawn->AI_TYPE == 2 ? DB::find(db->aiBoundary, spawn->AI_UID) : nullptr;
        if (patrol) {
            x = patrol->START_X;
            y = patrol->START_Y;
        } else if (hide) {
            x = hide->HIDE_X;
            y = hide->HIDE_Y;
        } else if (boundary) {
            x = CommonUtil::getRandomMinAndMax(boundary->SX, boundary->SX + boundary->SW);
            y = CommonUtil::getRandomMinAndMax(boundary->SY, boundary->SY + boundary->SH);
        } else {
            x = CommonUtil::getRandomMinAndMax(spawn->SX, spawn->SX + spawn->SW);
            y = CommonUtil::getRandomMinAndMax(spawn->SY, spawn->SY + spawn->SH);
        }
        DeliveryMan* man = DeliveryMan::create(DeliveryMan::Waiting, location, stageEnemy->HP, stageEnemy->HP, spawn);
        enemyMen.emplace_back(man);
        man->setAnchorPoint({0.5f, 0.0f});
        man->setPosition(x, y);
        man->setScale(0.0f);
        addChild(man, depthOf(y));
    }
}

void ObjLayer::initBall() { balls.clear(); }

void ObjLayer::initRegen() { regenBalls.clear(); }

// ---- Opening and the per-frame process ----

void ObjLayer::ready() {
    readySprite->setOpacity(0);
    readySprite->setPosition(480.0f, 470.0f);
    readySprite->stopAllActions();
    readySprite->runAction(Sequence::create(
        {DelayTime::create(0.1f), CallFunc::create([] { Data::playSndReady(); }),
         Spawn::create({FadeIn::create(0.1f), MoveTo::create(0.1f, {480.0f, 420.0f})}), DelayTime::create(1.0f),
         FadeOut::create(0.1f)}));

    goSprite->setOpacity(0);
    goSprite->setScale(0.0f);
    goSprite->stopAllActions();
    goSprite->runAction(Sequence::create({DelayTime::create(1.2f), CallFunc::create([] { Data::playSndGo(); }),
                                          Spawn::create({FadeIn::create(0.1f), ScaleTo::create(0.1f, 1.1f)}),
                                          ScaleTo::create(0.05f, 1.0f), DelayTime::create(0.3f),
                                          FadeOut::create(0.1f)}));

    const int users = std::min(3, static_cast<int>(userMen.size()));
    float delay = 0.0f;
    for (int k = users - 1; k >= 0; --k) {
        userMen[k]->state = DeliveryMan::Stand;
        CommonUtil::commonEnterAni(userMen[k], delay);
        delay += 0.3f;
    }
    const int initEnemies = stageEnemy ? stageEnemy->INIT_ENEMY_NO : 0;
    const int enemies = std::min(initEnemies, static_cast<int>(enemyMen.size()));
    const float step = initEnemies > 0 ? 1.0f / static_cast<float>(initEnemies) : 0.0f;
    delay = 0.0f;
    for (int k = enemies - 1; k >= 0; --k) {
        enemyMen[k]->state = DeliveryMan::Stand;
        CommonUtil::commonEnterAni(enemyMen[k], delay);
        delay += step;
    }
}

void ObjLayer::go() { startGoProc(); }

void ObjLayer::startGoProc() {
    for (int k = std::min(3, static_cast<int>(userMen.size())) - 1; k >= 0; --k) userMen[k]->stand();
    const int initEnemies = stageEnemy ? stageEnemy->INIT_ENEMY_NO : 0;
    for (int k = std::min(initEnemies, static_cast<int>(enemyMen.size())) - 1; k >= 0; --k) enemyMen[k]->stand();
    schedule("goProc", [this](float dt) { goProc(dt); }, 0.0f);
    if (stageEnemy && stageEnemy->MODE == 1) UILayer::getInstance()->startRemainTime();
    regen();
    enterMan();
    playSeconds = nowSeconds();
}

void ObjLayer::stopGoProc() { unschedule("goProc"); }

bool ObjLayer::isGoProcRunning() const { return isScheduled("goProc"); }

void ObjLayer::goProc(float dt) {
    ballProc(dt);
    comProc(dt);
    resultProc(dt);
}

void ObjLayer::enterMan() {
    bool entered = false;
    for (auto* team : {&userMen, &enemyMen}) {
        for (int i = static_cast<int>(team->size()) - 1; i >= 0; --i) {
            if ((*team)[i]->state == DeliveryMan::Waiting) {
                (*team)[i]->spawn();
                entered = true;
                break;
            }
        }
    }
    if (!entered) return;
    const float interval = stageEnemy ? stageEnemy->INTERVAL : 0.0f;
    runAction(Sequence::create({DelayTime::create(interval), CallFunc::create([this] { enterMan(); })}));
}

void ObjLayer::stopAllChildAction() {
    if (selectedMan) selectedMan->stopAllActions();
    if (heldBall) heldBall->stopAllActions();
    if (readySprite) readySprite->stopAllActions();
    if (goSprite) goSprite->stopAllActions();
    stopAllActions();
}

// ---- Removal call-backs ----
// A removed node is cleaned up too: its animations would otherwise keep it alive for good.

void ObjLayer::delMan(DeliveryMan* man) {
    const RefPtr<DeliveryMan> keep(man);
    eraseFrom(man->team == 0 ? userMen : enemyMen, man);
    man->removeFromParent(true);
    if (selectedMan == man) {
        selectedMan = nullptr;
        heldBall = nullptr;
    }
}

void ObjLayer::delRegen(Node* node) {
    const RefPtr<Node> keep(node);
    eraseFrom(regenBalls, static_cast<RegenBall*>(node));
    node->removeFromParent(true);
    UILayer::getInstance()->refresh();
}

void ObjLayer::releaseMan() { selectedMan = nullptr; }

// ---- Touch ----

bool ObjLayer::touchBegan(Touch* touch) {
    if (selectedMan || heldBall) return true;
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    DeliveryMan* found = nullptr;
    for (int i = static_cast<int>(userMen.size()) - 1; i >= 0; --i) {
        DeliveryMan* man = userMen[i];
        if (man->state < DeliveryMan::Move || man->state > DeliveryMan::Attack) continue;
        if (!CommonUtil::isTouchInside(man, point)) continue;
        if (!found || man->getZOrder() > found->getZOrder()) found = man;
    }
    if (!found) return true;
    selectedMan = found;
    dragOffset = point - found->getPosition();

    Data* data = Data::getInstance();
    if (found->team == 0 && data->ballCount > 0) {
        data->playEffect("snd/power_gage.ogg");
        found->charge();
        TissueBall* ball = TissueBall::create(found);
        heldBall = ball;
        found->heldBall = ball;
        ball->setAnchorPoint({0.5f, 0.5f});
        ball->setPosition(found->getPositionX() + 50.0f, found->getPositionY() + 70.0f);
        addChild(ball, depthOf(found->getPositionY() + 1.0f));
        balls.emplace_back(ball);
        ball->showTrail();
        chargeStartMs = nowMs();
        if (!data->fullPowerActive) UILayer::getInstance()->startPowGage();
    }
    return true;
}

void ObjLayer::touchMoved(Touch* touch) {
    DeliveryMan* man = selectedMan;
    if (!man || man->state > DeliveryMan::Charge) return;
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    const float x = std::clamp(point.x - dragOffset.x, 190.0f, 925.0f);
    float y = point.y - dragOffset.y;
    if (y < 0.0f) y = 0.0f;
    if (y > getLimitManY(x) - 30.0f) y = getLimitManY(x) - 30.0f;
    man->setPosition(x, y);
    reorderChild(man, depthOf(y));
    if (heldBall) {
        heldBall->setPosition(man->team == 0 ? x + 50.0f : x - 42.0f, y + 70.0f);
        reorderChild(heldBall, depthOf(y + 1.0f));
    }
    collectRegenBalls(man);
    checkHurdles(man);
}

void ObjLayer::touchEnded(Touch* /*touch*/) {
    DeliveryMan* man = selectedMan;
    if (!man) return;
    Data* data = Data::getInstance();
    if (man->state != DeliveryMan::Charge) {
        if (data->ballCount < 1) {
            if (data->skipBallPopup == 1) {
                UILayer::getInstance()->startInform(TextTable::get("battle.noBalls"));
            } else {
                GameScene::getInstance()->runPopup(4);
            }
        }
    } else if (heldBall) {
        chargeEndMs = nowMs();
        const long long held = chargeEndMs - chargeStartMs;
        int power = static_cast<int>(std::min<long long>(held / 16, 50));
        if (power < 0) power = 0;
        if (data->fullPowerActive) power = 50;
        chargeEndMs = 0;
        throwCount += 1;
        TissueBall* ball = heldBall;
        ball->state = TissueBall::Flying;
        ball->power = power;
        ball->remaining = power;
        heldBall = nullptr;
        man->heldBall = nullptr;
        if (data->ballCount > 0) {
            data->ballCount -= 1;
            data->saveData();
            UILayer::getInstance()->refresh();
            if (!data->fullPowerActive) UILayer::getInstance()->stopPowGage();
        }
        man->stopAllActions();
        man->runAction(Sequence::create({CallFunc::create([man] { man->attack(); }), DelayTime::create(0.2f),
                                         CallFunc::create([man] { man->stand(); })}));
    }
    selectedMan = nullptr;
}

// The charge is dropped: no ball leaves the stock, the one in his hand fades, the gauge empties and
// the man stands, so a later release or tap cannot throw with a hold that counted the interruption.
void ObjLayer::touchCancelled(Touch* /*touch*/) {
    DeliveryMan* man = selectedMan;
    selectedMan = nullptr;
    if (!man || !heldBall) return;
    heldBall->state = TissueBall::Fading;
    heldBall = nullptr;
    man->heldBall = nullptr;
    chargeStartMs = 0;
    if (man->state == DeliveryMan::Charge) {
        man->state = DeliveryMan::Stand;  // stand() alone leaves a charging man as he is
        man->stand();
    }
    if (!Data::getInstance()->fullPowerActive) UILayer::getInstance()->stopPowGage();
}

// ---- Balls ----

namespace {

// Phase factor by how much of the flight is left, then band factor by power.
struct StepTable {
    float phase[5][5];  // [band][r<0.2p, r<0.4p, r<0.6p, r<0.8p, r>=0.8p]
    float band[5];
};

constexpr StepTable kXSteps = {{{1.6f, 1.46f, 1.33f, 1.21f, 1.0f},
                                {0.9f, 0.8f, 0.8f, 0.9f, 1.0f},
                                {0.6f, 0.7f, 0.8f, 0.9f, 1.0f},
                                {0.6f, 0.7f, 0.8f, 0.9f, 1.0f},
                                {0.6f, 0.7f, 0.8f, 0.9f, 1.0f}},
                               {0.5f, 0.7f, 1.0f, 1.3f, 1.5f}};

constexpr StepTable kUserYSteps = {{{0.1f, 0.2f, 0.3f, 0.4f, 0.5f},
                                    {0.2f, 0.4f, 0.5f, 0.8f, 1.0f},
                                    {0.3f, 0.4f, 0.8f, 1.0f, 1.1f},
                                    {0.4f, 0.6f, 0.8f, 1.0f, 1.2f},
                                    {0.4f, 0.6f, 0.8f, 1.0f, 1.2f}},
                                   {0.5f, 0.7f, 1.0f, 1.3f, 1.5f}};

constexpr StepTable kEnemyYSteps = {{{1.5f, 1.4f, 1.3f, 1.2f, 1.1f},
                                     {1.4f, 1.3f, 1.2f, 1.1f, 1.0f},
                                     {1.0f, 1.0f, 1.0f, 1.0f, 0.9f},
                                     {1.0f, 1.0f, 1.0f, 1.0f, 0.9f},
                                     {1.1f, 1.1f, 1.0f, 1.0f, 0.9f}},
                                    {0.5f, 0.7f, 1.0f, 1.3f, 1.5f}};

int bandOf(float p) {
    if (p <= 10.0f) return 0;
    if (p <= 20.0f) return 1;
    if (p <= 30.0f) return 2;
    if (p <= 40.0f) return 3;
    return 4;
}

// In double precision: in single precision 0.6f * 50 lies above 30, and r 30 would fall a phase early.
int phaseOf(float r, float p) {
    const double left = r;
    const double flight = p;
    if (left < 0.2 * flight) return 0;
    if (left < 0.4 * flight) return 1;
    if (left < 0.6 * flight) return 2;
    if (left < 0.8 * flight) return 3;
    return 4;
}

float stepOf(const StepTable& table, float base, float r, float p) {
    const int band = bandOf(p);
    return base * table.phase[band][phaseOf(r, p)] * table.band[band];
}

}  // namespace

float ObjLayer::getUserBallX(float remaining, float power) { return stepOf(kXSteps, -16.0f, remaining, power); }
float ObjLayer::getUserBallY(float remaining, float power) { return stepOf(kUserYSteps, 10.0f, remaining, power); }
float ObjLayer::getEnemyBallX(float remaining, float power) { return stepOf(kXSteps, 16.0f, remaining, power); }
float ObjLayer::getEnemyBallY(float remaining, float power) { return stepOf(kEnemyYSteps, -10.0f, remaining, power); }

void ObjLayer::hitMan(TissueBall* ball, DeliveryMan* man) {
    Data* data = Data::getInstance();
    const bool playersBall = ball->throwerTeam == 0;
    if (playersBall) {
        hitCount += 1;
    } else {
        hitTakenCount += 1;
    }
    if (man->team == 0) data->vibrate(200);
    effAttacked(ball->throwerTeam, ball->getPosition());
    if (man->heldBall) {
        man->heldBall->state = TissueBall::Fading;
        man->heldBall = nullptr;
        if (man == selectedMan) {
            heldBall = nullptr;
            UILayer::getInstance()->stopPowGage();
        }
    }
    const int damage = ball->direction == 1 ? userPow : (playersBall ? userPow : (stageEnemy ? stageEnemy->POW : 0));
    man->hp = std::max(0, man->hp - damage);
    man->refresh();
    if (man->hp < 1) {
        if (stageEnemy && stageEnemy->MODE == 1 && playersBall) {
            UILayer::getInstance()->downCount += 1;
            UILayer::getInstance()->refreshDown();
        }
        man->state = DeliveryMan::Die;
        if (man->team == 0 && data->manCount > 0) {
            data->manCount -= 1;
            data->saveData();
            UILayer::getInstance()->refresh();
        }
        man->stopAllActions();
        man->runAction(Sequence::create({CallFunc::create([man] { man->die(); }), DelayTime::create(2.0f),
                                         CallFunc::create([this, man] { delMan(man); })}));
    } else {
        man->state = DeliveryMan::Attacked;
        man->stopAllActions();
        man->runAction(Sequence::create({CallFunc::create([man] { man->attacked(); }), DelayTime::create(0.2f),
                                         CallFunc::create([man] { man->stand(); })}));
    }
    ball->remaining = 0;
    if (man == selectedMan) selectedMan = nullptr;
}

void ObjLayer::ballProc(float /*dt*/) {
    const bool fullPower = Data::getInstance()->fullPowerActive != 0;
    for (int i = static_cast<int>(balls.size()) - 1; i >= 0; --i) {
        TissueBall* ball = balls[i];
        if (ball->state != TissueBall::Flying) continue;
        const float r = static_cast<float>(ball->remaining);
        const float p = static_cast<float>(ball->power);
        const float dx = ball->direction == 1 ? getUserBallX(r, p) : getEnemyBallX(r, p);
        const float dy = ball->direction == 1 ? getUserBallY(r, p) : getEnemyBallY(r, p);
        ball->setPosition(ball->getPositionX() + dx, ball->getPositionY() + dy);
        const float y = ball->getPositionY();
        reorderChild(ball, ball->direction == 1 ? depthOf(y - 120.0f) : depthOf(y + 120.0f));

        if (static_cast<double>(ball->remaining) < 0.75 * static_cast<double>(ball->power) || fullPower) {
            Array<DeliveryMan>& targets = ball->direction == 1 ? enemyMen : userMen;
            for (int j = static_cast<int>(targets.size()) - 1; j >= 0; --j) {
                DeliveryMan* man = targets[j];
                if (man->state == DeliveryMan::Waiting || man->state == DeliveryMan::Tumble ||
                    man->state == DeliveryMan::Die) {
                    continue;
                }
                if (!CommonUtil::isTouchInside(man, ball->getPosition())) continue;
                hitMan(ball, man);
                break;
            }
        }

        if (!ball->bounced) {
            for (int h = static_cast<int>(hurdles.size()) - 1; h >= 0; --h) {
                const int reaction = hurdles[h]->record->REACTION;
                if (reaction != 3 && reaction != 4 && reaction <= 5) continue;
                if (!hurdles[h]->isCollisionBall(ball)) continue;
                ball->bounced = true;
                if (reaction == 3) {
                    if (ball->throwerTeam == 0) {
                        ball->direction = -ball->direction;
                    } else {
                        ball->remaining = 0;
                    }
                } else if (reaction == 4) {
                    ball->remaining = 0;
                }
                break;
            }
        }

        ball->remaining -= 1;
        if (ball->remaining < 0) {
            ball->state = TissueBall::Fading;
            ball->remaining = 0;
        }
    }

    for (int i = static_cast<int>(balls.size()) - 1; i >= 0; --i) {
        TissueBall* ball = balls[i];
        if (ball->state != TissueBall::Fading) continue;
        const uint8_t opacity = ball->sprite->getOpacity();
        if (opacity == 0) {
            ball->hideTrail();
            const RefPtr<TissueBall> keep(ball);
            balls.erase(balls.begin() + i);
            ball->removeFromParent(false);
        } else {
            ball->sprite->setOpacity(static_cast<uint8_t>(std::max(0, opacity - 20)));
        }
    }
}

// ---- Enemy AI ----

namespace {

struct AIRates {
    int move, stand, attack;
    int minMove, maxMove, minStand, maxStand;
    float speed;
    int r1, r2, r3, r4, r5;
};

template <class Record>
AIRates ratesOf(const Record& r) {
    return {r.MOVE_RATE, r.STAND_RATE, r.ATTACK_RATE, r.MIN_MOVE_TIME, r.MAX_MOVE_TIME, r.MIN_STAND_TIME,
            r.MAX_STAND_TIME, r.MOVE_D, r.ATTACK_RATE_1, r.ATTACK_RATE_2, r.ATTACK_RATE_3, r.ATTACK_RATE_4,
            r.ATTACK_RATE_5};
}

constexpr float kDegreesToRadians = 0.017453292f;

}  // namespace

void ObjLayer::comProc(float /*dt*/) {
    for (int i = static_cast<int>(enemyMen.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(enemyMen.size())) continue;
        DeliveryMan* man = enemyMen[i];
        if (man->state == DeliveryMan::Waiting || man->state == DeliveryMan::Tumble || man->state == DeliveryMan::Die) {
            continue;
        }
        if (man->state == DeliveryMan::Stand && man->aiTimer < 1) setComAI(man);
        actComAI(man);
    }
}

void ObjLayer::setComAI(DeliveryMan* man) {
    switch (man->spawnRecord ? man->spawnRecord->AI_TYPE : 0) {
        case 1: setComAI_Random(man); break;
        case 2: setComAI_Boundary(man); break;
        case 3: setComAI_Patrol(man); break;
        case 4: setComAI_HideNSeek(man); break;
        default: break;
    }
}

void ObjLayer::actComAI(DeliveryMan* man) {
    switch (man->spawnRecord ? man->spawnRecord->AI_TYPE : 0) {
        case 1: actComAI_Random(man); break;
        case 2: actComAI_Boundary(man); break;
        case 3: actComAI_Patrol(man); break;
        case 4: actComAI_HideNSeek(man); break;
        default: break;
    }
}

void ObjLayer::enemyThrow(DeliveryMan* man, int r1, int r2, int r3, int r4, int r5, bool moveAfter) {
    man->charge();
    TissueBall* ball = TissueBall::create(man);
    ball->setAnchorPoint({0.5f, 0.5f});
    ball->setPosition(man->getPositionX() - 42.0f, man->getPositionY() + 70.0f);
    addChild(ball, depthOf(man->getPositionY() + 1.0f));
    balls.emplace_back(ball);
    ball->showTrail();

    man->stopAllActions();
    man->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([man] { man->attack(); }),
                                     DelayTime::create(0.2f), CallFunc::create([man, moveAfter] {
                                         if (moveAfter) {
                                             man->move();
                                         } else {
                                             man->stand();
                                         }
                                     })}));

    const int roll = CommonUtil::getRandomMinAndMax(0, r1 + r2 + r3 + r4 + r5);
    int power;
    if (roll < r1) {
        power = CommonUtil::getRandomMinAndMax(1, 10);
    } else if (roll < r1 + r2) {
        power = CommonUtil::getRandomMinAndMax(10, 20);
    } else if (roll < r1 + r2 + r3) {
        power = CommonUtil::getRandomMinAndMax(20, 30);
    } else if (roll < r1 + r2 + r3 + r4) {
        power = CommonUtil::getRandomMinAndMax(30, 40);
    } else {
        power = CommonUtil::getRandomMinAndMax(40, 50);
    }
    power = std::clamp(power, 1, 50);
    ball->state = TissueBall::Flying;
    ball->power = power;
    ball->remaining = power;
}

namespace {

template <class Record>
void chooseWanderer(ObjLayer& field, DeliveryMan* man, const Record& record,
                    void (ObjLayer::*throwBall)(DeliveryMan*, int, int, int, int, int, bool)) {
    const AIRates rates = ratesOf(record);
    const int roll = CommonUtil::getRandomMinAndMax(0, rates.move + rates.stand + rates.attack);
    if (roll < rates.move) {
        man->aiTimer = CommonUtil::getRandomMinAndMax(rates.minMove, rates.maxMove);
        man->heading = CommonUtil::getRandomMinAndMax(0.0f, 360.0f);
        man->move();
    } else if (roll < rates.move + rates.attack) {
        (field.*throwBall)(man, rates.r1, rates.r2, rates.r3, rates.r4, rates.r5, false);
    } else {
        man->aiTimer = CommonUtil::getRandomMinAndMax(rates.minStand, rates.maxStand);
        man->stand();
    }
}

}  // namespace

void ObjLayer::setComAI_Random(DeliveryMan* man) {
    if (const auto* record = DB::find(DB::getInstance()->aiRandom, man->spawnRecord->AI_UID)) {
        chooseWanderer(*this, man, *record, &ObjLayer::enemyThrow);
    }
}

void ObjLayer::setComAI_Boundary(DeliveryMan* man) {
    if (const auto* record = DB::find(DB::getInstance()->aiBoundary, man->spawnRecord->AI_UID)) {
        chooseWanderer(*this, man, *record, &ObjLayer::enemyThrow);
    }
}

namespace {

// One frame of a wandering man's walk along his heading, before the limits of his kind.
Vec2 wanderStep(DeliveryMan* man, float speed) {
    if (man->getPositionX() < 35.0f && man->getPositionY() > 540.0f) man->heading = 315.0f;
    const float radians = man->heading * kDegreesToRadians;
    return {man->getPositionX() + speed * std::cos(radians), man->getPositionY() + speed * std::sin(radians)};
}

}  // namespace

void ObjLayer::placeWanderer(DeliveryMan* man, Vec2 at) {
    man->setPosition(at);
    reorderChild(man, depthOf(at.y));
    if (man->aiTimer == 0) man->stand();
}

void ObjLayer::actComAI_Random(DeliveryMan* man) {
    const auto* record = DB::find(DB::getInstance()->aiRandom, man->spawnRecord->AI_UID);
    if (record && man->state == DeliveryMan::Move) {
        Vec2 next = wanderStep(man, record->MOVE_D);
        next.x = std::clamp(next.x, 35.0f, 925.0f);
        if (next.y > 540.0f) next.y = 539.0f;
        if (next.y < getLimitManY(next.x) + 30.0f) next.y = getLimitManY(next.x) + 30.0f;
        placeWanderer(man, next);
    }
    man->aiTimer = std::max(0, man->aiTimer - 1);
}

void ObjLayer::actComAI_Boundary(DeliveryMan* man) {
    const auto* record = DB::find(DB::getInstance()->aiBoundary, man->spawnRecord->AI_UID);
    if (record && man->state == DeliveryMan::Move) {
        Vec2 next = wanderStep(man, record->MOVE_D);
        // The upper limit is applied last, so a narrow box holds the man at its right edge.
        next.x = std::max(next.x, record->SX + 35.0f);
        next.x = std::min(next.x, record->SX + record->SW - 35.0f);
        const float lower = std::max(getLimitManY(next.x) + 30.0f, record->SY);
        if (next.y > record->SY + record->SH - 100.0f) next.y = record->SY + record->SH - 100.0f;
        if (next.y < lower) next.y = lower;
        placeWanderer(man, next);
    }
    man->aiTimer = std::max(0, man->aiTimer - 1);
}

void ObjLayer::moveToward(DeliveryMan* man, Vec2 target, float speed) {
    const Vec2 position = man->getPosition();
    const float distance = CommonUtil::getDistanceBetweenTwoPoint(position, target);
    if (distance > 0.0f) {
        man->setPosition(position.x + speed * (target.x - position.x) / distance,
                         position.y + speed * (target.y - position.y) / distance);
    }
    reorderChild(man, depthOf(man->getPositionY()));
}

void ObjLayer::setComAI_Patrol(DeliveryMan* man) {
    // Without his record a man has nowhere to walk: he stays standing.
    if (!DB::find(DB::getInstance()->aiPatrol, man->spawnRecord->AI_UID)) return;
    man->aiTimer = 0;
    man->heading = -1.0f;
    man->move();
}

void ObjLayer::actComAI_Patrol(DeliveryMan* man) {
    const auto* record = DB::find(DB::getInstance()->aiPatrol, man->spawnRecord->AI_UID);
    if (!record || man->state != DeliveryMan::Move) return;
    const Vec2 end = man->heading == -1.0f ? Vec2{record->START_X, record->START_Y} : Vec2{record->END_X, record->END_Y};
    const float jitterX = CommonUtil::getRandomMinAndMax(-30.0f, 30.0f);
    const float jitterY = CommonUtil::getRandomMinAndMax(-30.0f, 30.0f);
    const Vec2 target{end.x + jitterX, end.y + jitterY};
    moveToward(man, target, record->MOVE_D);
    if (CommonUtil::isTouchInside(man, target)) man->heading = -man->heading;
}

void ObjLayer::setComAI_HideNSeek(DeliveryMan* man) {
    const auto* record = DB::find(DB::getInstance()->aiHideNSeek, man->spawnRecord->AI_UID);
    if (!record) return;
    const int roll = CommonUtil::getRandomMinAndMax(0, record->MOVE_RATE + record->STAND_RATE + record->ATTACK_RATE);
    if (roll < record->MOVE_RATE + record->ATTACK_RATE) {
        man->aiTimer = 0;
        man->heading = 1.0f;
        man->move();
    } else {
        man->aiTimer = CommonUtil::getRandomMinAndMax(record->MIN_STAND_TIME, record->MAX_STAND_TIME);
        man->stand();
    }
}

void ObjLayer::actComAI_HideNSeek(DeliveryMan* man) {
    const auto* record = DB::find(DB::getInstance()->aiHideNSeek, man->spawnRecord->AI_UID);
    if (record && man->state == DeliveryMan::Move) {
        Vec2 target{record->HIDE_X, record->HIDE_Y};
        if (man->heading != -1.0f) {
            const float jitterX = CommonUtil::getRandomMinAndMax(-30.0f, 30.0f);
            const float jitterY = CommonUtil::getRandomMinAndMax(-30.0f, 30.0f);
            target = {record->SHOW_X + jitterX, record->SHOW_Y + jitterY};
        }
        moveToward(man, target, record->MOVE_D);
        if (CommonUtil::isTouchInside(man, target)) {
            if (man->heading == -1.0f) {
                man->stand();
            } else {
                const int roll = CommonUtil::getRandomMinAndMax(0, record->MOVE_RATE + record->ATTACK_RATE);
                if (roll < record->ATTACK_RATE) {
                    enemyThrow(man, record->ATTACK_RATE_1, record->ATTACK_RATE_2, record->ATTACK_RATE_3,
                               record->ATTACK_RATE_4, record->ATTACK_RATE_5, true);
                }
                man->heading = -1.0f;
            }
        }
    }
    man->aiTimer = std::max(0, man->aiTimer - 1);
}

// ---- Obstacles and pick-ups met by a dragged man ----

void ObjLayer::dropHeldBall(DeliveryMan* man) {
    if (!heldBall) return;
    heldBall->state = TissueBall::Fading;
    heldBall = nullptr;
    man->heldBall = nullptr;
    UILayer::getInstance()->stopPowGage();
}

void ObjLayer::checkHurdles(DeliveryMan* man) {
    Hurdle* hit = nullptr;
    for (int i = static_cast<int>(hurdles.size()) - 1; i >= 0; --i) {
        Hurdle* hurdle = hurdles[i];
        if (hurdle == man->hurdleInside) {
            if (!hurdle->isCollisionMan(man)) man->hurdleInside = nullptr;
            continue;
        }
        if (hurdle->isCollisionMan(man)) {
            hit = hurdle;
            break;
        }
    }
    if (!hit) return;
    hurdleHitCount += 1;
    man->hurdleInside = hit;

    Data* data = Data::getInstance();
    UILayer* ui = UILayer::getInstance();
    if (data->antiHurdleCount > 0) {
        data->antiHurdleCount -= 1;
        data->saveData();
        effAntiHurdle(man->getPosition());
        ui->refresh();
        return;
    }
    switch (hit->record->REACTION) {
        case 0:
            data->playEffect("snd/hurdle_tumble.ogg");
            man->state = DeliveryMan::Tumble;
            man->stopAllActions();
            man->runAction(Sequence::create({CallFunc::create([man] { man->tumble(); }), DelayTime::create(0.02f),
                                             CallFunc::create([this] { releaseMan(); }), DelayTime::create(2.98f),
                                             CallFunc::create([man] { man->stand(); })}));
            dropHeldBall(man);
            break;
        case 1:
            data->playEffect("snd/hurdle_stun.ogg");
            man->state = DeliveryMan::Stun;
            effHold(man->getPosition());
            man->stopAllActions();
            man->runAction(Sequence::create({CallFunc::create([man] { man->stun(); }), DelayTime::create(0.02f),
                                             CallFunc::create([this] { releaseMan(); }),
                                             CallFunc::create([man] { man->stand(); })}));
            dropHeldBall(man);
            break;
        case 2:
        case 4: {
            const bool two = hit->record->REACTION == 4;
            data->playEffect("snd/hurdle_hit.ogg");
            man->hp -= two ? 2 : 1;
            effNumber(two ? 1 : 0, man->getPosition());
            if (man->hp < 1) man->hp = 1;  // an obstacle never kills
            man->refresh();
            break;
        }
        case 5:
            if (data->ballCount <= 0) break;
            data->playEffect("snd/hurdle_fire.ogg");
            data->ballCount -= 1;
            effNumber(2, man->getPosition());
            if (data->ballCount == 0 && heldBall) {
                man->state = DeliveryMan::Stand;
                man->stand();
                dropHeldBall(man);
            }
            ui->refresh();
            break;
        default:
            break;
    }
}

void ObjLayer::collectRegenBalls(DeliveryMan* man) {
    Data* data = Data::getInstance();
    for (int i = static_cast<int>(regenBalls.size()) - 1; i >= 0; --i) {
        RegenBall* pickup = regenBalls[i];
        if (pickup->state != RegenBall::Available) continue;
        if (!CommonUtil::isTouchInside(man, pickup->getPosition())) continue;
        data->playEffect("snd/regenball_hit.ogg");
        data->ballCount = Data::addSaturated(data->ballCount, regenCount);
        pickup->state = RegenBall::Taken;
        pickup->stopAllActions();
        pickup->runAction(Sequence::create({CallFunc::create([pickup] { pickup->gain(); }), DelayTime::create(0.5f),
                                            CallFunc::create([] { UILayer::getInstance()->twinkle(); }),
                                            CallFunc::create([this, pickup] { delRegen(pickup); })}));
    }
}

void ObjLayer::reportNoRegenArea() {
    if (reportedNoRegenArea_) return;
    reportedNoRegenArea_ = true;
    log("battle: stage %d-%d has no regeneration area; no pick-ups appear", location, stage);
}

void ObjLayer::regen() {
    if (regenAreas.empty()) {
        reportNoRegenArea();
        return;
    }
    const DB_StageRegenArea* area = regenAreas[CommonUtil::getRandomMinAndMax(0, static_cast<int>(regenAreas.size()) - 1)];
    const float x = CommonUtil::getRandomMinAndMax(area->SX, area->SX + area->SW);
    float y = CommonUtil::getRandomMinAndMax(area->SY, area->SY + area->SH);
    if (y > getLimitManY(x)) y = getLimitManY(x);
    RegenBall* pickup = RegenBall::create();
    pickup->setAnchorPoint({0.5f, 0.5f});
    pickup->setPosition(x, y);
    addChild(pickup, depthOf(y));
    regenBalls.emplace_back(pickup);
    pickup->runAction(Sequence::create({CallFunc::create([pickup] { pickup->regen(); }), DelayTime::create(5.0f),
                                        CallFunc::create([this, pickup] { delRegen(pickup); })}));
    // A broken table must not make pick-ups appear every frame.
    const float interval = std::max(regenTime, 0.1f);
    runAction(Sequence::create({DelayTime::create(interval), CallFunc::create([this] { regen(); })}));
}

// ---- Outcome ----

void ObjLayer::finishBattle(bool timeAttack) {
    playSeconds = nowSeconds() - playSeconds;
    if (timeAttack) UILayer::getInstance()->stopRemainTime();
    stopGoProc();
    UILayer::getInstance()->stopPowGage();
    runAction(Sequence::create({DelayTime::create(1.0f), CallFunc::create([this, timeAttack] {
                                    if (timeAttack) {
                                        resultTimeAttack();
                                    } else {
                                        resultNormal();
                                    }
                                })}));
}

void ObjLayer::resultProc(float /*dt*/) {
    Data::getInstance()->battleLost = 1;
    if (stageEnemy && stageEnemy->MODE == 1 && UILayer::getInstance()->remainTime <= 0.0f) {
        finishBattle(true);
        return;
    }
    if (!enemyMen.empty() && !userMen.empty()) return;
    finishBattle(false);
}

namespace {
void handOverToResult(ObjLayer* field) {
    Data::getInstance()->saveData();
    field->runAction(CallFunc::create([] { GameScene::getInstance()->runResult(); }));
}
}  // namespace

void ObjLayer::resultNormal() {
    if (!enemyMen.empty() || userMen.empty()) {
        loseProc();
    } else {
        winProc();
    }
    medalProc();
    handOverToResult(this);
}

void ObjLayer::resultTimeAttack() {
    if (stageEnemy && UILayer::getInstance()->downCount >= stageEnemy->GOAL_ENEMY_NO) {
        winProc();
    } else {
        loseProc();
    }
    medalProc();
    handOverToResult(this);
}

void ObjLayer::winProc() {
    Data* data = Data::getInstance();
    data->progressAdvanced = 0;
    if (data->allCleared != 1) {
        const int reached = data->reachedLocation;
        const int cleared = data->clearedStages;
        if (reached < location) {
            data->reachedLocation = location;
            data->clearedStages = stage;
            data->progressAdvanced = 1;
        } else if (reached == location && cleared < stage) {
            data->clearedStages = stage;
            data->progressAdvanced = 1;
        }
        if (data->clearedStages == 10) {
            data->reachedLocation += 1;
            data->clearedStages = 0;
        }
        if ((data->reachedLocation == 3 && data->clearedStages == 10) ||
            (data->reachedLocation == 4 && data->clearedStages == 0)) {
            data->allCleared = 1;
        }
    }
    data->battleLost = 0;
    const int stars = data->getCalcStar();
    if (location >= 1 && location <= 3 && stage >= 1 && stage <= 10 && stars > data->stars[location - 1][stage - 1]) {
        data->stars[location - 1][stage - 1] = stars;
    }
}

void ObjLayer::loseProc() {
    Data* data = Data::getInstance();
    data->manCount = 3;
    if (data->allCleared == 1) return;
    data->clearedStagesBeforeLoss = data->clearedStages;
    data->clearedStages = 0;
    data->starsBeforeLoss = data->stars;
    if (data->reachedLocation >= 1 && data->reachedLocation <= 3) data->stars[data->reachedLocation - 1].fill(0);
}

void ObjLayer::medalProc() {
    Data* data = Data::getInstance();
    int won = data->getCalcMedal();
    if (data->battleLost == 1) {
        won = static_cast<int>(won * 0.2);
    } else if (data->progressAdvanced != 1) {
        won = static_cast<int>(won * 0.5);
    }
    data->medals = Data::addSaturated(data->medals, won);
    lastMedalsWon = won;
    char text[16];
    std::snprintf(text, sizeof text, "%d", won);
    ResultLayer::getInstance()->medalLabel->setString(text);
}

// ---- Effects ----

namespace {
template <class Effect>
void playEffect(ObjLayer* field, Effect* effect, Vec2 at, int z, void (ObjLayer::*callback)(Node*)) {
    effect->setPosition(at);
    field->addChild(effect, z);
    effect->runAction(Sequence::create({CallFunc::create([effect] { effect->ani(); }), DelayTime::create(1.0f),
                                        CallFunc::create([field, effect, callback] { (field->*callback)(effect); })}));
}
}  // namespace

void ObjLayer::effAttacked(int team, Vec2 point) {
    Data::getInstance()->playEffect("snd/hit.ogg");
    playEffect(this, EffAttacked::create(team), point, team == 0 ? 640 : 0, &ObjLayer::effAttackedCB);
}

void ObjLayer::effNumber(int kind, Vec2 point) {
    playEffect(this, EffNumber::create(kind), {point.x, point.y + 75.0f}, 640, &ObjLayer::effNumberCB);
}

void ObjLayer::effHold(Vec2 point) {
    playEffect(this, EffHold::create(), {point.x, point.y + 95.0f}, depthOf(point.y - 1.0f), &ObjLayer::effHoldCB);
}

void ObjLayer::effAntiHurdle(Vec2 point) {
    Data::getInstance()->playEffect("snd/anti_hurdle.ogg");
    playEffect(this, EffAntiHurdle::create(), point, depthOf(point.y - 1.0f), &ObjLayer::effAntiHurdleCB);
}

void ObjLayer::effAttackedCB(Node* effect) { effect->removeFromParent(true); }
void ObjLayer::effNumberCB(Node* effect) { effect->removeFromParent(true); }
void ObjLayer::effHoldCB(Node* effect) { effect->removeFromParent(true); }
void ObjLayer::effAntiHurdleCB(Node* effect) { effect->removeFromParent(true); }
