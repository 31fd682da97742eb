/*
 * Turns a node and its whole subtree into nested JSON, depth first, for inspection. Each object
 * pairs the node's own placement and looks with its class name and its box on screen. It reads
 * only through const getters, so a dump does not alter the tree.
 */
#include "engine/NodeTree.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/Node.h"

namespace engine {

std::string classNameOf(const Node& node) {
    // Node has virtual methods, so typeid gives the class of the actual object, not Node.
    const char* mangled = typeid(node).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
    // the mangled name is used.
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                           std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Drops the namespaces: "engine::Label" becomes "Label".
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

namespace {
Json::Value pair(float a, float b) {
    Json::Value v(Json::arrayValue);
    v.append(a);
    v.append(b);
    return v;
}
}  // namespace

Json::Value describeTree(const Node& node) {
    Json::Value out(Json::objectValue);
    out["class"] = classNameOf(node);
    if (const std::string image = node.describeImage(); !image.empty()) out["image"] = image;
    if (const std::string text = node.describeText(); !text.empty()) out["text"] = text;
    out["x"] = node.getPositionX();
    out["y"] = node.getPositionY();
    out["anchor"] = pair(node.getAnchorPoint().x, node.getAnchorPoint().y);
    out["size"] = pair(node.getContentSize().width, node.getContentSize().height);
    out["scale"] = pair(node.getScaleX(), node.getScaleY());
    out["rotation"] = node.getRotation();
    out["opacity"] = node.getOpacity();
    Json::Value color(Json::arrayValue);
    color.append(node.getColor().r);
    color.append(node.getColor().g);
    color.append(node.getColor().b);
    out["color"] = color;
    // The node's own flag: a node under a hidden parent can still show true here.
    out["visible"] = node.isVisible();
    out["z"] = node.getZOrder();
    // The box on screen: the bounds of the content box's corners in world space.
    const Rect world = node.getWorldBoundingBox();
    Json::Value box(Json::objectValue);
    box["x"] = world.x;
    box["y"] = world.y;
    box["w"] = world.width;
    box["h"] = world.height;
    out["world"] = box;
    Json::Value children(Json::arrayValue);
    // Children come in their present list order, which is the drawing order only once a visit has
    // sorted them.
    for (const Node* child : node.getChildren()) children.append(describeTree(*child));
    out["children"] = children;
    return out;
}

}  // namespace engine
