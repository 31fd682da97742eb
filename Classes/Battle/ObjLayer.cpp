/*
 * Holds the battle field as one shared layer, lays out a stage on it and runs its opening. Set-up
 * steps fill what later ones read: spawn areas come before the men, and the score reset before the
 * enemies, whose set-up computes the base score. Men are created Waiting at scale zero; ready()
 * brings on the first few, go() starts the per-frame process, and enterMan() feeds in the rest at
 * intervals. The arrays hold references besides the scene's own, so a removal has to deal with
 * both.
 */
#include "Battle/ObjLayer.h"

#include <algorithm>

#include "Battle/DeliveryMan.h"
#include "Battle/Hurdle.h"
#include "Battle/RegenBall.h"
#include "Battle/TissueBall.h"
#include "Battle/UILayer.h"
#include "Common/CommonUtil.h"
#include "Data/DB.h"
#include "Data/Data.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"

using namespace engine;

ObjLayer* ObjLayer::m_inst = nullptr;

namespace {

// Drops the array's reference to the item; an item that is not there changes nothing. Later
// elements move down one index, which a loop that can lose men on its way must allow for.
template <class T>
void eraseFrom(ObjLayer::Array<T>& array, const T* item) {
    const auto it = std::find_if(array.begin(), array.end(), [item](const RefPtr<T>& p) { return p.get() == item; });
    if (it != array.end()) array.erase(it);
}

}  // namespace

ObjLayer* ObjLayer::getInstance() {
    if (!m_inst) {
        // The pointer is set before init() runs, so code reached from there that asks for the
        // instance gets this one instead of building a second.
        m_inst = new ObjLayer();  // the singleton's own reference
        m_inst->init();
    }
    return m_inst;
}

// Gives up just the singleton's own reference. The destructor is what clears m_inst, so while
// something else still holds the layer, getInstance() goes on returning it.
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
        // Runs when the counters are asked for, so it reports their values at that moment and not
        // those at set-up.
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

// Subtracts the origin before dividing. With an origin of 900,000 ns and a clock of 1,100,000 ns
// the result is 0 ms, while truncating both first would give 1. Without an instance the origin is
// 0.
long long ObjLayer::nowMs() {
    const int64_t origin = m_inst ? m_inst->clockOriginNs : 0;
    return (Director::getInstance()->getGameClock().nanoseconds() - origin) / 1000000;
}

int ObjLayer::nowSeconds() { return static_cast<int>(nowMs() / 1000); }

// Height of the back line at x, by linear interpolation: x 480 gives 74 + 499 * 480 / 960 = 323.5.
// An x outside 0 to 960 gives 0.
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

// A lower y gives a higher z: y 100 gives 540 and y 400 gives 240, so the man nearer the bottom is
// drawn over the other.
int ObjLayer::depthOf(float y) { return static_cast<int>(640.0f - y); }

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

// Has to run before initEnemy(), which puts the stage's value into baseScore; the other way round
// that value would be wiped to 0.
void ObjLayer::initScore() {
    baseScore = 0;
    throwCount = 0;
    hitCount = 0;
    hitTakenCount = 0;
    hurdleHitCount = 0;
}

// Both sprites start transparent and wait for ready(), which uses them without a null check and so
// needs this call first. Their z of 640 puts them over men standing at a y above 0.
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
    // Empties the array only; taking a node off the layer needs removeFromParent(), as in
    // delMan().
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
        const HurdleReaction reaction = record->REACTION;
        // Obstacles that make a man tumble or stun him lie flat at z 0, under the men, with record
        // 1001 as the exception. The others are sorted by the lower edge of their man box: SY 200
        // with MAN_CY 20 gives z 420, in front of a man at y 300 (z 340).
        const bool walkedOver =
            (reaction == HurdleReaction::Tumble || reaction == HurdleReaction::Stun) && record->UID != 1001;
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
        // An AI type of 0 marks an area for the player's men; any other value makes it an enemy
        // area.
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
    // A level with no upgrade record falls back to a fixed value, so the battle can still be set
    // up.
    userHp = hpRecord ? hpRecord->HP : 1;
    userPow = powRecord ? powRecord->POW : 1;
    regenTime = timeRecord ? timeRecord->REGENTIME : 5.0f;
    regenCount = countRecord ? countRecord->REGENCNT : 1;
    // Must return here: the loop below would otherwise pick an index between 0 and -1 from an
    // empty array.
    if (userSpawns.empty()) {
        if (menToPlace > 0) log("battle: stage %d-%d has no spawn area for the player's men", location, stage);
        return;
    }
    for (int i = 0; i < menToPlace; ++i) {
        DB_StageSpawn* spawn = userSpawns[CommonUtil::getRandomMinAndMax(0, static_cast<int>(userSpawns.size()) - 1)];
        const float x = CommonUtil::getRandomMinAndMax(spawn->SX, spawn->SX + spawn->SW);
        const float y = CommonUtil::getRandomMinAndMax(spawn->SY, spawn->SY + spawn->SH);
        DeliveryMan* man = DeliveryMan::create(DeliveryMan::Waiting, Team::User, userHp, userHp, spawn);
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
    // Without a stage record the enemy list stays empty, and ready(), startGoProc() and enterMan()
    // check the null pointer themselves.
    if (!stageEnemy) return;
    UILayer* ui = UILayer::getInstance();
    if (stageEnemy->MODE == 1) {
        ui->remainTime = stageEnemy->REMAIN_TIME;
        ui->downCount = 0;
        ui->showTimeAttackUI();
    } else {
        ui->hideTimeAttackUI();
    }
    // For example HP 20, POW 5 and 10 enemies give (20 + 5 + 15) * 10 = 400.
    baseScore = (stageEnemy->HP + stageEnemy->POW + 15) * stageEnemy->MAX_ENEMY_NO;
    if (enemySpawns.empty()) {
        if (stageEnemy->MAX_ENEMY_NO > 0) log("battle: stage %d-%d has no spawn area for the enemies", location, stage);
        return;
    }
    const int count = static_cast<int>(enemySpawns.size());
    for (int j = 0; j < stageEnemy->MAX_ENEMY_NO; ++j) {
        // The opening enemies take the areas in order, so that they are spread out; the others
        // draw one at random. With 3 areas, INIT_ENEMY_NO 2 and MAX_ENEMY_NO 5, men 0 and 1 get
        // areas 0 and 1, and men 2 to 4 get any of the three.
        DB_StageSpawn* spawn = j < count && j < stageEnemy->INIT_ENEMY_NO
                                   ? enemySpawns[j].get()
                                   : enemySpawns[CommonUtil::getRandomMinAndMax(0, count - 1)].get();
        float x = 0.0f, y = 0.0f;
        // At most one of these three is set, as each asks for a different AI type. If the type's
        // record is not found, the man is placed at random in the spawn area like the remaining
        // types.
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
        DeliveryMan* man = DeliveryMan::create(DeliveryMan::Waiting, DeliveryMan::enemyTeamOf(location), stageEnemy->HP,
                                               stageEnemy->HP, spawn);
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
    // The two sequences run side by side: this one begins its fade-out after 0.1 + 0.1 + 1.0 = 1.2
    // seconds, just when the other ends its delay and shows the second picture.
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
    // Setting Stand here keeps enterMan(), which looks for Waiting men, from bringing the same man
    // on twice. Delays grow from the last index down: three men enter after 0.6, 0.3 and 0 seconds
    // for indexes 0, 1 and 2.
    for (int k = users - 1; k >= 0; --k) {
        userMen[k]->state = DeliveryMan::Stand;
        CommonUtil::commonEnterAni(userMen[k], delay);
        delay += 0.3f;
    }
    const int initEnemies = stageEnemy ? stageEnemy->INIT_ENEMY_NO : 0;
    const int enemies = std::min(initEnemies, static_cast<int>(enemyMen.size()));
    // Spreads the entrances over less than a second whatever their number: 4 enemies start at 0,
    // 0.25, 0.5 and 0.75. The test avoids a division by zero.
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
    // The counts must match those in ready(), so that the men who made their entrance are the ones
    // set standing.
    for (int k = std::min(3, static_cast<int>(userMen.size())) - 1; k >= 0; --k) userMen[k]->stand();
    const int initEnemies = stageEnemy ? stageEnemy->INIT_ENEMY_NO : 0;
    for (int k = std::min(initEnemies, static_cast<int>(enemyMen.size())) - 1; k >= 0; --k) enemyMen[k]->stand();
    schedule("goProc", [this](float dt) { goProc(dt); }, 0.0f);
    if (stageEnemy && stageEnemy->MODE == 1) UILayer::getInstance()->startRemainTime();
    regen();
    enterMan();
    // Stores the clock reading at which play begins, counted from initVar(), not a duration.
    playSeconds = nowSeconds();
}

void ObjLayer::stopGoProc() { unschedule("goProc"); }

bool ObjLayer::isGoProcRunning() const { return isScheduled("goProc"); }

void ObjLayer::goProc(float dt) {
    ballProc(dt);
    comProc(dt);
    resultProc(dt);
}

// Brings on at most one Waiting man of each team, searching from the end of the array, then calls
// itself again after the stage's interval. The chain ends with the first call that finds nobody
// Waiting on either side.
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

// Stopping the layer's own actions also breaks the enterMan() chain, which runs as one of them.
// The frame process is separate and is ended by stopGoProc().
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
    // Erasing and detaching can drop the last references to the man, who is still used below; this
    // one keeps him alive until the method returns.
    const RefPtr<DeliveryMan> keep(man);
    eraseFrom(man->isUsers() ? userMen : enemyMen, man);
    man->removeFromParent(true);
    // selectedMan and heldBall are plain pointers that keep nothing alive. The ball he was holding
    // is let go with him, though this does not take it out of `balls`.
    if (selectedMan == man) {
        selectedMan = nullptr;
        heldBall = nullptr;
    }
}

void ObjLayer::delRegen(Node* node) {
    const RefPtr<Node> keep(node);
    // The cast is unchecked, so the node passed in has to be a RegenBall.
    eraseFrom(regenBalls, static_cast<RegenBall*>(node));
    node->removeFromParent(true);
    UILayer::getInstance()->refresh();
}

// Forgets the selection only: the man stays in userMen and on the field, and heldBall is left as
// it is.
void ObjLayer::releaseMan() { selectedMan = nullptr; }
