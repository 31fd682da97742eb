/*
 * Runs the frame and keeps the stack of scenes. Running, replacing or pushing a scene only changes
 * the stack and sets next_; the switch itself happens in mainLoop, after the actions and scheduled
 * calls, so a scene is not torn down in the middle of its own update. Touches and the back key are
 * always observed, but reach the dispatchers only when no fade is running or waiting.
 */
#include "engine/Director.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Texture.h"

namespace engine {

Director* Director::getInstance() {
    static Director instance;
    return &instance;
}

void Director::setFrameSize(int width, int height) {
    frameSize_ = {static_cast<float>(width), static_cast<float>(height)};
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (!stack_.empty()) {
        replaceScene(scene);
        return;
    }
    stack_.emplace_back(scene);
    next_ = scene;
    sendCleanupToScene_ = false;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    // The replaced scene will not come back, so it is to be cleaned up. pushScene clears this flag
    // instead, because the scene below must keep its state for its return.
    sendCleanupToScene_ = true;
    stack_.back() = scene;
    next_ = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    sendCleanupToScene_ = false;
    stack_.emplace_back(scene);
    next_ = scene;
}

void Director::popScene() {
    if (stack_.empty()) return;
    stack_.pop_back();
    if (stack_.empty()) {
        end();
        return;
    }
    // The popped scene is off the stack, but running_ still holds it until the switch, where it
    // gets its cleanup.
    sendCleanupToScene_ = true;
    next_ = stack_.back();
}

bool Director::isInTransition() const {
    return dynamic_cast<TransitionFade*>(running_.get()) != nullptr ||
           dynamic_cast<TransitionFade*>(next_.get()) != nullptr;
}

void Director::setNextScene() {
    const bool runningIsTransition = dynamic_cast<TransitionFade*>(running_.get()) != nullptr;
    const bool nextIsTransition = dynamic_cast<TransitionFade*>(next_.get()) != nullptr;
    // These references keep both scenes alive through the call-backs below.
    const RefPtr<Scene> old = running_;
    const RefPtr<Scene> incoming = next_;
    // Cleared before the call-backs, so that a scene change requested from one of them is kept for
    // the next frame.
    next_.reset();

    // A transition takes the old scene along and lets it leave when the fade ends.
    if (old && !nextIsTransition) {
        if (old->isRunning()) {
            old->onExitTransitionDidStart();
            old->onExit();
        }
        // A fade that has finished is cleaned up whatever the flag says.
        if (sendCleanupToScene_ || runningIsTransition) old->cleanup();
    }
    running_ = incoming;
    // A fade that hands over to the scene it was bringing in causes no enter calls here. The cast
    // is reached only if the running scene was a fade, so old is not null there.
    if (!runningIsTransition || incoming.get() != static_cast<TransitionFade*>(old.get())->getInScene()) {
        if (!incoming->isRunning()) {
            incoming->onEnter();
            incoming->onEnterTransitionDidFinish();
        }
    }
}

// A pause stops time, but scene changes and drawing go on. Switching before drawing shows the new
// scene in the same frame.
void Director::mainLoop(float dt, bool draw) {
    if (!paused_) {
        clock_.advance(dt);
        actionManager_.update(dt);
        scheduler_.update(dt);
    }
    if (next_) setNextScene();
    if (draw) drawScene();
    ++frames_;
    // Drained last, so objects autoreleased during the frame stay valid until its end.
    AutoreleasePool::getInstance().drain();
}

void Director::drawScene() {
    if (!renderer_) return;
    renderer_->beginFrame();
    if (running_) running_->visit(*renderer_, Affine::identity());
    renderer_->endFrame();
}

void Director::touchBegan(int id, Vec2 location) {
    observe(InputKind::TouchBegan, id, location);
    if (!isInTransition()) touchDispatcher_.touchBegan(id, location);
}

void Director::touchMoved(int id, Vec2 location) {
    observe(InputKind::TouchMoved, id, location);
    if (!isInTransition()) touchDispatcher_.touchMoved(id, location);
}

void Director::touchEnded(int id, Vec2 location) {
    observe(InputKind::TouchEnded, id, location);
    if (!isInTransition()) touchDispatcher_.touchEnded(id, location);
}

void Director::touchCancelled(int id, Vec2 location) {
    observe(InputKind::TouchCancelled, id, location);
    if (!isInTransition()) touchDispatcher_.touchCancelled(id, location);
}

void Director::backKey() {
    observe(InputKind::BackKey, 0, {});
    if (!isInTransition()) keypadDispatcher_.dispatchBack(running_.get());
}

// Scales to design size and flips y, which grows downwards on the surface. With a 960 by 640
// design size and a 1920 by 1280 frame, (480, 320) becomes (240, 480). A frame size of 0 leaves
// the scale at 1.
Vec2 Director::convertToGL(Vec2 surfacePoint) const {
    const Size win = getWinSize();
    const float sx = frameSize_.width > 0.0f ? win.width / frameSize_.width : 1.0f;
    const float sy = frameSize_.height > 0.0f ? win.height / frameSize_.height : 1.0f;
    return {surfacePoint.x * sx, win.height - surfacePoint.y * sy};
}

Texture* Director::captureNode(Node* node) {
    if (!renderer_ || !node) return nullptr;
    return renderer_->capture(*node, getWinSize());
}

void Director::reset() {
    const RefPtr<Scene> old = running_;
    if (old && old->isRunning()) old->onExit();
    if (old) old->cleanup();
    // The running scene is normally on the stack as well, so its cleanup must tolerate a second
    // call.
    for (auto& scene : stack_) scene->cleanup();
    running_.reset();
    next_.reset();
    stack_.clear();
    actionManager_.clear();
    scheduler_.clear();
    touchDispatcher_.clear();
    keypadDispatcher_.clear();
    ending_ = false;
    paused_ = false;
    AutoreleasePool::getInstance().drain();
}

}  // namespace engine
