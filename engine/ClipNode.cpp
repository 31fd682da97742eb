/*
 * Draws a node's subtree between a matching push and pop of its scissor rectangle.
 */
#include "engine/ClipNode.h"

#include "engine/Renderer.h"

namespace engine {

void ClipNode::visit(Renderer& renderer, const Affine& parentTransform) {
    if (!isVisible()) return;
    renderer.pushScissor(clip_);
    Node::visit(renderer, parentTransform);
    renderer.popScissor();
}

}  // namespace engine
