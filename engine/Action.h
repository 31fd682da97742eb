/*
 * Defines the tree of actions that change a node, either at once or over a length of time. The
 * order of calls is startWithTarget, step until isDone, then stop, as RepeatForever does with its
 * inner action. step advances by time, while update sets the state at a fraction and is what
 * sequences, spawns and easings call on their children. Progress is kept in the action object
 * itself, so one object can serve only one run at a time.
 */
#pragma once
// Timed actions run on nodes. Time starts at the frame an action is run: its first step is at
// elapsed 0, each later frame adds that frame's dt.
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Node;

// Base of the tree. target_ is a plain pointer, set by the start and cleared by the stop, and it
// does not keep the node alive.
class Action : public Ref {
public:
    // Clearing stopped_ lets the same object run again after a stop.
    virtual void startWithTarget(Node* target) { target_ = target; stopped_ = false; }
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Containers read stopped_ after updating a child, to notice that a call-back stopped them in
    // the middle of the loop. Overrides stop their children first and then call this.
    virtual void stop() { stopped_ = true; target_ = nullptr; }
    Node* getTarget() const { return target_; }
    bool isStopped() const { return stopped_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    bool stopped_ = false;
    int tag_ = -1;
};

// An action with a length; update(t) sets its state at fraction t of it.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    virtual void update(float t) = 0;

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration) {}
    float duration_;
};

// Keeps the clock for actions with a length and leaves the effect to update. A subclass that
// overrides startWithTarget must call this one, or the clock is not reset.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // Requiring the first tick gives even a zero-length action one update before it counts as
    // done.
    bool isDone() const override { return !firstTick_ && elapsed_ >= duration_; }
    // May exceed the duration; RepeatForever takes the excess into its next round.
    double getElapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

private:
    // A double, so that adding many small dt values loses little to rounding.
    double elapsed_ = 0.0;
    bool firstTick_ = true;
};

// Does its whole work in a single update(1). Run on its own it goes through step, which sets
// done_. Inside a Sequence or Spawn its zero length makes it complete at once, and update is
// called directly without touching done_.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override { FiniteTimeAction::startWithTarget(target); done_ = false; }
    void step(float) override { update(1.0f); done_ = true; }
    bool isDone() const override { return done_; }

protected:
    ActionInstant() : FiniteTimeAction(0.0f) {}

private:
    bool done_ = false;
};

// The call-back may stop the very actions that are running it, which is why the containers check
// stopped_ after each completed child.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void update(float) override;

private:
    std::function<void()> fn_;
};

// Call-back that receives the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    void update(float) override;

private:
    std::function<void(Node*)> fn_;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float) override;
};

// Has no effect of its own; in a Sequence its length pushes back the start of the actions after
// it.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    explicit DelayTime(float duration) : ActionInterval(duration) {}
    void update(float) override {}
};

// Runs its actions one after another; an action starts in the frame its predecessor ends.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    // Parallel to actions_: the time in seconds, from the start of the sequence, at which each one
    // begins.
    std::vector<float> starts_;
    // Index of the child in progress; equal to the size of actions_ once all have finished.
    std::size_t current_ = 0;
    // True only between the current child's start and its stop, so that stop() knows whether there
    // is anything to stop.
    bool currentStarted_ = false;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    // Parallel to actions_, and filled at each start. A child marked here has been stopped and
    // gets no more updates in this run.
    std::vector<bool> finished_;
};

// Has no duration and is not a FiniteTimeAction, so it cannot be placed in a Sequence, a Spawn or
// an easing. It is never done and ends only through stop.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    explicit RepeatForever(ActionInterval* action) : inner_(action) {}
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

private:
    RefPtr<ActionInterval> inner_;
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, Vec2 position);
    MoveTo(float duration, Vec2 position) : ActionInterval(duration), end_(position) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // Read from the node at each start, so the value before that has no meaning.
    Vec2 start_;
    // Fixed by the constructor in MoveTo, but rewritten at each start by MoveBy.
    Vec2 end_;
};

class MoveBy : public MoveTo {
public:
    static MoveBy* create(float duration, Vec2 delta);
    // The empty end position is a placeholder until startWithTarget computes the real one.
    MoveBy(float duration, Vec2 delta) : MoveTo(duration, {}), delta_(delta) {}
    void startWithTarget(Node* target) override;

private:
    Vec2 delta_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float scaleX, float scaleY) : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float startX_ = 1.0f, startY_ = 1.0f;
    float endX_, endY_;
};

// Reuses ScaleTo's interpolation and only replaces its end values at each start. The 1.0 ends
// passed by the constructor are placeholders.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    ScaleBy(float duration, float byX, float byY) : ScaleTo(duration, 1.0f, 1.0f), byX_(byX), byY_(byY) {}
    void startWithTarget(Node* target) override;

private:
    float byX_, byY_;
};

// Opacity from 0 to 255, whatever it was.
class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float duration);
    explicit FadeIn(float duration) : ActionInterval(duration) {}
    void update(float t) override;
};

// Opacity from 255 to 0, whatever it was.
class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float duration);
    explicit FadeOut(float duration) : ActionInterval(duration) {}
    void update(float t) override;
};

// Unlike FadeIn and FadeOut, starts from the opacity the node has when the action starts, so there
// is no jump.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    uint8_t start_ = 255;
    uint8_t end_;
};

// Degrees, clockwise.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float start_ = 0.0f;
    float delta_;
};

// Wraps an action and reshapes its time.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    // inner must not be null, as its duration is read here. That duration is copied once and
    // becomes the wrapper's own.
    explicit ActionEase(ActionInterval* inner) : ActionInterval(inner->getDuration()), inner_(inner) {}
    // Maps the plain fraction to the one the inner action gets. It should return 1 for 1, or the
    // inner action would stop short of its end state.
    virtual float ease(float t) const = 0;

private:
    RefPtr<ActionInterval> inner_;
};

// t^rate
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* inner, float rate);
    EaseIn(ActionInterval* inner, float rate) : ActionEase(inner), rate_(rate) {}

protected:
    float ease(float t) const override;

private:
    // A rate above 1 slows the beginning; 1 leaves the time as it is.
    float rate_;
};

// t^(1/rate)
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* inner, float rate);
    EaseOut(ActionInterval* inner, float rate) : ActionEase(inner), rate_(rate) {}

protected:
    float ease(float t) const override;

private:
    // Used as a divisor, so it must not be 0. A rate above 1 speeds up the beginning.
    float rate_;
};

// 1 - 2^(-10t), exactly 1 at the end.
class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* inner);
    explicit EaseExponentialOut(ActionInterval* inner) : ActionEase(inner) {}

protected:
    float ease(float t) const override;
};

}  // namespace engine
