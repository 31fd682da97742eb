/*
 * Builds a field obstacle from its table record and tests a dragged man or a ball against it. The
 * man's foot box and the ball's box are compared, through overlaps(), with separate boxes from the
 * record, shifted by the obstacle's position. Both tests answer false for a null argument.
 */
#include "Battle/Hurdle.h"

#include "Battle/DeliveryMan.h"
#include "Battle/TissueBall.h"
#include "Data/DB_Hurdle.h"

using namespace engine;

Hurdle::Hurdle(int /*unused*/, DB_Hurdle* record_) : record(record_) {
    // A box counts only with both sides above zero. Since overlaps() accepts touching edges, a box
    // of no size could still report a hit without these flags.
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
    if (!blocksMen || !man) return false;
    const Vec2 feet = man->getPosition();
    const auto& foot = man->footBox;
    // footBox is measured from a point 35 left of the man's position, level with his feet.
    return overlaps(feet.x - 35.0f + foot[0], feet.y + foot[1], foot[2], foot[3], getLimitX(), getLimitY(), getLimitW(),
                    getLimitH());
}

bool Hurdle::isCollisionBall(const TissueBall* ball) const {
    if (!blocksBalls || !ball) return false;
    const Vec2 at = ball->getPosition();
    const Size size = ball->getContentSize();
    const Vec2 origin = getPosition();
    return overlaps(at.x - size.width / 2.0f, at.y, size.width, size.height, origin.x + record->BALL_CX,
                    origin.y + record->BALL_CY, record->BALL_CW, record->BALL_CH);
}

float Hurdle::getLimitX() const { return getPositionX() + record->MAN_CX; }
float Hurdle::getLimitY() const { return getPositionY() + record->MAN_CY; }
float Hurdle::getLimitW() const { return record->MAN_CW; }
float Hurdle::getLimitH() const { return record->MAN_CH; }
