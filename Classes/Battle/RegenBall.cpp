/*
 * Animates a pick-up ball from its appearance to its collection. The constructor prepares the
 * frames, regen() plays the appearance and then moves on to twinkling and warning by timed
 * callbacks, and gain() flies the ball away. Frame animations run on the child sprite, while the
 * flight runs on the node and carries the sprite along.
 */
#include "Battle/RegenBall.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Data/Data.h"
#include "engine/Action.h"

using namespace engine;

namespace {

SpriteFrame* regenFrame(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "regen_%02d.png", number);
    return SpriteFrameCache::getInstance().getSpriteFrameByName(name);
}

Animation* animationOf(std::initializer_list<int> numbers, float delay) {
    std::vector<SpriteFrame*> frames;
    for (const int number : numbers) frames.push_back(regenFrame(number));
    return Animation::create(frames, delay);
}

}  // namespace

RegenBall::RegenBall() {
    // Must precede the animations, whose frames are looked up by name in this cache.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("img/regen.plist");
    appearAni_ = animationOf({1, 2, 3, 4, 5, 6, 7, 8, 9}, 0.05f);
    twinkleAni_ = animationOf({9, 8, 7, 8}, 0.1f);
    warningAni_ = animationOf({9, 8, 7, 8}, 0.05f);
    sprite = Sprite::createWithSpriteFrame(regenFrame(9));
    sprite->setAnchorPoint({0.0f, 0.0f});
    sprite->setPosition(0.0f, 0.0f);
    addChild(sprite, 0);
    setContentSize({48.0f, 48.0f});
}

void RegenBall::regen() {
    Data::getInstance()->playEffect("snd/regenball_gen.ogg");
    state = Available;
    // Twinkling starts after 9 x 0.05 = 0.45 s and the warning 3 s later. The endless loops are
    // launched from callbacks because one placed inside the sequence would never let it advance.
    sprite->runAction(Sequence::create({Animate::create(appearAni_), CallFunc::create([this] { twinkle(); }),
                                        DelayTime::create(3.0f), CallFunc::create([this] { warning(); })}));
}

void RegenBall::twinkle() { sprite->runAction(RepeatForever::create(Animate::create(twinkleAni_))); }

void RegenBall::warning() { sprite->runAction(RepeatForever::create(Animate::create(warningAni_))); }

void RegenBall::gain() {
    state = Gaining;
    // The target is in the parent's coordinates, so every ball ends at the same point wherever it
    // lay.
    runAction(Spawn::create({FadeIn::create(0.5f), ScaleBy::create(0.5f, 1.5f),
                             EaseOut::create(MoveTo::create(0.5f, {135.0f, 115.0f}), 2.0f)}));
}
