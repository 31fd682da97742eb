/*
 * A ball builds its picture and its particle trail once, in the constructor, and takes its side,
 * flight direction and trail colours from the man who throws it; afterwards only the trail's
 * visibility changes here.
 */
#include "Battle/TissueBall.h"

#include "Battle/DeliveryMan.h"

using namespace engine;

namespace {

struct TrailColours {
    Color4F start;
    Color4F end;
};

// Indexed by teamCode, so the codes must stay within 0 to 3 and a new team needs its own row here.
constexpr TrailColours kTrails[4] = {
    {{1.0f, 0.0f, 0.0f, 0.8f}, {247.0f / 255.0f, 154.0f / 255.0f, 53.0f / 255.0f, 0.5f}},
    {{132.0f / 255.0f, 171.0f / 255.0f, 12.0f / 255.0f, 0.8f}, {1.0f, 1.0f, 1.0f, 0.5f}},
    {{247.0f / 255.0f, 154.0f / 255.0f, 53.0f / 255.0f, 0.8f}, {1.0f, 1.0f, 1.0f, 0.5f}},
    {{61.0f / 255.0f, 145.0f / 255.0f, 240.0f / 255.0f, 0.8f}, {1.0f, 1.0f, 1.0f, 0.5f}},
};

}  // namespace

TissueBall::TissueBall(DeliveryMan* thrower_) : thrower(thrower_) {
    // A null thrower counts as the user's team and throws to the right (direction 1).
    throwerTeam = thrower_ ? thrower_->team : Team::User;
    direction = throwerTeam == Team::User ? 1 : -1;

    sprite = Sprite::create("img/ball.png");
    sprite->setAnchorPoint({0.0f, 0.0f});
    sprite->setPosition(0.0f, 0.0f);
    addChild(sprite, 0);
    setContentSize(sprite->getContentSize());

    const TrailColours& colours = kTrails[teamCode(throwerTeam)];
    trail = ParticleSun::create();
    trail->setTextureFile("img/fire.png");
    trail->setAnchorPoint({0.5f, 0.5f});
    trail->setPosition(20.0f, 20.0f);
    trail->setAdditiveBlending(false);
    trail->setStartSize(50.0f);
    trail->setStartSizeVar(0.0f);
    trail->setEndSize(1.0f);
    trail->setStartColor(colours.start);
    trail->setEndColor(colours.end);
    trail->setLife(0.1f);
    trail->setLifeVar(0.0f);
    // The trail stays hidden until showTrail, which toggles visibility and leaves the emitter's
    // settings alone.
    trail->setVisible(false);
    addChild(trail, 1);
}

void TissueBall::showTrail() { trail->setVisible(true); }
void TissueBall::hideTrail() { trail->setVisible(false); }
