#include "Battle/EffAntiHurdle.h"

#include "engine/Action.h"

using namespace engine;

EffAntiHurdle::EffAntiHurdle() {
    sprite = Sprite::create("img/eff_shield.png");
    sprite->setAnchorPoint({0.5f, 0.0f});
    sprite->setPosition(0.0f, 75.0f);
    sprite->setOpacity(0);
    addChild(sprite);
}

// The fade-out starts from full opacity, so the shield shows at once.
void EffAntiHurdle::ani() { sprite->runAction(Spawn::create({FadeOut::create(1.0f), MoveBy::create(0.7f, {0.0f, 50.0f})})); }
