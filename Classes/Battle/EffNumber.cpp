/*
 * Picks a label by kind, the first one for a kind out of range; ani raises it 50 units in 0.7 s
 * during a one-second fade.
 */
#include "Battle/EffNumber.h"

#include "engine/Action.h"

using namespace engine;

EffNumber::EffNumber(int kind) {
    static constexpr const char* kPictures[3] = {"img/eff_1hp.png", "img/eff_2hp.png", "img/eff_1ball.png"};
    sprite = Sprite::create(kPictures[kind >= 0 && kind <= 2 ? kind : 0]);
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(0.0f, 0.0f);
    addChild(sprite);
}

void EffNumber::ani() { sprite->runAction(Spawn::create({FadeOut::create(1.0f), MoveBy::create(0.7f, {0.0f, 50.0f})})); }
