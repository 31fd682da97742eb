/*
 * Works out what an obstacle does to the man being dragged. touchMoved calls checkHurdles after
 * each step; it looks for one obstacle he has newly run into and notes it in hurdleInside. Then it
 * either spends an anti-hurdle or applies the reaction from the obstacle's record. Reactions that
 * cost him his ball go through dropHeldBall, which leaves the ball to ballProc to fade.
 */
#include "Battle/ObjLayer.h"

#include "Battle/DeliveryMan.h"
#include "Battle/Hurdle.h"
#include "Battle/TissueBall.h"
#include "Battle/UILayer.h"
#include "Data/DB_Hurdle.h"
#include "Data/Data.h"
#include "engine/Action.h"

using namespace engine;

// ---- Obstacles met by a dragged man ----

void ObjLayer::dropHeldBall(DeliveryMan* man) {
    // The man passed in must be the one holding the field's ball. Both pointers to it are cleared,
    // so the release of the finger finds nothing to throw.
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
        // The obstacle he is already in does nothing more until he has left it; entering it again
        // counts as a new hit.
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
    // Set before the anti-hurdle is tried, so that one entry costs one item and not one for every
    // move of the finger.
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
        case HurdleReaction::Tumble:
            data->playEffect("snd/hurdle_tumble.ogg");
            // The state changes at once, which takes him out of reach of balls (see canBeHit). He
            // lets go after 0.02 s and stands after 3 s in all.
            man->state = DeliveryMan::Tumble;
            man->stopAllActions();
            man->runAction(Sequence::create({CallFunc::create([man] { man->tumble(); }), DelayTime::create(0.02f),
                                             CallFunc::create([this] { releaseMan(); }), DelayTime::create(2.98f),
                                             CallFunc::create([man] { man->stand(); })}));
            // Done now rather than with the delayed releaseMan, so a finger lifted in between
            // cannot throw.
            dropHeldBall(man);
            break;
        case HurdleReaction::Stun:
            data->playEffect("snd/hurdle_stun.ogg");
            man->state = DeliveryMan::Stun;
            effHold(man->getPosition());
            man->stopAllActions();
            man->runAction(Sequence::create({CallFunc::create([man] { man->stun(); }), DelayTime::create(0.02f),
                                             CallFunc::create([this] { releaseMan(); }),
                                             CallFunc::create([man] { man->stand(); })}));
            dropHeldBall(man);
            break;
        case HurdleReaction::Hurt:
        case HurdleReaction::HurtTwo: {
            const bool two = hit->record->REACTION == HurdleReaction::HurtTwo;
            data->playEffect("snd/hurdle_hit.ogg");
            // With hp 2, HurtTwo brings him to 0 and the floor below lifts him back to 1, though
            // the number shown is still two.
            man->hp -= two ? 2 : 1;
            effNumber(two ? EffNumber::Kind::TwoHitPoints : EffNumber::Kind::OneHitPoint, man->getPosition());
            if (man->hp < 1) man->hp = 1;  // an obstacle never kills
            man->refresh();
            break;
        }
        case HurdleReaction::Fire:
            // With an empty stock there is nothing to burn, so not even the sound is played.
            if (data->ballCount <= 0) break;
            data->playEffect("snd/hurdle_fire.ogg");
            data->ballCount -= 1;
            effNumber(EffNumber::Kind::OneBall, man->getPosition());
            // A held ball still counts in the stock until it is thrown. When the last one burns,
            // the ball in his hand has nothing behind it and goes too.
            if (data->ballCount == 0 && heldBall) {
                man->state = DeliveryMan::Stand;
                man->stand();
                dropHeldBall(man);
            }
            ui->refresh();
            break;
        case HurdleReaction::Bounce:  // a run-in and nothing more
        default:
            break;
    }
}
