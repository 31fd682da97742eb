#pragma once
// The director: the scene stack, the frame, input entry, the game clock and the screen capture.
//
// Stack operations change the stack at once and the running scene at the start of the next
// frame's drawing. Touches are not dispatched while a transition runs.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"
#include "engine/Types.h"

namespace engine {

class Node;
class Renderer;
class Scene;
class Texture;

// Milliseconds and seconds of game time: advances with the frames, stops while paused.
class GameClock {
public:
    void advance(float dt) { nanoseconds_ += static_cast<int64_t>(static_cast<double>(dt) * 1e9 + 0.5); }
    int64_t milliseconds() const { return nanoseconds_ / 1000000; }
    double seconds() const { return static_cast<double>(nanoseconds_) / 1e9; }
    int64_t nanoseconds() const { return nanoseconds_; }

private:
    int64_t nanoseconds_ = 0;
};

// What reaches the game as input, for a host that records a session.
enum class InputKind { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, BackKey };
using InputObserver = std::function<void(InputKind kind, int id, Vec2 location)>;

class Director {
public:
    static Director* getInstance();

    // Set-up.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    void setFrameSize(int width, int height);
    Size getFrameSize() const { return frameSize_; }
    Size getWinSize() const { return {960.0f, 640.0f}; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }

    // Scenes.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    void end() { ending_ = true; }
    bool isEnding() const { return ending_; }
    Scene* getRunningScene() const { return running_.get(); }
    const std::vector<RefPtr<Scene>>& getSceneStack() const { return stack_; }
    bool isInTransition() const;
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }

    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // One frame: advance actions and callbacks by dt, switch scenes, draw if asked, drain the pool.
    void mainLoop(float dt, bool draw);
    void drawScene();

    // Input in design points.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    void backKey();
    // Sees every touch and back key before dispatch, from a host or the built-in player alike.
    void setInputObserver(InputObserver observer) { inputObserver_ = std::move(observer); }
    // Surface pixels (origin top left) to design points.
    Vec2 convertToGL(Vec2 surfacePoint) const;

    ActionManager& getActionManager() { return actionManager_; }
    Scheduler& getScheduler() { return scheduler_; }
    TouchDispatcher& getTouchDispatcher() { return touchDispatcher_; }
    KeypadDispatcher& getKeypadDispatcher() { return keypadDispatcher_; }
    const GameClock& getGameClock() const { return clock_; }
    uint64_t getFrameCount() const { return frames_; }

    // Draws node at the design size into an offscreen image cleared to opaque white; null on failure.
    Texture* captureNode(Node* node);

    // Drops every scene, action and callback (shutdown and tests).
    void reset();

private:
    void setNextScene();
    void observe(InputKind kind, int id, Vec2 location) const {
        if (inputObserver_) inputObserver_(kind, id, location);
    }

    Renderer* renderer_ = nullptr;
    InputObserver inputObserver_;
    Size frameSize_{960.0f, 640.0f};
    double animationInterval_ = 1.0 / 60.0;
    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    bool sendCleanupToScene_ = false;
    bool ending_ = false;
    bool paused_ = false;
    ActionManager actionManager_;
    Scheduler scheduler_;
    TouchDispatcher touchDispatcher_;
    KeypadDispatcher keypadDispatcher_;
    GameClock clock_;
    uint64_t frames_ = 0;
};

}  // namespace engine
