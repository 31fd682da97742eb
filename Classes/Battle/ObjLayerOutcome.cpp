/*
 * Ends the battle and books its result. resultProc watches for the end and calls finishBattle,
 * which stops the play and, a second later, runs the normal or the time-attack verdict. The
 * verdict calls winProc or loseProc, then medalProc, then saves and asks for the result scene.
 * That order matters: medalProc reads battleLost and progressAdvanced, which winProc sets.
 */
#include "Battle/ObjLayer.h"

#include <cstdio>

#include "Battle/GameScene.h"
#include "Battle/UILayer.h"
#include "Data/Data.h"
#include "Result/ResultLayer.h"
#include "engine/Action.h"

using namespace engine;

// ---- Outcome ----

void ObjLayer::finishBattle(bool timeAttack) {
    // Holds the starting time until here and the length of the battle from here on, so this must
    // run once per battle.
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
    // The battle counts as lost until winProc clears this; loseProc relies on it and does not set
    // it.
    Data::getInstance()->battleLost = 1;
    if (stageEnemy && stageEnemy->MODE == 1 && UILayer::getInstance()->remainTime <= 0.0f) {
        finishBattle(true);
        return;
    }
    // The battle goes on while both sides have men.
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
    // If both sides are empty, the user loses.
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
        // With location 1 reached and 4 stages cleared, a win at 1-5 moves progress to 5, while a
        // win at 1-3 changes nothing and medalProc then halves the medals.
        if (reached < location) {
            data->reachedLocation = location;
            data->clearedStages = stage;
            data->progressAdvanced = 1;
        } else if (reached == location && cleared < stage) {
            data->clearedStages = stage;
            data->progressAdvanced = 1;
        }
        // Ten cleared stages become the next location with none cleared: a first win at 1-10 gives
        // location 2 and 0. After 3-10 this gives 4 and 0, which sets allCleared below.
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
    // Locations and stages count from 1, the array from 0. A worse result does not replace better
    // stars.
    if (location >= 1 && location <= 3 && stage >= 1 && stage <= 10 && stars > data->stars[location - 1][stage - 1]) {
        data->stars[location - 1][stage - 1] = stars;
    }
}

void ObjLayer::loseProc() {
    Data* data = Data::getInstance();
    // The men are refilled on every loss; progress and stars are lost just while the game is not
    // yet all cleared.
    data->manCount = 3;
    if (data->allCleared == 1) return;
    // The old values are kept before they are wiped. With location 2 reached, its own row of stars
    // is cleared and that of location 1 stays.
    data->clearedStagesBeforeLoss = data->clearedStages;
    data->clearedStages = 0;
    data->starsBeforeLoss = data->stars;
    if (data->reachedLocation >= 1 && data->reachedLocation <= 3) data->stars[data->reachedLocation - 1].fill(0);
}

void ObjLayer::medalProc() {
    Data* data = Data::getInstance();
    int won = data->getCalcMedal();
    // Loss is tested first because progressAdvanced is not reset by it. Fractions are cut off: 33
    // medals become 6 after a loss and 16 after a win without progress.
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
