/*
 * Steps actions and fires timed callbacks, with each manager walking its own entry list in the
 * order of adding. A removal made during a walk sets a flag on the entry, and compact drops
 * flagged entries once updating_ is back at zero, so the walk can go by index while callbacks add
 * or remove work. Action entries hold references to their nodes. Callback entries hold bare node
 * pointers, so a node has to be unscheduled before it is destroyed.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

namespace {

// Actions added while a frame's actions run take their first step in that frame, up to this
// many; past it, a chain that keeps queueing itself without a delay waits for the next frame
// instead of running without end.
constexpr std::size_t kMaxActionsAddedInAFrame = 1024;

}  // namespace

// ---- ActionManager ----

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    entries_.push_back({RefPtr<Node>(target), RefPtr<Action>(action), false});
    // The entry is already in the list when the action starts, so a query made while it starts
    // finds it.
    action->startWithTarget(target);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    for (Entry& entry : entries_) {
        if (!entry.removed && entry.target.get() == target) {
            entry.removed = true;
            // The flag goes up before stop, so a count taken from inside it no longer includes
            // this action, and the local reference keeps the action alive until stop returns.
            RefPtr<Action> keep = entry.action;
            keep->stop();
        }
    }
    compact();
}

void ActionManager::removeAction(const Action* action) {
    for (Entry& entry : entries_) {
        if (!entry.removed && entry.action.get() == action) {
            entry.removed = true;
            RefPtr<Action> keep = entry.action;
            keep->stop();
        }
    }
    compact();
}

// Stops the first match in order of adding; later actions with the same tag on the node keep
// running.
void ActionManager::removeActionByTag(int tag, const Node* target) {
    for (Entry& entry : entries_) {
        if (!entry.removed && entry.target.get() == target && entry.action->getTag() == tag) {
            entry.removed = true;
            RefPtr<Action> keep = entry.action;
            keep->stop();
            break;
        }
    }
    compact();
}

// Actions of a node outside the running scene count too, since they are kept and merely not
// stepped.
std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [target](const Entry& entry) {
        return !entry.removed && entry.target.get() == target;
    }));
}

void ActionManager::update(float dt) {
    ++updating_;
    // Actions run during this loop (from call-backs) take their first step in it too.
    const std::size_t limit = entries_.size() + kMaxActionsAddedInAFrame;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // With 3 entries at the start the limit is 1027, so the walk stops before index 1027 and
        // the entries from there on stay in the list for the next update.
        if (i == limit) {
            log("actions: more than %zu added within one frame; the rest start in the next", kMaxActionsAddedInAFrame);
            break;
        }
        if (entries_[i].removed || !entries_[i].target->isRunning()) continue;
        // A step may append to entries_ and move its storage, so the loop works on its own
        // references and looks the entry up by index again afterwards.
        const RefPtr<Node> target = entries_[i].target;
        const RefPtr<Action> action = entries_[i].action;
        action->step(dt);
        // The step may have removed or stopped this very action; going on would stop it a second
        // time.
        if (entries_[i].removed || action->isStopped()) continue;
        if (action->isDone()) {
            entries_[i].removed = true;
            action->stop();
        }
    }
    --updating_;
    compact();
}

void ActionManager::clear() {
    std::vector<Entry> old;
    // The list is emptied before the first stop, so an action added from inside a stop lands in
    // the new list and survives.
    old.swap(entries_);
    for (Entry& entry : old) {
        if (!entry.removed) entry.action->stop();
    }
}

void ActionManager::compact() {
    if (updating_ > 0) return;
    // Dropping entries may destroy nodes whose destructors touch this manager, so move them out first.
    std::vector<Entry> dropped;
    // The partition is stable because the order of entries is the order of stepping.
    auto keep = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; });
    std::move(keep, entries_.end(), std::back_inserter(dropped));
    entries_.erase(keep, entries_.end());
}

// ---- Scheduler ----

void Scheduler::schedule(Node* target, const std::string& key, Callback callback, float interval) {
    for (Entry& entry : entries_) {
        if (!entry.removed && entry.target == target && entry.key == key) {
            // Scheduling the same key again swaps callback and interval but keeps the time counted
            // so far: at 0.6 of an interval of 1, a new interval of 0.5 fires on the next update
            // of a running node.
            entry.callback = std::move(callback);
            entry.interval = interval;
            return;
        }
    }
    entries_.push_back({target, key, std::move(callback), interval, 0.0, true, false});
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
    for (Entry& entry : entries_) {
        if (entry.target == target && entry.key == key) entry.removed = true;
    }
    compact();
}

void Scheduler::unscheduleAll(const Node* target) {
    for (Entry& entry : entries_) {
        if (entry.target == target) entry.removed = true;
    }
    compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return !entry.removed && entry.target == target && entry.key == key;
    });
}

void Scheduler::update(float dt) {
    ++updating_;
    const std::size_t count = entries_.size();  // callbacks scheduled now start next frame
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = entries_[i];
        if (entry.removed || !entry.target->isRunning()) continue;
        // The first update of a timed entry just starts its clock, while an interval of zero fires
        // at once. With interval 0.5 and dt 0.2 the clock reads 0, 0.2, 0.4, 0.6; the fourth
        // update fires with 0.6 and the count restarts at 0, without carrying the extra 0.1.
        if (entry.firstTick) {
            entry.firstTick = false;
            entry.elapsed = 0.0;
            if (entry.interval > 0.0f) continue;
        } else {
            entry.elapsed += dt;
        }
        if (entry.interval > 0.0f && entry.elapsed < entry.interval) continue;
        const float elapsed = entry.interval > 0.0f ? static_cast<float>(entry.elapsed) : dt;
        entry.elapsed = 0.0;
        // The callback may drop the last outside reference to its node, or schedule more work and
        // so move the entries; from here on the entry itself is not touched.
        const RefPtr<Node> keep(entry.target);
        const Callback callback = entry.callback;  // the callback may unschedule itself
        callback(elapsed);
    }
    --updating_;
    compact();
}

void Scheduler::clear() { entries_.clear(); }

void Scheduler::compact() {
    if (updating_ > 0) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
                   entries_.end());
}

}  // namespace engine
