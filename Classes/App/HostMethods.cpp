/*
 * Forwards each host call to the engine's HostCalls table under the name and signature held in its
 * HostMethod, so callers never spell out either string themselves.
 */
#include "App/HostMethods.h"

#include "engine/HostCalls.h"

namespace HostMethods {

void call(const HostMethod& method, const std::vector<int64_t>& args) {
    engine::HostCalls::getInstance().callVoid(method.name, method.signature, args);
}

int askInt(const HostMethod& method, int fallback) {
    return engine::HostCalls::getInstance().callInt(method.name, method.signature, fallback);
}

bool askBool(const HostMethod& method, bool fallback) {
    return engine::HostCalls::getInstance().callBool(method.name, method.signature, fallback);
}

}  // namespace HostMethods
