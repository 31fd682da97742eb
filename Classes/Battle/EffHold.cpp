/*
 * Centres a picture on the node; ani turns it by -100 degrees in 0.7 s, then fades it.
 */
#include "Battle/EffHold.h"

#include "engine/Action.h"

using namespace engine;

EffHold::EffHold() {
    sprite = Sprite::create("img/eff_hold.png");
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(0.0f, 0.0f);
    addChild(sprite);
}

void EffHold::ani() { sprite->runAction(Sequence::create({RotateBy::create(0.7f, -100.0f), FadeOut::create(0.2f)})); }
