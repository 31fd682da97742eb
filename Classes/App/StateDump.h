#pragma once
// The state the headless host's `dump` prints: one JSON object.
#include <string>

std::string dumpState();
std::string dumpTree();
