#pragma once
// The host application's static methods, registered with the game by name and signature. Only
// the methods the game calls (HostMethods.h) are taken: any other is refused with a log line, and
// missing() names those not yet given. The table owns the callables; it must outlive every frame
// the game runs (keep it until after tb_shutdown).
#include <cstdint>
#include <functional>
#include <list>
#include <span>
#include <vector>

#include "HostMethods.h"

namespace host {

class HostMethodTable {
public:
    using Method = std::function<int64_t(std::span<const int64_t> args)>;

    HostMethodTable() = default;
    HostMethodTable(const HostMethodTable&) = delete;
    HostMethodTable& operator=(const HostMethodTable&) = delete;

    // False (logged) for a method the game does not call.
    bool add(const HostMethod& method, Method answer);
    // Shorthands for the common shapes.
    bool addVoid(const HostMethod& method, std::function<void()> answer);
    bool addConstant(const HostMethod& method, int64_t answer);

    // The game's host methods this table has not registered.
    std::vector<HostMethod> missing() const;

private:
    static int64_t trampoline(void* user, const int64_t* args, int argc);

    std::list<Method> methods_;  // a list: the game keeps pointers to the elements
    std::vector<HostMethod> registered_;
};

}  // namespace host
