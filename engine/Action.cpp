/*
 * Applies timed and instant effects to a node. An interval's step turns elapsed time into a
 * fraction from 0 to 1 and hands it to update. Sequence, Spawn and the easing wrappers compute a
 * fraction for their children and call the children's update directly, so a child's own clock runs
 * only under RepeatForever. Starting must come before any update, since it sets the target and
 * reads the start values. Stopping clears the target, so updates that change the node test it
 * first.
 */
#include "engine/Action.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {

// ---- ActionInterval ----

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0.0;
    } else {
        elapsed_ += dt;
    }
    // The fraction is clamped because the last frame usually overshoots: duration 0.5 with elapsed
    // 0.51 gives 1. A zero duration gives 1 at once, which also avoids dividing by zero. elapsed_
    // itself stays unclamped for RepeatForever to read.
    const float t = duration_ > 0.0f ? static_cast<float>(std::min(1.0, elapsed_ / duration_)) : 1.0f;
    update(t);
}

// ---- Instants ----

CallFunc* CallFunc::create(std::function<void()> fn) { return make<CallFunc>(std::move(fn)); }

void CallFunc::update(float) {
    // Calling an empty std::function throws, so it is tested first.
    if (fn_) fn_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) { return make<CallFuncN>(std::move(fn)); }

void CallFuncN::update(float) {
    if (fn_) fn_(target_);
}

Show* Show::create() { return make<Show>(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return make<Hide>(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

DelayTime* DelayTime::create(float duration) { return make<DelayTime>(duration); }

// ---- Sequence ----

namespace {
float totalDuration(const std::vector<FiniteTimeAction*>& actions) {
    float total = 0.0f;
    for (const FiniteTimeAction* action : actions) total += action->getDuration();
    return total;
}

float longestDuration(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0.0f;
    for (const FiniteTimeAction* action : actions) longest = std::max(longest, action->getDuration());
    return longest;
}
}  // namespace

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return make<Sequence>(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) { return make<Sequence>(actions); }

// starts_ gets the running sum of the lengths: children of 0.5, 0 and 1.0 start at 0, 0.5 and 0.5,
// with a total of 1.5.
Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions) : ActionInterval(totalDuration(actions)) {
    float start = 0.0f;
    for (FiniteTimeAction* action : actions) {
        actions_.emplace_back(action);
        starts_.push_back(start);
        start += action->getDuration();
    }
}

// Only the cursor is reset here. Each child is started when its turn comes, so a MoveTo, for
// instance, begins where its predecessor left the node.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

// One call can finish several children, so a long frame skips none. With children of 0.5 and 1.0,
// t = 0.6 gives now = 0.9: the first gets update(1) and is stopped, then the second starts and
// gets (0.9 - 0.5) / 1.0 = 0.4.
void Sequence::update(float t) {
    const double now = static_cast<double>(t) * duration_;
    // Keep ourselves alive: a call-back may stop every action of the target.
    RefPtr<Sequence> self(this);
    while (current_ < actions_.size() && !stopped_) {
        FiniteTimeAction* action = actions_[current_].get();
        if (!currentStarted_) {
            // Rounding can leave now just short of the next start, and the child then waits for a
            // later frame. At t = 1 no later frame is coming, so the wait is skipped.
            if (now < starts_[current_] && t < 1.0f) return;
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        const float length = action->getDuration();
        // A zero length counts as complete, so an instant runs in the same frame in which its
        // predecessor ends.
        const double local = length > 0.0f ? (now - starts_[current_]) / length : 1.0;
        if (local >= 1.0 || t >= 1.0f) {
            action->update(1.0f);
            // If a call-back stopped the sequence, stop() has already stopped this child, so the
            // cursor must not move on.
            if (stopped_) return;
            action->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        action->update(static_cast<float>(std::max(0.0, local)));
        return;
    }
}

void Sequence::stop() {
    // Finished children were stopped in update and later ones were never started, so only the
    // current one may need a stop.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    ActionInterval::stop();
}

// ---- Spawn ----

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return make<Spawn>(std::vector<FiniteTimeAction*>(actions));
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions) : ActionInterval(longestDuration(actions)) {
    for (FiniteTimeAction* action : actions) actions_.emplace_back(action);
}

// All children start in the same call and so read the node's state before any of them has changed
// it through update.
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& action : actions_) action->startWithTarget(target);
}

// Each child's fraction comes from its own length. With children of 0.5 and 2.0, t = 0.3 gives now
// = 0.6: the first is past its end, gets update(1) and is stopped, while the second gets 0.3.
void Spawn::update(float t) {
    // As in Sequence, a child's call-back may drop the last other reference to this object.
    RefPtr<Spawn> self(this);
    const double now = static_cast<double>(t) * duration_;
    for (std::size_t i = 0; i < actions_.size() && !stopped_; ++i) {
        // Without this skip, an instant such as a CallFunc would fire again on each later update.
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_[i].get();
        const float length = action->getDuration();
        const double local = length > 0.0f ? now / length : 1.0;
        if (local >= 1.0 || t >= 1.0f) {
            action->update(1.0f);
            if (stopped_) return;
            action->stop();
            finished_[i] = true;
        } else {
            action->update(static_cast<float>(local));
        }
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        // finished_ is empty until the first start, so the size test keeps a stop before that from
        // reading past its end.
        if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
    }
    ActionInterval::stop();
}

// ---- RepeatForever ----

RepeatForever* RepeatForever::create(ActionInterval* action) { return make<RepeatForever>(action); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

// Time past the end of a round is carried into the next, so the loop does not drift. If the inner
// action lasts 1.0 and has reached 1.02, the new round gets step(0), which uses up the first tick
// that ignores dt, and then step(0.02).
void RepeatForever::step(float dt) {
    RefPtr<RepeatForever> self(this);
    inner_->step(dt);
    // After a stop target_ is null, so the inner action must not be restarted.
    if (stopped_) return;
    if (inner_->isDone()) {
        const double overshoot = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        inner_->step(0.0f);
        if (overshoot > 0.0 && !stopped_) inner_->step(static_cast<float>(overshoot));
    }
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

// ---- Move, scale, fade, rotate ----

MoveTo* MoveTo::create(float duration, Vec2 position) { return make<MoveTo>(duration, position); }

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

// The position is computed from the start each time, so rounding does not build up, and a position
// set elsewhere during the move is overwritten. From x = 100 to 300, t = 0.25 gives 150.
void MoveTo::update(float t) {
    if (target_) target_->setPosition(start_ + (end_ - start_) * t);
}

MoveBy* MoveBy::create(float duration, Vec2 delta) { return make<MoveBy>(duration, delta); }

// The base must run first because it reads start_. The end is worked out anew at each start, so
// under RepeatForever a delta of 10 goes from 0 to 10, then on to 20.
void MoveBy::startWithTarget(Node* target) {
    MoveTo::startWithTarget(target);
    end_ = start_ + delta_;
}

ScaleTo* ScaleTo::create(float duration, float scale) { return make<ScaleTo>(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) { return make<ScaleTo>(duration, scaleX, scaleY); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) { return make<ScaleBy>(duration, scale, scale); }
ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) { return make<ScaleBy>(duration, scaleX, scaleY); }

// The end is the scale at the start times the factor: a node at 2 with factor 1.5 ends at 3.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

namespace {
// Clamping comes before the cast so that the value fits a uint8_t. Halfway from 0 to 255 is 127.5,
// which rounds to 128.
uint8_t opacityAt(float from, float to, float t) {
    return static_cast<uint8_t>(std::lround(std::clamp(from + (to - from) * t, 0.0f, 255.0f)));
}
}  // namespace

FadeIn* FadeIn::create(float duration) { return make<FadeIn>(duration); }
void FadeIn::update(float t) {
    if (target_) target_->setOpacity(opacityAt(0.0f, 255.0f, t));
}

FadeOut* FadeOut::create(float duration) { return make<FadeOut>(duration); }
void FadeOut::update(float t) {
    if (target_) target_->setOpacity(opacityAt(255.0f, 0.0f, t));
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return make<FadeTo>(duration, opacity); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(opacityAt(start_, end_, t));
}

RotateBy* RotateBy::create(float duration, float degrees) { return make<RotateBy>(duration, degrees); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

// The angle is not wrapped at 360: a start of 350 and a delta of 20 end at 370.
void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

// ---- Easing ----

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// The inner action's step is not used, so this wrapper alone keeps the time.
void ActionEase::update(float t) { inner_->update(ease(t)); }

EaseIn* EaseIn::create(ActionInterval* inner, float rate) { return make<EaseIn>(inner, rate); }
// With rate 2, half the time gives a quarter of the way.
float EaseIn::ease(float t) const { return std::pow(t, rate_); }

EaseOut* EaseOut::create(ActionInterval* inner, float rate) { return make<EaseOut>(inner, rate); }
// With rate 2, a quarter of the time gives half of the way.
float EaseOut::ease(float t) const { return std::pow(t, 1.0f / rate_); }

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* inner) { return make<EaseExponentialOut>(inner); }
// At t = 1 the formula alone gives 1 - 1/1024, about 0.999, so the end is set to exactly 1 and the
// inner action can complete. At t = 0.1 it already gives 0.5.
float EaseExponentialOut::ease(float t) const { return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }

}  // namespace engine
