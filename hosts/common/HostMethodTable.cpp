/*
 * Keeps each callable in a list and hands the game the address of that element together with one
 * shared static function. When the game calls, trampoline turns the address back into the callable
 * and passes it the arguments as a span. The shorthands all go through add, so the check for known
 * methods applies to them too.
 */
#include "HostMethodTable.h"

#include <algorithm>
#include <string_view>

#include "HostLog.h"
#include "TissueBallApi.h"

namespace host {

namespace {

// Wrapping one side in string_view compares the text; two bare char pointers would compare
// addresses.
bool same(const HostMethod& a, const HostMethod& b) {
    return std::string_view(a.name) == b.name && std::string_view(a.signature) == b.signature;
}

}  // namespace

bool HostMethodTable::add(const HostMethod& method, Method answer) {
    if (!HostMethods::isKnown(method.name, method.signature)) {
        logLine("host: the game calls no host method %s%s; not registered", method.name, method.signature);
        return false;
    }
    // Store first, then register: the address passed on must be that of the element in the list,
    // not of the parameter, which dies on return.
    Method& stored = methods_.emplace_back(std::move(answer));
    tb_register_host_method(method.name, method.signature, &HostMethodTable::trampoline, &stored);
    registered_.push_back(method);
    return true;
}

bool HostMethodTable::addVoid(const HostMethod& method, std::function<void()> answer) {
    return add(method, [answer = std::move(answer)](std::span<const int64_t>) -> int64_t {
        // An empty function is accepted and simply answers 0.
        if (answer) answer();
        return 0;
    });
}

bool HostMethodTable::addConstant(const HostMethod& method, int64_t answer) {
    return add(method, [answer](std::span<const int64_t>) { return answer; });
}

std::vector<HostMethod> HostMethodTable::missing() const {
    std::vector<HostMethod> out;
    for (const HostMethod& method : HostMethods::kAll) {
        const bool given = std::any_of(registered_.begin(), registered_.end(),
                                       [&](const HostMethod& other) { return same(method, other); });
        if (!given) out.push_back(method);
    }
    return out;
}

int64_t HostMethodTable::trampoline(void* user, const int64_t* args, int argc) {
    const Method& method = *static_cast<const Method*>(user);
    // A null array or a count of zero or less gives an empty span; a negative count cast to size_t
    // would become a huge length.
    const std::span<const int64_t> view(args, argc > 0 && args ? static_cast<std::size_t>(argc) : 0);
    return method(view);
}

}  // namespace host
