/*
 * Shows the picture for one kind of loss; ani() lifts it 50 units in 0.7 s while it fades over a
 * full second.
 */
#include "Battle/EffNumber.h"

#include "engine/Action.h"

using namespace engine;

EffNumber::EffNumber(Kind kind) {
    static constexpr const char* kPictures[3] = {"img/eff_1hp.png", "img/eff_2hp.png", "img/eff_1ball.png"};
    const int index = static_cast<int>(kind);
    // An unknown kind shows the first picture.
    sprite = Sprite::create(kPictures[index >= 0 && index <= 2 ? index : 0]);
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(0.0f, 0.0f);
    addChild(sprite);
}

void EffNumber::ani() { sprite->runAction(Spawn::create({FadeOut::create(1.0f), MoveBy::create(0.7f, {0.0f, 50.0f})})); }
