/*
 * Routes touches to registered handlers and the back key to layers, while letting those receivers
 * register, leave or be destroyed from inside a call. A beginning touch is offered along a sorted
 * copy of the handler list, and handlers that accept it are recorded in claims_, which decides who
 * hears the later phases. Touch callbacks run through guarded, whose stack of calls in progress
 * lets a removal put off its cancels until the handler's own call has returned.
 */
#include "engine/Touch.h"

#include <algorithm>

#include "engine/Layer.h"
#include "engine/Scene.h"

namespace engine {

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    // Adding a handler again replaces its priority and makes it the latest of its rank; touches it
    // already holds stay claimed.
    eraseHandler(delegate);
    handlers_.push_back({delegate, priority, swallowsTouches, nextOrder_++});
}

void TouchDispatcher::eraseHandler(const TouchDelegate* delegate) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [delegate](const Handler& h) { return h.delegate == delegate; }),
                    handlers_.end());
}

std::vector<int> TouchDispatcher::dropClaims(const TouchDelegate* delegate) {
    std::vector<int> held;
    for (auto& [id, claimers] : claims_) {
        const auto claim = std::find(claimers.begin(), claimers.end(), delegate);
        if (claim == claimers.end()) continue;
        claimers.erase(claim);
        held.push_back(id);
    }
    return held;
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    eraseHandler(delegate);
    const std::vector<int> held = dropClaims(delegate);
    // A handler that leaves in the middle of its own call hears the cancel when that call returns.
    for (auto call = calls_.rbegin(); call != calls_.rend(); ++call) {
        if (call->delegate != delegate) continue;
        // The search runs from the innermost call outwards, so the ids go to the handler's most
        // recent call, and guarded sends the cancels when that call ends.
        call->lost.insert(call->lost.end(), held.begin(), held.end());
        return;
    }
    cancel(delegate, held);
}

void TouchDispatcher::forgetDelegate(TouchDelegate* delegate) {
    eraseHandler(delegate);
    dropClaims(delegate);
    // Clearing the pointer tells guarded and offer not to use the handler after its call returns.
    for (Call& call : calls_) {
        if (call.delegate == delegate) call.delegate = nullptr;
    }
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* delegate) const {
    return std::any_of(handlers_.begin(), handlers_.end(), [delegate](const Handler& h) { return h.delegate == delegate; });
}

// Sorts a copy, so handlers can come and go while the caller walks it. Of two handlers with
// priority 0 and orders 3 and 7, the one with 7 comes first.
std::vector<TouchDispatcher::Handler> TouchDispatcher::ordered() const {
    std::vector<Handler> sorted = handlers_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Handler& a, const Handler& b) {
        if (a.priority != b.priority) return a.priority < b.priority;
        return a.order > b.order;
    });
    return sorted;
}

void TouchDispatcher::guarded(TouchDelegate* delegate, const std::function<void()>& body) {
    // The record is found again by index, because nested calls push onto calls_ and may move it.
    // It is popped before the cancels go out, since those are guarded calls of their own.
    const std::size_t depth = calls_.size();
    calls_.push_back({delegate, {}});
    body();
    const Call done = std::move(calls_[depth]);
    calls_.resize(depth);
    if (done.delegate) cancel(done.delegate, done.lost);
}

void TouchDispatcher::cancel(TouchDelegate* delegate, const std::vector<int>& ids) {
    for (const int id : ids) {
        const auto touch = touches_.find(id);
        // The touch may have ended since it was lost, and then there is nothing left to cancel.
        // The handler gets a copy, as its callback may change touches_.
        if (touch == touches_.end()) continue;
        Touch lost = touch->second;
        guarded(delegate, [delegate, &lost] { delegate->touchCancelled(&lost); });
    }
}

bool TouchDispatcher::offer(TouchDelegate* delegate, Touch* touch) {
    bool claimed = false;
    guarded(delegate, [this, delegate, touch, &claimed] {
        claimed = delegate->touchBegan(touch);
        // Nested calls have popped their records by now, so the last one is this call again. A
        // handler forgotten meanwhile gets no claim, but its answer still counts for swallowing.
        if (!claimed || !calls_.back().delegate) return;
        if (hasDelegate(delegate)) {
            claims_[touch->getID()].push_back(delegate);
        } else {
            calls_.back().lost.push_back(touch->getID());  // claimed it, but left in the same call
        }
    });
    return claimed;
}

void TouchDispatcher::touchBegan(int id, Vec2 location) {
    if (!dispatchEvents_) return;
    // An id that begins again while still held: its end was lost on the way.
    const auto stale = touches_.find(id);
    if (stale != touches_.end()) deliver(id, stale->second.getLocation(), Phase::Cancelled);
    touches_.insert_or_assign(id, Touch(id, location));
    claims_[id].clear();
    for (const Handler& handler : ordered()) {
        if (!hasDelegate(handler.delegate)) continue;  // removed by an earlier handler
        // Looked up anew for each handler, because an earlier one may have caused the touch to
        // end.
        const auto touch = touches_.find(id);
        if (touch == touches_.end()) return;
        if (offer(handler.delegate, &touch->second) && handler.swallows) break;
    }
}

void TouchDispatcher::deliver(int id, Vec2 location, Phase phase) {
    if (!dispatchEvents_) return;
    auto touch = touches_.find(id);
    if (touch == touches_.end()) return;
    touch->second.moveTo(location);
    const std::vector<TouchDelegate*> claimers = claims_[id];
    Touch current = touch->second;
    const bool last = phase != Phase::Moved;
    for (TouchDelegate* delegate : claimers) {
        // The walk uses a copy, but the live list decides. If A's callback removes B, B hears the
        // cancel at that moment and is then skipped here.
        auto& still = claims_[id];
        const auto claim = std::find(still.begin(), still.end(), delegate);
        if (claim == still.end()) continue;  // let go of it meanwhile
        if (last) still.erase(claim);        // over for this handler: leaving now cancels nothing
        guarded(delegate, [delegate, &current, phase] {
            switch (phase) {
                case Phase::Moved: delegate->touchMoved(&current); break;
                case Phase::Ended: delegate->touchEnded(&current); break;
                case Phase::Cancelled: delegate->touchCancelled(&current); break;
            }
        });
    }
    // The touch is erased after the walk, so a handler removed during it can still be found
    // holding the touch and be cancelled.
    if (last) {
        touches_.erase(id);
        claims_.erase(id);
    }
}

void TouchDispatcher::touchMoved(int id, Vec2 location) { deliver(id, location, Phase::Moved); }
void TouchDispatcher::touchEnded(int id, Vec2 location) { deliver(id, location, Phase::Ended); }
void TouchDispatcher::touchCancelled(int id, Vec2 location) { deliver(id, location, Phase::Cancelled); }

// Handlers hear nothing of this. The stack in calls_ is left alone because a guarded call in
// progress still reads its record there.
void TouchDispatcher::clear() {
    handlers_.clear();
    touches_.clear();
    claims_.clear();
}

void KeypadDispatcher::addLayer(Layer* layer) {
    if (std::find(layers_.begin(), layers_.end(), layer) == layers_.end()) layers_.push_back(layer);
}

void KeypadDispatcher::removeLayer(Layer* layer) {
    layers_.erase(std::remove(layers_.begin(), layers_.end(), layer), layers_.end());
}

void KeypadDispatcher::dispatchBack(const Scene* runningScene) {
    const std::vector<Layer*> snapshot = layers_;
    for (Layer* layer : snapshot) {
        // A layer may have been removed by the callback of an earlier one, so the live list is
        // checked before its pointer is used.
        if (std::find(layers_.begin(), layers_.end(), layer) == layers_.end()) continue;
        const Node* root = layer;
        while (root->getParent()) root = root->getParent();
        // The topmost ancestor decides: a layer that is detached or in another scene is passed
        // over, and a null scene matches no layer.
        if (root == runningScene) layer->keyBackClicked();
    }
}

}  // namespace engine
