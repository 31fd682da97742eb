/*
 * Shows short-lived effects on the battlefield. The four methods choose an effect node, its place
 * and its depth, two of them with a sound, and pass these to playEffect. That adds the node to the
 * field, starts its animation and, one second later, calls the matching callback, which takes the
 * node off again.
 */
#include "Battle/ObjLayer.h"

#include "Battle/EffAntiHurdle.h"
#include "Battle/EffAttacked.h"
#include "Battle/EffHold.h"
#include "Battle/EffNumber.h"
#include "Data/Data.h"
#include "engine/Action.h"

using namespace engine;

// ---- Effects ----

namespace {
// The callback is called on the field with the effect one second after ani() starts, however long
// the animation itself lasts.
template <class Effect>
void playEffect(ObjLayer* field, Effect* effect, Vec2 at, int z, void (ObjLayer::*callback)(Node*)) {
    effect->setPosition(at);
    field->addChild(effect, z);
    effect->runAction(Sequence::create({CallFunc::create([effect] { effect->ani(); }), DelayTime::create(1.0f),
                                        CallFunc::create([field, effect, callback] { (field->*callback)(effect); })}));
}
}  // namespace

void ObjLayer::effAttacked(Team team, Vec2 point) {
    Data::getInstance()->playEffect("snd/hit.ogg");
    playEffect(this, EffAttacked::create(team), point, team == Team::User ? 640 : 0, &ObjLayer::effAttackedCB);
}

void ObjLayer::effNumber(EffNumber::Kind kind, Vec2 point) {
    playEffect(this, EffNumber::create(kind), {point.x, point.y + 75.0f}, 640, &ObjLayer::effNumberCB);
}

void ObjLayer::effHold(Vec2 point) {
    // The picture is raised 95 units, but its depth comes from just under the given point, so it
    // sorts by the man's feet and not by where it is drawn.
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
