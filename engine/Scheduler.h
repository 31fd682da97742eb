#pragma once
// The per-frame machinery: running actions and scheduled callbacks. Both skip nodes that are not
// in the running scene (they wait until the node enters) and keep the order things were added.
#include <functional>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Ref.h"

namespace engine {

class Node;

class ActionManager {
public:
    void addAction(Action* action, Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAction(const Action* action);
    void removeActionByTag(int tag, const Node* target);
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    void update(float dt);
    void clear();

private:
    struct Entry {
        RefPtr<Node> target;
        RefPtr<Action> action;
        bool removed = false;
    };
    void compact();

    std::vector<Entry> entries_;
    int updating_ = 0;
};

class Scheduler {
public:
    using Callback = std::function<void(float)>;

    void schedule(Node* target, const std::string& key, Callback callback, float interval);
    void unschedule(const Node* target, const std::string& key);
    void unscheduleAll(const Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    void update(float dt);
    void clear();

private:
    struct Entry {
        Node* target = nullptr;
        std::string key;
        Callback callback;
        float interval = 0.0f;
        double elapsed = 0.0;
        bool firstTick = true;
        bool removed = false;
    };
    void compact();

    std::vector<Entry> entries_;
    int updating_ = 0;
};

}  // namespace engine
