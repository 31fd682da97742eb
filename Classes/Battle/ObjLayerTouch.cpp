/*
 * Turns a finger into taking up, dragging, charging and throwing. touchBegan selects a man and,
 * with balls in stock, puts one in his hand and notes the time. touchMoved drags both and lets
 * pick-ups and obstacles act; touchEnded makes the hold time into power and hands the ball to
 * ballProc by setting it Flying. selectedMan and heldBall carry the touch between the calls. A hit
 * or an obstacle can clear them while the finger is down, so the handlers test them afresh.
 */
#include "Battle/ObjLayer.h"

#include <algorithm>

#include "Battle/DeliveryMan.h"
#include "Battle/GameScene.h"
#include "Battle/TissueBall.h"
#include "Battle/UILayer.h"
#include "Common/CommonUtil.h"
#include "Common/TextTable.h"
#include "Data/Data.h"
#include "engine/Action.h"

using namespace engine;

// ---- Touch ----

Vec2 ObjLayer::dragTo(Vec2 feet) {
    // x is settled first because the upper limit for y depends on it.
    const float x = std::clamp(feet.x, kDragLeft, kDragRight);
    float y = feet.y;
    if (y < 0.0f) y = 0.0f;
    if (y > getLimitManY(x) - kDragBelowLimit) y = getLimitManY(x) - kDragBelowLimit;
    return {x, y};
}

bool ObjLayer::withinDrag(Vec2 feet) {
    // Accepts the same range as dragTo, edges included, so a point that passes here comes back
    // from dragTo unchanged.
    return feet.x >= kDragLeft && feet.x <= kDragRight && feet.y >= 0.0f &&
           feet.y <= getLimitManY(feet.x) - kDragBelowLimit;
}

bool ObjLayer::canBeTaken(const DeliveryMan& man) {
    // Relies on the order of the state enum: a state added between Move and Attack becomes
    // takeable.
    return man.state >= DeliveryMan::Move && man.state <= DeliveryMan::Attack;
}

DeliveryMan* ObjLayer::manUnder(Vec2 point) const {
    DeliveryMan* found = nullptr;
    for (int i = static_cast<int>(userMen.size()) - 1; i >= 0; --i) {
        DeliveryMan* man = userMen[i];
        if (!canBeTaken(*man) || !CommonUtil::isTouchInside(man, point)) continue;
        // The man drawn in front wins. At equal depth the one later in the list is kept, as the
        // search runs from the end.
        if (!found || man->getZOrder() > found->getZOrder()) found = man;
    }
    return found;
}

int ObjLayer::powerOfHold(long long heldMs, bool fullPower) {
    if (fullPower) return kMostPower;
    // Clamped before the cast to int, so a very long hold cannot overflow and a negative one gives
    // 0.
    return static_cast<int>(std::clamp<long long>(heldMs / kMsPerPower, 0, kMostPower));
}

bool ObjLayer::touchBegan(Touch* touch) {
    // A second press while a man or a ball is held changes nothing.
    if (selectedMan || heldBall) return true;
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    DeliveryMan* found = manUnder(point);
    if (!found) return true;
    selectedMan = found;
    // Keeps the man from jumping to the finger. Pressed at y 240 with his feet at 200, the offset
    // is 40, and a move to 260 puts his feet at 220.
    dragOffset = point - found->getPosition();

    Data* data = Data::getInstance();
    // Without balls he can still be dragged but does not charge; touchEnded then reports the empty
    // stock.
    if (found->isUsers() && data->ballCount > 0) {
        data->playEffect("snd/power_gage.ogg");
        found->charge();
        TissueBall* ball = TissueBall::create(found);
        heldBall = ball;
        found->heldBall = ball;
        ball->setAnchorPoint({0.5f, 0.5f});
        ball->setPosition(found->getPositionX() + kUserBallInHand.x, found->getPositionY() + kUserBallInHand.y);
        addChild(ball, depthOf(found->getPositionY() + 1.0f));
        // The ball joins the list while still in his hand; ballProc passes it over until its state
        // is Flying or Fading.
        balls.emplace_back(ball);
        ball->showTrail();
        chargeStartMs = nowMs();
        if (!data->fullPowerActive) UILayer::getInstance()->startPowGage();
    }
    return true;
}

void ObjLayer::touchMoved(Touch* touch) {
    DeliveryMan* man = selectedMan;
    // Depends on the enum order as well: in a state after Charge he stays put though still
    // selected.
    if (!man || man->state > DeliveryMan::Charge) return;
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    const Vec2 feet = dragTo(point - dragOffset);
    const float x = feet.x;
    const float y = feet.y;
    man->setPosition(x, y);
    reorderChild(man, depthOf(y));
    if (heldBall) {
        const Vec2 hand = man->isUsers() ? kUserBallInHand : kEnemyBallInHand;
        heldBall->setPosition(x + hand.x, y + hand.y);
        reorderChild(heldBall, depthOf(y + 1.0f));
    }
    // Pick-ups come before obstacles, so balls gained in this step are in stock when a Fire
    // obstacle takes one.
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
                GameScene::getInstance()->runPopup(GameScene::Popup::NoBalls);
            }
        }
    } else if (heldBall) {
        chargeEndMs = nowMs();
        const int power = powerOfHold(chargeEndMs - chargeStartMs, data->fullPowerActive != 0);
        chargeEndMs = 0;
        throwCount += 1;
        TissueBall* ball = heldBall;
        ball->state = TissueBall::Flying;
        // power stays fixed for the flight while remaining counts down from it; the step tables
        // and ballCanHit compare the two.
        ball->power = power;
        ball->remaining = power;
        heldBall = nullptr;
        man->heldBall = nullptr;
        // The stock is charged at the throw and not when the ball is taken up, so a ball dropped
        // on the way costs nothing.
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
    // Cleared before the test below, so a man dragged without a ball is let go as well.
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
