#pragma once
// A node whose subtree is drawn clipped to a rectangle on the screen (design points).
#include "engine/Node.h"

namespace engine {

class ClipNode : public Node {
public:
    static ClipNode* create(const Rect& clip) { return make<ClipNode>(clip); }
    explicit ClipNode(const Rect& clip) : clip_(clip) {}
    void setClippingRect(const Rect& clip) { clip_ = clip; }
    const Rect& getClippingRect() const { return clip_; }
    void visit(Renderer& renderer, const Affine& parentTransform) override;

private:
    Rect clip_;
};

}  // namespace engine
