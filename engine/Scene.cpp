/*
 * Sets up scenes and runs the fade between two of them. The transition is itself a scene: it
 * enters the new scene at once, counts time in update and, when the duration is over, asks the
 * director to replace it with the new scene. Its onExit and cleanup then finish off the old one.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

Scene::Scene() {
    setContentSize(Director::getInstance()->getWinSize());
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, Color3B color) {
    return make<TransitionFade>(duration, scene, color);
}

TransitionFade::TransitionFade(float duration, Scene* scene, Color3B color)
    : duration_(duration), inScene_(scene), outScene_(Director::getInstance()->getRunningScene()), color_(color) {
    // If the incoming scene is already the running one, there is no old scene to exit or clean up.
    if (outScene_.get() == inScene_.get()) outScene_.reset();
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    cleanupOutScene_ = Director::getInstance()->isSendCleanupToScene();
    scheduleUpdate();
    if (outScene_) outScene_->onExitTransitionDidStart();
    // The covered scene may be on the stack beneath and already out of the stage.
    if (!inScene_->isRunning()) inScene_->onEnter();
}

void TransitionFade::onExit() {
    Scene::onExit();
    if (outScene_ && outScene_->isRunning()) outScene_->onExit();
    // The new scene hears that the transition is over only after the old scene has exited.
    inScene_->onEnterTransitionDidFinish();
}

void TransitionFade::cleanup() {
    Scene::cleanup();
    if (cleanupOutScene_ && outScene_ && outScene_.get() != inScene_.get()) outScene_->cleanup();
    outScene_.reset();
}

void TransitionFade::update(float dt) {
    if (finished_) return;
    // The first dt is not counted, so a long frame before the fade starts does not shorten it.
    if (firstTick_) {
        firstTick_ = false;
    } else {
        elapsed_ += dt;
    }
    if (elapsed_ >= duration_) finish();
}

void TransitionFade::finish() {
    // Set before the replacement so that a further update cannot request it twice.
    finished_ = true;
    Director::getInstance()->replaceScene(inScene_.get());
}

void TransitionFade::visit(Renderer& renderer, const Affine& parentTransform) {
    // A zero duration counts as complete, which avoids dividing by zero.
    const double t = duration_ > 0.0f ? std::min(1.0, elapsed_ / duration_) : 1.0;
    double alpha;
    if (t < 0.5) {
        if (outScene_) outScene_->visit(renderer, parentTransform);
        alpha = t / 0.5;
    } else {
        inScene_->visit(renderer, parentTransform);
        alpha = 1.0 - (t - 0.5) / 0.5;
    }
    // The cover is opaque at the midpoint, where the drawn scene switches. At t = 0.25 and again
    // at t = 0.75 alpha is 0.5, which gives 127.
    const auto a = static_cast<uint8_t>(std::clamp(alpha * 255.0, 0.0, 255.0));
    renderer.drawSolidRect(parentTransform, getContentSize(), {color_.r, color_.g, color_.b, a});
}

}  // namespace engine
