#pragma once
// Calls into the host application's static methods, looked up by name and signature as a JVM
// would. The host registers its methods; a method it lacks is not called and queries give their
// default. Every call is recorded for the headless host's dump.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class HostCalls {
public:
    using Method = std::function<int64_t(const std::vector<int64_t>& args)>;

    struct Call {
        std::string name;
        std::vector<int64_t> args;
    };

    static HostCalls& getInstance();

    void registerMethod(const std::string& name, const std::string& signature, Method method);
    void clear();
    bool hasMethod(const std::string& name, const std::string& signature) const;

    // Calls the method if the host has it; returns false (and calls nothing) when the lookup fails.
    bool callVoid(const std::string& name, const std::string& signature, const std::vector<int64_t>& args = {});
    int callInt(const std::string& name, const std::string& signature, int fallback = 0);
    bool callBool(const std::string& name, const std::string& signature, bool fallback = false);

    std::vector<Call> takeCalls();

private:
    const Method* find(const std::string& name, const std::string& signature) const;
    void record(const std::string& name, const std::vector<int64_t>& args);

    std::map<std::pair<std::string, std::string>, Method> methods_;
    std::vector<Call> calls_;
};

}  // namespace engine
