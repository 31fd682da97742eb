#pragma once
// Targeted touch dispatch and the back key.
//
// Handlers are offered a began touch by priority (lower first); among equal priorities the one
// registered last goes first. A handler that claims the touch (began returns true) receives its
// moves and end; a swallowing handler that claims it hides it from the handlers after it.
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
    void removeDelegate(TouchDelegate* delegate);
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
    void deliver(int id, Vec2 location, Phase phase);
    std::vector<Handler> ordered() const;

    std::vector<Handler> handlers_;
    std::map<int, Touch> touches_;
    std::map<int, std::vector<TouchDelegate*>> claims_;
    unsigned nextOrder_ = 0;
    bool dispatchEvents_ = true;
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
