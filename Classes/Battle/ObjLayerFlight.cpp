/*
 * Flies the balls a frame at a time, works out their hits and fades them out when spent. ballProc
 * moves a flying ball by a step from the tables, tests men, then obstacles, then counts its
 * remaining frames down. hitMan and some obstacles end a flight by setting remaining to 0, which
 * the countdown in the same frame turns into Fading. A second pass lowers the opacity of fading
 * balls and removes those at 0. Hits also reach into the touch state, clearing selectedMan and
 * heldBall when the dragged man is struck.
 */
#include "Battle/ObjLayer.h"

#include <algorithm>
#include <cstdint>

#include "Battle/DeliveryMan.h"
#include "Battle/Hurdle.h"
#include "Battle/TissueBall.h"
#include "Battle/UILayer.h"
#include "Common/CommonUtil.h"
#include "Data/DB_Hurdle.h"
#include "Data/Data.h"
#include "engine/Action.h"

using namespace engine;

// ---- Balls ----

namespace {

// Phase factor by how much of the flight is left, then band factor by power.
struct StepTable {
    float phase[5][5];  // [band][r<0.2p, r<0.4p, r<0.6p, r<0.8p, r>=0.8p]
    float band[5];
};

// Both directions share this table and differ in the sign of the base. At power 50 a ball starts
// at 16 * 1.0 * 1.5 = 24 units a frame and ends at 16 * 0.6 * 1.5 = 14.4.
constexpr StepTable kXSteps = {{{1.6f, 1.46f, 1.33f, 1.21f, 1.0f},
                                {0.9f, 0.8f, 0.8f, 0.9f, 1.0f},
                                {0.6f, 0.7f, 0.8f, 0.9f, 1.0f},
                                {0.6f, 0.7f, 0.8f, 0.9f, 1.0f},
                                {0.6f, 0.7f, 0.8f, 0.9f, 1.0f}},
                               {0.5f, 0.7f, 1.0f, 1.3f, 1.5f}};

// The climb flattens towards the end: at power 50 it goes from 10 * 1.2 * 1.5 = 18 units a frame
// down to 10 * 0.4 * 1.5 = 6.
constexpr StepTable kUserYSteps = {{{0.1f, 0.2f, 0.3f, 0.4f, 0.5f},
                                    {0.2f, 0.4f, 0.5f, 0.8f, 1.0f},
                                    {0.3f, 0.4f, 0.8f, 1.0f, 1.1f},
                                    {0.4f, 0.6f, 0.8f, 1.0f, 1.2f},
                                    {0.4f, 0.6f, 0.8f, 1.0f, 1.2f}},
                                   {0.5f, 0.7f, 1.0f, 1.3f, 1.5f}};

// Here the drop steepens instead: at power 50 it goes from 10 * 0.9 * 1.5 = 13.5 units a frame to
// 10 * 1.1 * 1.5 = 16.5.
constexpr StepTable kEnemyYSteps = {{{1.5f, 1.4f, 1.3f, 1.2f, 1.1f},
                                     {1.4f, 1.3f, 1.2f, 1.1f, 1.0f},
                                     {1.0f, 1.0f, 1.0f, 1.0f, 0.9f},
                                     {1.0f, 1.0f, 1.0f, 1.0f, 0.9f},
                                     {1.1f, 1.1f, 1.0f, 1.0f, 0.9f}},
                                    {0.5f, 0.7f, 1.0f, 1.3f, 1.5f}};

// Upper bounds belong to the lower band: power 10 is band 0 and power 11 is band 1. Everything
// above 40 shares band 4, the last row of the tables.
int bandOf(float p) {
    if (p <= 10.0f) return 0;
    if (p <= 20.0f) return 1;
    if (p <= 30.0f) return 2;
    if (p <= 40.0f) return 3;
    return 4;
}

// In double precision: in single precision 0.6f * 50 lies above 30, and r 30 would fall a phase early.
int phaseOf(float r, float p) {
    // Phases run backwards in time: a ball just thrown is in phase 4, its last fifth is phase 0.
    // Power 0 fails every test and gives phase 4, so the index stays in range.
    const double left = r;
    const double flight = p;
    if (left < 0.2 * flight) return 0;
    if (left < 0.4 * flight) return 1;
    if (left < 0.6 * flight) return 2;
    if (left < 0.8 * flight) return 3;
    return 4;
}

// For power 20 with 10 frames left, the band is 1 and the phase 2 (10 is not below 8 but is below
// 12). With base -16 and kXSteps that makes -16 * 0.8 * 0.7 = -8.96.
float stepOf(const StepTable& table, float base, float r, float p) {
    const int band = bandOf(p);
    return base * table.phase[band][phaseOf(r, p)] * table.band[band];
}

}  // namespace

float ObjLayer::getUserBallX(float remaining, float power) { return stepOf(kXSteps, -16.0f, remaining, power); }
float ObjLayer::getUserBallY(float remaining, float power) { return stepOf(kUserYSteps, 10.0f, remaining, power); }
float ObjLayer::getEnemyBallX(float remaining, float power) { return stepOf(kXSteps, 16.0f, remaining, power); }
float ObjLayer::getEnemyBallY(float remaining, float power) { return stepOf(kEnemyYSteps, -10.0f, remaining, power); }

// The first quarter of a flight passes through men. At power 40 the ball can hit from remaining 29
// down, as 30 is not below 30. Full power lifts this limit.
bool ObjLayer::ballCanHit(int remaining, int power, bool fullPower) {
    return static_cast<double>(remaining) < 0.75 * static_cast<double>(power) || fullPower;
}

bool ObjLayer::canBeHit(const DeliveryMan& man) {
    return man.state != DeliveryMan::Waiting && man.state != DeliveryMan::Tumble && man.state != DeliveryMan::Die;
}

// Books a hit on the man: counters, the loss of his own ball, damage, then either death or a short
// stagger. The caller has already checked canBeHit and the touch area.
void ObjLayer::hitMan(TissueBall* ball, DeliveryMan* man) {
    Data* data = Data::getInstance();
    const bool playersBall = ball->throwerTeam == Team::User;
    if (playersBall) {
        hitCount += 1;
    } else {
        hitTakenCount += 1;
    }
    if (man->isUsers()) data->vibrate(200);
    effAttacked(ball->throwerTeam, ball->getPosition());
    // A struck man loses the ball in his hand. The field's heldBall and the gauge belong to the
    // dragged man, so they are cleared just for him; otherwise a later release would throw a
    // fading ball.
    if (man->heldBall) {
        man->heldBall->state = TissueBall::Fading;
        man->heldBall = nullptr;
        if (man == selectedMan) {
            heldBall = nullptr;
            UILayer::getInstance()->stopPowGage();
        }
    }
    // A user's ball does userPow damage even after a bounce has turned it on the user's own men.
    // An enemy ball does the stage enemy's POW, or 0 when there is no such record.
    const int damage = ball->direction == 1 ? userPow : (playersBall ? userPow : (stageEnemy ? stageEnemy->POW : 0));
    man->hp = std::max(0, man->hp - damage);
    man->refresh();
    if (man->hp < 1) {
        if (stageEnemy && stageEnemy->MODE == 1 && playersBall) {
            UILayer::getInstance()->downCount += 1;
            UILayer::getInstance()->refreshDown();
        }
        man->state = DeliveryMan::Die;
        if (man->isUsers() && data->manCount > 0) {
            data->manCount -= 1;
            data->saveData();
            UILayer::getInstance()->refresh();
        }
        // Running actions are stopped first, or a stand() still waiting from an earlier stagger
        // would break into the death. He stays on the field for 2 s, and the Die state keeps
        // further balls from hitting him.
        man->stopAllActions();
        man->runAction(Sequence::create({CallFunc::create([man] { man->die(); }), DelayTime::create(2.0f),
                                         CallFunc::create([this, man] { delMan(man); })}));
    } else {
        man->state = DeliveryMan::Attacked;
        man->stopAllActions();
        man->runAction(Sequence::create({CallFunc::create([man] { man->attacked(); }), DelayTime::create(0.2f),
                                         CallFunc::create([man] { man->stand(); })}));
    }
    // ballProc counts this down to -1 later in the same frame and so sets the ball fading.
    ball->remaining = 0;
    // The finger may still be down; with no man selected, its further moves and its release do
    // nothing.
    if (man == selectedMan) selectedMan = nullptr;
}

void ObjLayer::ballProc(float /*dt*/) {
    const bool fullPower = Data::getInstance()->fullPowerActive != 0;
    for (int i = static_cast<int>(balls.size()) - 1; i >= 0; --i) {
        TissueBall* ball = balls[i];
        if (ball->state != TissueBall::Flying) continue;
        const float r = static_cast<float>(ball->remaining);
        const float p = static_cast<float>(ball->power);
        // The direction decides the steps, not the thrower, so a bounced user's ball flies like an
        // enemy's.
        const float dx = ball->direction == 1 ? getUserBallX(r, p) : getEnemyBallX(r, p);
        const float dy = ball->direction == 1 ? getUserBallY(r, p) : getEnemyBallY(r, p);
        ball->setPosition(ball->getPositionX() + dx, ball->getPositionY() + dy);
        const float y = ball->getPositionY();
        reorderChild(ball, ball->direction == 1 ? depthOf(y - 120.0f) : depthOf(y + 120.0f));

        if (ballCanHit(ball->remaining, ball->power, fullPower)) {
            // Targets follow the direction too: once turned round, a ball looks for userMen.
            Array<DeliveryMan>& targets = ball->direction == 1 ? enemyMen : userMen;
            for (int j = static_cast<int>(targets.size()) - 1; j >= 0; --j) {
                DeliveryMan* man = targets[j];
                if (!canBeHit(*man) || !CommonUtil::isTouchInside(man, ball->getPosition())) continue;
                hitMan(ball, man);
                // One ball strikes one man, the last in the list among those it touches.
                break;
            }
        }

        if (!ball->bounced) {
            for (int h = static_cast<int>(hurdles.size()) - 1; h >= 0; --h) {
                if (!hurdles[h]->meetsBalls() || !hurdles[h]->isCollisionBall(ball)) continue;
                const HurdleReaction reaction = hurdles[h]->record->REACTION;
                // Set at the first obstacle met, whatever its reaction, so the ball passes all
                // later ones. This also keeps a turned ball from turning again on the obstacle it
                // still overlaps.
                ball->bounced = true;
                if (reaction == HurdleReaction::Bounce) {
                    if (ball->throwerTeam == Team::User) {
                        // The turned ball keeps its remaining frames and flies back for as long as
                        // it had left.
                        ball->direction = -ball->direction;
                    } else {
                        ball->remaining = 0;
                    }
                } else if (reaction == HurdleReaction::HurtTwo) {
                    ball->remaining = 0;
                }
                break;
            }
        }

        // The flight ends below 0, not at 0, so a ball of power 10 that meets nothing moves for 11
        // frames.
        ball->remaining -= 1;
        if (ball->remaining < 0) {
            ball->state = TissueBall::Fading;
            ball->remaining = 0;
        }
    }

    // Going backwards lets the erase at i leave the entries still to be visited in place.
    for (int i = static_cast<int>(balls.size()) - 1; i >= 0; --i) {
        TissueBall* ball = balls[i];
        if (ball->state != TissueBall::Fading) continue;
        const uint8_t opacity = ball->sprite->getOpacity();
        if (opacity == 0) {
            ball->hideTrail();
            // Holds a reference so the ball outlives its removal from the list until
            // removeFromParent has run.
            const RefPtr<TissueBall> keep(ball);
            balls.erase(balls.begin() + i);
            ball->removeFromParent(false);
        } else {
            // The subtraction is done in int, so opacity 15 gives -5 and is raised to 0 instead of
            // wrapping round to 251. From 255 it takes 13 frames to reach 0; the next one removes
            // the ball.
            ball->sprite->setOpacity(static_cast<uint8_t>(std::max(0, opacity - 20)));
        }
    }
}
