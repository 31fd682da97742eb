/*
 * Acts as one finger for a player that is not a person. It passes presses, moves and lifts to the
 * Director as touches, tells whether the battle is on screen, taps at whatever covers it and finds
 * a spot to take a man by. at_ and down_ remember the finger between calls.
 */
#include "Battle/PlayerFinger.h"

#include <algorithm>

#include "Battle/DeliveryMan.h"
#include "Battle/GameScene.h"
#include "Battle/ObjLayer.h"
#include "Battle/UILayer.h"
#include "Result/PauseScene.h"
#include "engine/Director.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

constexpr int kFinger = 0;

}  // namespace

PlayerFinger::Battle PlayerFinger::battle(GameScene*& game) {
    game = nullptr;
    if (!GameScene::hasInstance()) return Battle::Gone;
    game = GameScene::getInstance();
    const Director* director = Director::getInstance();
    const auto& stack = director->getSceneStack();
    if (stack.empty()) return Battle::NoScene;
    Scene* top = stack.back().get();
    // During a fade the scene coming in is judged, not the transition. A fade into the game gives
    // Fading; a fade to another scene gives Covered or Gone, depending on whether the game is
    // still in the stack.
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

void PlayerFinger::lift() {
    // Lifting twice is harmless: without a press before it, no touch is sent.
    if (!down_) return;
    down_ = false;
    Director::getInstance()->touchEnded(kFinger, at_);
}

bool PlayerFinger::answerCover() {
    // Needs a scene in the stack, which a result of Covered from battle() guarantees.
    const Scene* top = Director::getInstance()->getSceneStack().back().get();
    if (PauseScene::hasInstance() && top == PauseScene::getInstance()) return false;
    constexpr Vec2 kPopupNo{460.0f, 190.0f};
    constexpr Vec2 kBesideDialog{30.0f, 610.0f};
    // One tap per 20 calls: pressed in phase 0, lifted on the next call, then a wait. The counter
    // is already raised when the spot is chosen: the first press has 1 / 20 = 0 and takes
    // kPopupNo, the press at 20 has 21 / 20 = 1 and takes kBesideDialog.
    const int phase = coveredFrames_++ % 20;
    if (down_) {
        lift();
        return true;
    }
    if (phase == 0) press((coveredFrames_ / 20) % 2 == 0 ? kPopupNo : kBesideDialog);
    return false;
}

// Tries five spots on the man, scaled with him: at scale 0.5 the first is 20 units above his feet.
// When none will do, point is left as it was.
bool PlayerFinger::grabPoint(const ObjLayer& field, const DeliveryMan& man, Vec2& point) {
    const float s = man.getScale();
    const Vec2 offsets[] = {{0.0f, 40.0f * s}, {0.0f, 75.0f * s}, {-20.0f * s, 55.0f * s}, {20.0f * s, 55.0f * s},
                            {0.0f, 12.0f * s}};
    const UILayer* display = UILayer::getInstance();
    for (const Vec2 offset : offsets) {
        const Vec2 at = man.getPosition() + offset;
        if (display->hasButtonAt(at)) continue;
        // Asks the same search touchBegan uses, so a spot where another man would be taken is
        // passed over.
        if (field.manUnder(at) == &man) {
            point = at;
            return true;
        }
    }
    return false;
}
