/*
 * Turns a player's decisions into one simulated touch sent through the Director, and answers what
 * that player must know before touching. The scene stack is first sorted into a battle state,
 * which decides whether a frame plays, waits, answers a covering scene or stops. The position and
 * down flag kept between calls let a lift end the touch where it last was. The field helpers are
 * static and only read men and obstacles.
 */
#include "Battle/PlayerFinger.h"

#include <algorithm>
#include <iterator>

#include "Battle/DeliveryMan.h"
#include "Battle/GameScene.h"
#include "Battle/Hurdle.h"
#include "Battle/ObjLayer.h"
#include "Battle/UILayer.h"
#include "Common/CommonUtil.h"
#include "Data/DB_Hurdle.h"
#include "Result/PauseScene.h"
#include "engine/Director.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

constexpr int kFinger = 0;
// The display's item buttons and ball counter: a touch that begins there opens the shop.
constexpr Rect kShopAreas[] = {{40, 159, 67, 67}, {2, 105, 69, 69}, {3, 41, 69, 69}, {87, 70, 92, 91}};

}  // namespace

// An existing instance is not enough: a battle absent from the scene stack is Gone, even though
// `game` is then set.
PlayerFinger::Battle PlayerFinger::battle(GameScene*& game) {
    game = nullptr;
    if (!GameScene::hasInstance()) return Battle::Gone;
    game = GameScene::getInstance();
    const Director* director = Director::getInstance();
    const auto& stack = director->getSceneStack();
    if (stack.empty()) return Battle::NoScene;
    Scene* top = stack.back().get();
    // During a fade the top of the stack is the transition itself, which would never equal the
    // battle, so its incoming scene is compared instead.
    if (const auto* fade = dynamic_cast<const TransitionFade*>(top)) top = fade->getInScene();
    if (top == game) return director->isInTransition() ? Battle::Fading : Battle::OnScreen;
    const bool beneath = std::any_of(stack.begin(), stack.end(), [game](const auto& s) { return s.get() == game; });
    return beneath ? Battle::Covered : Battle::Gone;
}

void PlayerFinger::press(Vec2 at) {
    at_ = at;
    down_ = true;
    Director::getInstance()->touchBegan(kFinger, at);
}

void PlayerFinger::move(Vec2 at) {
    at_ = at;
    Director::getInstance()->touchMoved(kFinger, at);
}

// The flag is cleared first, so a repeated lift sends nothing.
void PlayerFinger::lift() {
    if (!down_) return;
    down_ = false;
    Director::getInstance()->touchEnded(kFinger, at_);
}

// Needs a non-empty stack, which battle() has established when it reports Covered. Under the pause
// scene it neither touches nor counts frames.
bool PlayerFinger::answerCover() {
    const Scene* top = Director::getInstance()->getSceneStack().back().get();
    if (PauseScene::hasInstance() && top == PauseScene::getInstance()) return false;
    constexpr Vec2 kPopupNo{460.0f, 190.0f};
    constexpr Vec2 kBesideDialog{30.0f, 610.0f};
    const int phase = coveredFrames_++ % 20;
    if (down_) {
        lift();
        return true;
    }
    // The counter has already advanced: count 0 gives 1 / 20 = 0 and presses kPopupNo, count 20
    // gives 21 / 20 = 1 and presses kBesideDialog. The following call lifts, making a short tap.
    if (phase == 0) press((coveredFrames_ / 20) % 2 == 0 ? kPopupNo : kBesideDialog);
    return false;
}

// Tries five points scaled with the man, starting at mid-body; at scale 1 and position (300, 100)
// the first is (300, 140). On failure `point` is left untouched.
bool PlayerFinger::grabPoint(const ObjLayer& field, const DeliveryMan& man, Vec2& point) {
    const float s = man.getScale();
    const Vec2 offsets[] = {{0.0f, 40.0f * s}, {0.0f, 75.0f * s}, {-20.0f * s, 55.0f * s}, {20.0f * s, 55.0f * s},
                            {0.0f, 12.0f * s}};
    const Sprite* pause = UILayer::getInstance()->pauseButton;
    for (const Vec2 offset : offsets) {
        const Vec2 at = man.getPosition() + offset;
        if (pause && CommonUtil::isTouchInside(pause, at)) continue;
        if (std::any_of(std::begin(kShopAreas), std::end(kShopAreas), [at](const Rect& r) {
                return CommonUtil::isTouchInside(r, at);
            })) {
            continue;
        }
        // The field's choice: the front-most man under the finger.
        const DeliveryMan* found = nullptr;
        for (auto it = field.userMen.rbegin(); it != field.userMen.rend(); ++it) {
            const DeliveryMan* other = it->get();
            if (other->state < DeliveryMan::Move || other->state > DeliveryMan::Attack) continue;
            if (!CommonUtil::isTouchInside(other, at)) continue;
            // The strict comparison on a reversed walk gives equal z-orders to the man later in
            // the list.
            if (!found || other->getZOrder() > found->getZOrder()) found = other;
        }
        if (found == &man) {
            point = at;
            return true;
        }
    }
    return false;
}

Vec2 PlayerFinger::clampToSide(Vec2 feet) {
    const float x = std::clamp(feet.x, 190.0f, 925.0f);
    float y = feet.y;
    if (y < 0.0f) y = 0.0f;
    // The upper limit depends on the clamped x, not the requested one, and is applied last, so it
    // wins over the zero floor.
    if (y > ObjLayer::getLimitManY(x) - 30.0f) y = ObjLayer::getLimitManY(x) - 30.0f;
    return {x, y};
}

bool PlayerFinger::onPlayerSide(Vec2 feet) {
    return feet.x >= 190.0f && feet.x <= 925.0f && feet.y >= 0.0f && feet.y <= ObjLayer::getLimitManY(feet.x) - 30.0f;
}

bool PlayerFinger::hittable(const DeliveryMan& man) {
    return man.state != DeliveryMan::Waiting && man.state != DeliveryMan::Tumble && man.state != DeliveryMan::Die &&
           man.getScale() > 0.0f;
}

// Relies on the order of the state enum. Stricter than hittable(): a man at scale 0.9 can be hit
// but not picked up.
bool PlayerFinger::selectable(const DeliveryMan& man) {
    return man.state >= DeliveryMan::Move && man.state <= DeliveryMan::Attack && man.getScale() > 0.95f;
}

// Reactions up to 2, and 5, let the ball count as not stopped even when blocksBalls is set.
bool PlayerFinger::stopsBalls(const Hurdle& hurdle) {
    const int reaction = hurdle.record->REACTION;
    return hurdle.blocksBalls && (reaction == 3 || reaction == 4 || reaction > 5);
}

// The ball's position is its bottom centre, so half the width is taken off x only: x 500 with
// width 40 starts at 480.
bool PlayerFinger::ballMeets(const Hurdle& hurdle, Vec2 ball, Size size) {
    const Vec2 origin = hurdle.getPosition();
    const auto& r = *hurdle.record;
    return Hurdle::overlaps(ball.x - size.width / 2.0f, ball.y, size.width, size.height, origin.x + r.BALL_CX,
                            origin.y + r.BALL_CY, r.BALL_CW, r.BALL_CH);
}
