#pragma once
// The scene-graph node: placement, tree, drawing order, actions and scheduled callbacks.
//
// A node's position is where its anchor point sits in its parent; its children are placed
// relative to its lower-left corner; scale and rotation (degrees, clockwise) turn about the anchor.
// Colour and opacity apply to the node's own drawing only.
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Action;
class Renderer;

class Node : public Ref {
public:
    static Node* create() { return make<Node>(); }
    Node();
    ~Node() override;

    // Placement.
    void setPosition(Vec2 position) { position_ = position; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size size) { contentSize_ = size; }
    Size getContentSize() const { return contentSize_; }
    void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    void setScaleX(float scale) { scaleX_ = scale; }
    void setScaleY(float scale) { scaleY_ = scale; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    // Layers and scenes are placed by their lower-left corner whatever their anchor.
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorForPosition_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

    // Looks.
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }

    // Tree. Children are drawn in z order, ties in the order they were added; negative z before the parent.
    void addChild(Node* child, int z = 0, int tag = -1);
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeFromParentAndCleanup(bool cleanup) { removeFromParent(cleanup); }
    void removeAllChildren(bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void reorderChild(Node* child, int z);
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    int getZOrder() const { return z_; }
    void setZOrder(int z);
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Actions run while the node is in the running scene; they wait while it is not.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    std::size_t getNumberOfRunningActions() const;

    // Scheduled callbacks, keyed by name: interval 0 is every frame; dt is the time since the last call.
    void schedule(const std::string& key, std::function<void(float)> callback, float interval = 0.0f);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate() { unschedule(kUpdateKey); }
    virtual void update(float /*dt*/) {}

    // Entering and leaving the running scene.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops every action and callback of this node and its subtree.
    virtual void cleanup();

    // Transforms.
    Affine getNodeToParentTransform() const;
    Affine getNodeToWorldTransform() const;
    Affine getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToWorldSpace(Vec2 nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
    Rect getBoundingBox() const;       // in the parent's space
    Rect getWorldBoundingBox() const;  // on the screen

    // Drawing.
    virtual void visit(Renderer& renderer, const Affine& parentTransform);
    virtual void draw(Renderer& /*renderer*/, const Affine& /*world*/) {}
    void sortChildren();

    // What the node tree dump shows.
    virtual std::string describeImage() const { return {}; }
    virtual std::string describeText() const { return {}; }

private:
    static constexpr const char* kUpdateKey = "update";
    void detachChild(Node* child, bool cleanup);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool ignoreAnchorForPosition_ = false;
    bool visible_ = true;
    Color3B color_;
    uint8_t opacity_ = 255;

    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    int z_ = 0;
    int tag_ = -1;
    unsigned arrival_ = 0;
    bool childrenDirty_ = false;
    bool running_ = false;
};

}  // namespace engine
