/*
 * Puts ball pick-ups on the field and pays them out. regen() places one in a random area and
 * schedules its own next call, so one call keeps the chain going. A pick-up goes away after 5 s
 * unless collectRegenBalls, run while a man is dragged, takes it first.
 */
#include "Battle/ObjLayer.h"

#include <algorithm>

#include "Battle/DeliveryMan.h"
#include "Battle/RegenBall.h"
#include "Battle/UILayer.h"
#include "Common/CommonUtil.h"
#include "Data/Data.h"
#include "engine/Action.h"
#include "engine/Log.h"

using namespace engine;

// ---- Pick-ups ----

void ObjLayer::collectRegenBalls(DeliveryMan* man) {
    Data* data = Data::getInstance();
    for (int i = static_cast<int>(regenBalls.size()) - 1; i >= 0; --i) {
        RegenBall* pickup = regenBalls[i];
        // A taken pick-up stays in the list for another 0.5 s while it plays out; this test keeps
        // it from paying twice.
        if (pickup->state != RegenBall::Available) continue;
        if (!CommonUtil::isTouchInside(man, pickup->getPosition())) continue;
        data->playEffect("snd/regenball_hit.ogg");
        data->ballCount = Data::addSaturated(data->ballCount, regenCount);
        pickup->state = RegenBall::Taken;
        // Cancels the 5 s removal from regen(), leaving the sequence below as the one that deletes
        // it.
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
    // Returning without a new schedule ends the chain, so an empty list is met once and not at
    // each interval.
    if (regenAreas.empty()) {
        reportNoRegenArea();
        return;
    }
    const DB_StageRegenArea* area = regenAreas[CommonUtil::getRandomMinAndMax(0, static_cast<int>(regenAreas.size()) - 1)];
    const float x = CommonUtil::getRandomMinAndMax(area->SX, area->SX + area->SW);
    float y = CommonUtil::getRandomMinAndMax(area->SY, area->SY + area->SH);
    // The area may reach above the limit for men at this x; the pick-up is then lowered to that
    // limit.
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
    // Runs on the field and not on the pick-up, so taking or deleting a pick-up does not stop the
    // next. A regenTime of 0 waits 0.1 s.
    runAction(Sequence::create({DelayTime::create(interval), CallFunc::create([this] { regen(); })}));
}
