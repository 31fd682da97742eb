#pragma once
// The host application's static methods, registered with the game by name and signature. The
// table owns the callables; it must outlive every frame the game runs (keep it until after
// tb_shutdown).
#include <cstdint>
#include <functional>
#include <list>
#include <span>
#include <string>

namespace host {

class HostMethodTable {
public:
    using Method = std::function<int64_t(std::span<const int64_t> args)>;

    HostMethodTable() = default;
    HostMethodTable(const HostMethodTable&) = delete;
    HostMethodTable& operator=(const HostMethodTable&) = delete;

    void add(const std::string& name, const std::string& signature, Method method);
    // Shorthands for the common shapes.
    void addVoid(const std::string& name, const std::string& signature, std::function<void()> method);
    void addConstant(const std::string& name, const std::string& signature, int64_t answer);

private:
    static int64_t trampoline(void* user, const int64_t* args, int argc);

    std::list<Method> methods_;  // a list: the game keeps pointers to the elements
};

}  // namespace host
