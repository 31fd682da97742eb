/*
 * Each callable is stored in the list, and its address is registered as the user pointer of one
 * shared trampoline, which turns it back into the callable when the game calls.
 */
#include "HostMethodTable.h"

#include "TissueBallApi.h"

namespace host {

void HostMethodTable::add(const std::string& name, const std::string& signature, Method method) {
    Method& stored = methods_.emplace_back(std::move(method));
    tb_register_host_method(name.c_str(), signature.c_str(), &HostMethodTable::trampoline, &stored);
}

void HostMethodTable::addVoid(const std::string& name, const std::string& signature, std::function<void()> method) {
    add(name, signature, [method = std::move(method)](std::span<const int64_t>) -> int64_t {
        if (method) method();
        return 0;
    });
}

void HostMethodTable::addConstant(const std::string& name, const std::string& signature, int64_t answer) {
    add(name, signature, [answer](std::span<const int64_t>) { return answer; });
}

int64_t HostMethodTable::trampoline(void* user, const int64_t* args, int argc) {
    const Method& method = *static_cast<const Method*>(user);
    // A null array or a count of zero or less becomes an empty span, so a negative argc is never
    // converted to a huge size.
    const std::span<const int64_t> view(args, argc > 0 && args ? static_cast<std::size_t>(argc) : 0);
    return method(view);
}

}  // namespace host
