#pragma once
// The node tree as JSON, for the headless host's `tree` command and tests.
#include <string>

#include <json/value.h>

namespace engine {

class Node;

// The class name of a node's dynamic type, without namespaces ("GameScene", "Sprite").
std::string classNameOf(const Node& node);
Json::Value describeTree(const Node& node);

}  // namespace engine
