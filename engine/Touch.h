#pragma once
// Targeted touch dispatch and the back key.
//
// Handlers are offered a began touch by priority (lower first); among equal priorities the one
// registered last goes first. A handler that claims the touch (began returns true) receives its
// moves and end; a swallowing handler that claims it hides it from the handlers after it. A handler
// removed while it holds a touch hears that touch cancelled, so it never waits for an end that will
// not come to it.
#include <functional>
#include <map>
#include <vector>

#include "engine/Types.h"

namespace engine {

class Layer;

class Touch {
public:
    Touch(int id, Vec2 location) : id_(id), location_(location), previous_(location), start_(location) {}
    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    void moveTo(Vec2 location) { previous_ = location_; location_ = location; }

private:
    int id_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual bool touchBegan(Touch* touch) = 0;
    virtual void touchMoved(Touch* /*touch*/) {}
    virtual void touchEnded(Touch* /*touch*/) {}
    virtual void touchCancelled(Touch* /*touch*/) {}
};

class TouchDispatcher {
public:
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    // Cancels the touches the handler holds (after its own call, if it removes itself in one).
    void removeDelegate(TouchDelegate* delegate);
    // Removal without a word to the handler, for one that is being destroyed.
    void forgetDelegate(TouchDelegate* delegate);
    bool hasDelegate(const TouchDelegate* delegate) const;
    void setDispatchEvents(bool dispatch) { dispatchEvents_ = dispatch; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    // Locations in design points.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    void clear();

private:
    struct Handler {
        TouchDelegate* delegate;
        int priority;
        bool swallows;
        unsigned order;
    };
    enum class Phase { Moved, Ended, Cancelled };
    // A handler's call in progress, with the touches it lost meanwhile (cancelled once it returns).
    struct Call {
        TouchDelegate* delegate;  // null once forgotten
        std::vector<int> lost;
    };
    void deliver(int id, Vec2 location, Phase phase);
    bool offer(TouchDelegate* delegate, Touch* touch);
    void guarded(TouchDelegate* delegate, const std::function<void()>& body);
    void cancel(TouchDelegate* delegate, const std::vector<int>& ids);
    void eraseHandler(const TouchDelegate* delegate);
    // Drops the handler's claims; returns the ids of the touches it held.
    std::vector<int> dropClaims(const TouchDelegate* delegate);
    std::vector<Handler> ordered() const;

    std::vector<Handler> handlers_;
    std::map<int, Touch> touches_;
    std::map<int, std::vector<TouchDelegate*>> claims_;
    unsigned nextOrder_ = 0;
    bool dispatchEvents_ = true;
    std::vector<Call> calls_;  // innermost last
};

// Back key: a press goes to every layer of the running scene whose back key is on.
class KeypadDispatcher {
public:
    void addLayer(Layer* layer);
    void removeLayer(Layer* layer);
    void dispatchBack(const class Scene* runningScene);
    void clear() { layers_.clear(); }

private:
    std::vector<Layer*> layers_;
};

}  // namespace engine
