#include "engine/Touch.h"

#include <algorithm>

#include "engine/Layer.h"
#include "engine/Scene.h"

namespace engine {

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    removeDelegate(delegate);
    handlers_.push_back({delegate, priority, swallowsTouches, nextOrder_++});
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [delegate](const Handler& h) { return h.delegate == delegate; }),
                    handlers_.end());
    for (auto& [id, claimers] : claims_) {
        claimers.erase(std::remove(claimers.begin(), claimers.end(), delegate), claimers.end());
    }
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* delegate) const {
    return std::any_of(handlers_.begin(), handlers_.end(), [delegate](const Handler& h) { return h.delegate == delegate; });
}

std::vector<TouchDispatcher::Handler> TouchDispatcher::ordered() const {
    std::vector<Handler> sorted = handlers_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Handler& a, const Handler& b) {
        if (a.priority != b.priority) return a.priority < b.priority;
        return a.order > b.order;
    });
    return sorted;
}

void TouchDispatcher::touchBegan(int id, Vec2 location) {
    if (!dispatchEvents_) return;
    touches_.insert_or_assign(id, Touch(id, location));
    claims_[id].clear();
    for (const Handler& handler : ordered()) {
        if (!hasDelegate(handler.delegate)) continue;  // removed by an earlier handler
        const auto touch = touches_.find(id);
        if (touch == touches_.end()) return;
        if (handler.delegate->touchBegan(&touch->second)) {
            claims_[id].push_back(handler.delegate);
            if (handler.swallows) break;
        }
    }
}

void TouchDispatcher::deliver(int id, Vec2 location, Phase phase) {
    if (!dispatchEvents_) return;
    auto touch = touches_.find(id);
    if (touch == touches_.end()) return;
    touch->second.moveTo(location);
    const std::vector<TouchDelegate*> claimers = claims_[id];
    Touch current = touch->second;
    for (TouchDelegate* delegate : claimers) {
        const auto& still = claims_[id];
        if (std::find(still.begin(), still.end(), delegate) == still.end()) continue;
        switch (phase) {
            case Phase::Moved: delegate->touchMoved(&current); break;
            case Phase::Ended: delegate->touchEnded(&current); break;
            case Phase::Cancelled: delegate->touchCancelled(&current); break;
        }
    }
    if (phase != Phase::Moved) {
        touches_.erase(id);
        claims_.erase(id);
    }
}

void TouchDispatcher::touchMoved(int id, Vec2 location) { deliver(id, location, Phase::Moved); }
void TouchDispatcher::touchEnded(int id, Vec2 location) { deliver(id, location, Phase::Ended); }
void TouchDispatcher::touchCancelled(int id, Vec2 location) { deliver(id, location, Phase::Cancelled); }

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
        if (std::find(layers_.begin(), layers_.end(), layer) == layers_.end()) continue;
        const Node* root = layer;
        while (root->getParent()) root = root->getParent();
        if (root == runningScene) layer->keyBackClicked();
    }
}

}  // namespace engine
