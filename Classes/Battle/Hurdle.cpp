/*
 * Builds an obstacle from its record and answers whether a man's feet or a ball run into it. The
 * record's two collision boxes are offsets from the node's position, so the answers follow the
 * node wherever it is placed. The man and ball tests both end in the same rectangle test.
 */
#include "Battle/Hurdle.h"

#include "Battle/DeliveryMan.h"
#include "Battle/TissueBall.h"
#include "Data/DB_Hurdle.h"

using namespace engine;

Hurdle::Hurdle(int /*unused*/, DB_Hurdle* record_) : record(record_) {
    // A box lacking a positive width or height switches its test off. The flag is needed because
    // touching counts in overlaps(), so even a box of size zero could be run into.
    blocksMen = record->MAN_CW > 0.0f && record->MAN_CH > 0.0f;
    blocksBalls = record->BALL_CW > 0.0f && record->BALL_CH > 0.0f;
    sprite = Sprite::create(record->PNG);
    sprite->setAnchorPoint({0.0f, 0.0f});
    sprite->setPosition(0.0f, 0.0f);
    addChild(sprite, 0);
    setContentSize(sprite->getContentSize());
}

bool Hurdle::overlaps(float ax, float ay, float aw, float ah, float bx, float by, float bw, float bh) {
    if (ax + aw < bx) return false;
    if (bx + bw < ax) return false;
    if (by + bh < ay) return false;
    if (ay + ah < by) return false;
    return true;
}

bool Hurdle::isCollisionMan(const DeliveryMan* man) const {
    return man && stopsFeetAt(man->getPosition(), man->footBox);
}

bool Hurdle::isCollisionBall(const TissueBall* ball) const {
    return blocksBalls && ball && meetsBallAt(ball->getPosition(), ball->getContentSize());
}

bool Hurdle::stopsFeetAt(Vec2 feet, const std::array<float, 4>& foot) const {
    if (!blocksMen) return false;
    // The foot box is measured from 35 left of the feet: with feet.x 200 and foot[0] 10 its left
    // edge lies at 175.
    return overlaps(feet.x - 35.0f + foot[0], feet.y + foot[1], foot[2], foot[3], getLimitX(), getLimitY(), getLimitW(),
                    getLimitH());
}

// Does not look at blocksBalls, which isCollisionBall() checks first; another caller has to ask
// for that itself.
bool Hurdle::meetsBallAt(Vec2 at, Size size) const {
    const Vec2 origin = getPosition();
    return overlaps(at.x - size.width / 2.0f, at.y, size.width, size.height, origin.x + record->BALL_CX,
                    origin.y + record->BALL_CY, record->BALL_CW, record->BALL_CH);
}

// A value past the named ones stops balls too (and does nothing else).
bool Hurdle::meetsBalls() const {
    const HurdleReaction reaction = record->REACTION;
    return blocksBalls && (reaction == HurdleReaction::Bounce || reaction == HurdleReaction::HurtTwo ||
                           tableCode(reaction) > tableCode(HurdleReaction::Fire));
}

float Hurdle::getLimitX() const { return getPositionX() + record->MAN_CX; }
float Hurdle::getLimitY() const { return getPositionY() + record->MAN_CY; }
float Hurdle::getLimitW() const { return record->MAN_CW; }
float Hurdle::getLimitH() const { return record->MAN_CH; }
