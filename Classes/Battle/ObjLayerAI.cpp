/*
 * Drives the enemies frame by frame. comProc() gives a standing man whose timer has run out a new
 * decision through setComAI(), then lets actComAI() carry out one frame of it; both pick the
 * routine by the AI type of his spawn record. Decision and action share two fields of the man:
 * aiTimer, counted in frames, and heading, an angle for wanderers but a sign of 1 or -1 for
 * patrolling and hiding men. Throws from these routines go through enemyThrow(), which puts a
 * flying ball on the field.
 */
#include "Battle/ObjLayer.h"

#include <algorithm>
#include <cmath>

#include "Battle/DeliveryMan.h"
#include "Battle/TissueBall.h"
#include "Common/CommonUtil.h"
#include "Data/DB.h"
#include "engine/Action.h"

using namespace engine;

// ---- Enemy AI ----

namespace {

// Common form of the rates in the Random and Boundary records, so that one routine can serve both.
// ratesOf() fills it by position, so the field order here and the list there must change together.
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
        // The list may have become shorter since the loop began, so the index is checked again
        // before use.
        if (i >= static_cast<int>(enemyMen.size())) continue;
        DeliveryMan* man = enemyMen[i];
        if (man->state == DeliveryMan::Waiting || man->state == DeliveryMan::Tumble || man->state == DeliveryMan::Die) {
            continue;
        }
        // A walking man gets no new decision until something sets him standing, even when his
        // timer is at 0.
        if (man->state == DeliveryMan::Stand && man->aiTimer < 1) setComAI(man);
        actComAI(man);
    }
}

void ObjLayer::setComAI(DeliveryMan* man) {
    // A man without a spawn record counts as type 0 and does nothing. The routines called here
    // read spawnRecord without a check and rely on this.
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

// Creates the ball in the enemy's hand and sets it flying at once with a random power, while the
// man's own animation runs on for 0.3 seconds. r1 to r5 are the weights of five power bands;
// moveAfter chooses whether he then walks or stands.
void ObjLayer::enemyThrow(DeliveryMan* man, int r1, int r2, int r3, int r4, int r5, bool moveAfter) {
    man->charge();
    TissueBall* ball = TissueBall::create(man);
    ball->setAnchorPoint({0.5f, 0.5f});
    ball->setPosition(man->getPositionX() + kEnemyBallInHand.x, man->getPositionY() + kEnemyBallInHand.y);
    // Adding 1 to y puts the ball one step behind its thrower: at y 300 he has z 340 and the ball
    // 339.
    addChild(ball, depthOf(man->getPositionY() + 1.0f));
    balls.emplace_back(ball);
    ball->showTrail();

    // Clears what he was running first, so that an older sequence cannot change his state in the
    // middle of the throw.
    man->stopAllActions();
    man->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([man] { man->attack(); }),
                                     DelayTime::create(0.2f), CallFunc::create([man, moveAfter] {
                                         if (moveAfter) {
                                             man->move();
                                         } else {
                                             man->stand();
                                         }
                                     })}));

    // With weights 10, 20, 30, 20 and 20 a roll of 35 is past 10 and 30 but below 60, so the power
    // lies between 20 and 30. The last branch takes whatever is left, so weights that are all 0
    // give 40 to 50.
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
    power = std::clamp(power, 1, kMostPower);
    ball->state = TissueBall::Flying;
    ball->power = power;
    // The power is also the flight time in frames: a ball of power 30 starts with 30 remaining.
    ball->remaining = power;
}

namespace {

// Weighs moving, throwing and standing, in that order: rates of 50 move, 20 attack and 30 stand
// make a roll below 50 a walk, 50 to 69 a throw and 70 or more a pause. The throw comes in as a
// member pointer because enemyThrow() is private and this is a free function. A throw sets no
// timer, so the man decides again as soon as comProc() finds him standing.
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

// heading is a reference, so a turn made at the corner also holds for the following frames. 315
// degrees points right and down: a speed of 2 moves him by about +1.41 and -1.41.
Vec2 ObjLayer::wanderStep(Vec2 from, float& heading, float speed) {
    if (from.x < 35.0f && from.y > 540.0f) heading = 315.0f;
    const float radians = heading * kDegreesToRadians;
    return {from.x + speed * std::cos(radians), from.y + speed * std::sin(radians)};
}

// x is settled first because the back line's height depends on it. The lower limit comes last and
// wins where the two conflict: at x 925 the line is at about 554.8, so he is put at 584.8 although
// the upper limit is 540.
Vec2 ObjLayer::keepWandererInField(Vec2 next) {
    next.x = std::clamp(next.x, 35.0f, 925.0f);
    if (next.y > 540.0f) next.y = 539.0f;
    if (next.y < getLimitManY(next.x) + 30.0f) next.y = getLimitManY(next.x) + 30.0f;
    return next;
}

Vec2 ObjLayer::keepWandererInBox(Vec2 next, const Rect& box) {
    // The upper limit is applied last, so a narrow box holds the man at its right edge.
    next.x = std::max(next.x, box.x + 35.0f);
    next.x = std::min(next.x, box.x + box.width - 35.0f);
    // The floor is the higher of the box's bottom and 30 above the back line. It is applied after
    // the ceiling, so in a box from y 200 with height 80 the ceiling of 180 gives way to at least
    // 200.
    const float lower = std::max(getLimitManY(next.x) + 30.0f, box.y);
    if (next.y > box.y + box.height - 100.0f) next.y = box.y + box.height - 100.0f;
    if (next.y < lower) next.y = lower;
    return next;
}

void ObjLayer::placeWanderer(DeliveryMan* man, Vec2 at) {
    man->setPosition(at);
    reorderChild(man, depthOf(at.y));
    // Runs before the caller lowers the timer, so a walk chosen with aiTimer 3 takes four steps,
    // at 3, 2, 1 and 0, and he stops on the last.
    if (man->aiTimer == 0) man->stand();
}

void ObjLayer::actComAI_Random(DeliveryMan* man) {
    const auto* record = DB::find(DB::getInstance()->aiRandom, man->spawnRecord->AI_UID);
    if (record && man->state == DeliveryMan::Move) {
        placeWanderer(man, keepWandererInField(wanderStep(man->getPosition(), man->heading, record->MOVE_D)));
    }
    man->aiTimer = std::max(0, man->aiTimer - 1);
}

void ObjLayer::actComAI_Boundary(DeliveryMan* man) {
    const auto* record = DB::find(DB::getInstance()->aiBoundary, man->spawnRecord->AI_UID);
    if (record && man->state == DeliveryMan::Move) {
        const Rect box{record->SX, record->SY, record->SW, record->SH};
        placeWanderer(man, keepWandererInBox(wanderStep(man->getPosition(), man->heading, record->MOVE_D), box));
    }
    man->aiTimer = std::max(0, man->aiTimer - 1);
}

// Moves by exactly `speed` along the straight line: from (0, 0) towards (30, 40) at speed 5 the
// step is (3, 4). It is not shortened near the target, so callers test arrival with
// isTouchInside() instead of comparing positions.
void ObjLayer::moveToward(DeliveryMan* man, Vec2 target, float speed) {
    const Vec2 position = man->getPosition();
    const float distance = CommonUtil::getDistanceBetweenTwoPoint(position, target);
    // At distance 0 there is no direction, and the division would fail.
    if (distance > 0.0f) {
        man->setPosition(position.x + speed * (target.x - position.x) / distance,
                         position.y + speed * (target.y - position.y) / distance);
    }
    reorderChild(man, depthOf(man->getPositionY()));
}

void ObjLayer::setComAI_Patrol(DeliveryMan* man) {
    // Without his record a man has nowhere to walk: he stays standing.
    if (!DB::find(DB::getInstance()->aiPatrol, man->spawnRecord->AI_UID)) return;
    // -1 sends him to the start point first, 1 to the end point. The patrol uses no timer and goes
    // back and forth for as long as he stays in the Move state.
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
    // The offset of up to 30 each way is drawn anew in every frame, so the path wavers. Arrival is
    // tested against this same shifted point, and then the sign flips to send him to the other
    // end.
    const Vec2 target{end.x + jitterX, end.y + jitterY};
    moveToward(man, target, record->MOVE_D);
    if (CommonUtil::isTouchInside(man, target)) man->heading = -man->heading;
}

void ObjLayer::setComAI_HideNSeek(DeliveryMan* man) {
    const auto* record = DB::find(DB::getInstance()->aiHideNSeek, man->spawnRecord->AI_UID);
    if (!record) return;
    const int roll = CommonUtil::getRandomMinAndMax(0, record->MOVE_RATE + record->STAND_RATE + record->ATTACK_RATE);
    // Move and attack rates together decide whether he comes out; whether he throws is rolled only
    // once he is there. With move 40, attack 30 and stand 30 a roll below 70 sends him out.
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
        // Only the way out gets the random offset; on the way back he heads for the exact hiding
        // place.
        if (man->heading != -1.0f) {
            const float jitterX = CommonUtil::getRandomMinAndMax(-30.0f, 30.0f);
            const float jitterY = CommonUtil::getRandomMinAndMax(-30.0f, 30.0f);
            target = {record->SHOW_X + jitterX, record->SHOW_Y + jitterY};
        }
        moveToward(man, target, record->MOVE_D);
        if (CommonUtil::isTouchInside(man, target)) {
            // Back in hiding he stands, and as setComAI_HideNSeek() set his timer to 0 for the
            // trip, he may decide again in the next frame.
            if (man->heading == -1.0f) {
                man->stand();
            } else {
                const int roll = CommonUtil::getRandomMinAndMax(0, record->MOVE_RATE + record->ATTACK_RATE);
                if (roll < record->ATTACK_RATE) {
                    // Passing true ends the throw in move(), which he needs for the way back,
                    // since this method walks him only in the Move state.
                    enemyThrow(man, record->ATTACK_RATE_1, record->ATTACK_RATE_2, record->ATTACK_RATE_3,
                               record->ATTACK_RATE_4, record->ATTACK_RATE_5, true);
                }
                // Turns him back whether or not he threw.
                man->heading = -1.0f;
            }
        }
    }
    man->aiTimer = std::max(0, man->aiTimer - 1);
}
