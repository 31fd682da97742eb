/*
 * Keeps a tree of reference-counted nodes, passes the running state down it, and draws it with
 * each node placed relative to its parent. A parent retains its children, while parent_ is a plain
 * back pointer that is cleared on removal. Adding or reordering only marks the children as
 * unsorted; the sort waits for the next visit. Actions and timed callbacks live in the director's
 * managers, keyed by node, so cleanup and the destructor must take them out there.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Action.h"
#include "engine/Director.h"

namespace engine {

namespace {
unsigned nextArrival() {
    static unsigned counter = 0;
    return ++counter;
}

// The box round a content box's corners once a transform has moved them.
Rect boundsOf(const Affine& t, Size size) {
    // All four corners are needed, as a rotation can make any of them the outermost. A 100 x 50
    // box turned 90 degrees clockwise about its origin gives x 0, y -100, width 50, height 100.
    const Vec2 corners[4] = {t.apply({0, 0}), t.apply({size.width, 0}), t.apply({0, size.height}),
                             t.apply({size.width, size.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}
}  // namespace

Node::Node() = default;

Node::~Node() {
    Director* director = Director::getInstance();
    // Scheduled callbacks may hold a bare pointer to this node, as the one from scheduleUpdate
    // does.
    director->getScheduler().unscheduleAll(this);
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::addChild(Node* child, int z, int tag) {
    if (!child || child->parent_) return;
    child->retain();
    child->parent_ = this;
    child->z_ = z;
    if (tag != -1) child->tag_ = tag;
    child->arrival_ = nextArrival();
    children_.push_back(child);
    childrenDirty_ = true;
    // The child is already linked in, so its onEnter can use its parent. Under a node that is not
    // running it waits for that node's own onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// The caller has already taken the child out of children_. Release comes last because it may
// destroy the child. Without cleanup, actions and callbacks stay registered for a node that will
// be added again.
void Node::detachChild(Node* child, bool cleanup) {
    if (running_ && child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    const auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    detachChild(child, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // Swapping first lets exit handlers see an empty list: a child they add is kept, and removing
    // one that is still waiting in old finds nothing, so it is not released twice.
    std::vector<Node*> old;
    old.swap(children_);
    for (Node* child : old) detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    // A new arrival number puts the child behind siblings of equal z: moving A to 0 among A, B, C,
    // all at 0, gives B, C, A.
    child->arrival_ = nextArrival();
    child->z_ = z;
    childrenDirty_ = true;
}

void Node::setZOrder(int z) {
    // Without a parent the value lasts only until addChild, which overwrites it.
    if (parent_) parent_->reorderChild(this, z); else z_ = z;
}

Node* Node::getChildByTag(int tag) const {
    // Searches direct children only. Among equal tags the first in the list wins, and sorting can
    // change which one that is.
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Action* Node::runAction(Action* action) {
    Director::getInstance()->getActionManager().addAction(action, this);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { Director::getInstance()->getActionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager().removeActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager().numberOfRunningActionsInTarget(this);
}

void Node::schedule(const std::string& key, std::function<void(float)> callback, float interval) {
    Director::getInstance()->getScheduler().schedule(this, key, std::move(callback), interval);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler().unschedule(this, key); }
void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler().unscheduleAll(this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler().isScheduled(this, key);
}

void Node::scheduleUpdate() {
    schedule(kUpdateKey, [this](float dt) { update(dt); }, 0.0f);
}

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their handlers is entered by
    // addChild. The copy keeps the loop valid when such a handler changes children_.
    running_ = true;
    const std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) {
        if (!child->running_) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    const std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    const std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->onExitTransitionDidStart();
}

void Node::onExit() {
    // Cleared first, so that a child added during the exit is not entered.
    running_ = false;
    const std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) {
        if (child->running_) child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    const std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->cleanup();
}

Affine Node::getNodeToParentTransform() const {
    const Vec2 anchorPoints{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    // Adding the anchor offset back puts the lower-left corner at position_ when unscaled and
    // unrotated, while scale and rotation still turn about the anchor.
    const Vec2 origin = ignoreAnchorForPosition_ ? position_ + anchorPoints : position_;
    const float radians = -rotation_ * static_cast<float>(std::numbers::pi) / 180.0f;  // clockwise
    const float cosR = std::cos(radians);
    const float sinR = std::sin(radians);
    Affine t;
    t.a = cosR * scaleX_;
    t.b = sinR * scaleX_;
    t.c = -sinR * scaleY_;
    t.d = cosR * scaleY_;
    // Place the anchor at origin: origin - M * anchorPoints.
    t.tx = origin.x - (t.a * anchorPoints.x + t.c * anchorPoints.y);
    t.ty = origin.y - (t.b * anchorPoints.x + t.d * anchorPoints.y);
    return t;
}

Affine Node::getNodeToWorldTransform() const {
    Affine t = getNodeToParentTransform();
    // Each parent multiplies from the left, so the node's own transform applies to a point first.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const { return boundsOf(getNodeToParentTransform(), contentSize_); }

Rect Node::getWorldBoundingBox() const { return boundsOf(getNodeToWorldTransform(), contentSize_); }

void Node::sortChildren() {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->z_ != b->z_) return a->z_ < b->z_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

void Node::visit(Renderer& renderer, const Affine& parentTransform) {
    if (!visible_) return;
    const Affine world = parentTransform * getNodeToParentTransform();
    sortChildren();
    // Relies on the sort just done: the first loop stops at the first z of 0 or more and the
    // second goes on from there. Children at -1, 0 and 2 draw as -1, this node, 0, 2.
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world);
}

}  // namespace engine
