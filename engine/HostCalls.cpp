/*
 * Keeps a table of host functions keyed by name and signature together, and a bounded list of the
 * calls made. Each call looks its method up first, so a failed lookup leaves no record and gives
 * false or the caller's fallback.
 */
#include "engine/HostCalls.h"

namespace engine {

namespace {
constexpr std::size_t kMaxRecordedCalls = 10000;
}

HostCalls& HostCalls::getInstance() {
    static HostCalls instance;
    return instance;
}

void HostCalls::registerMethod(const std::string& name, const std::string& signature, Method method) {
    // Registering the same pair again replaces the earlier method.
    methods_[{name, signature}] = std::move(method);
}

void HostCalls::clear() { methods_.clear(); }

bool HostCalls::hasMethod(const std::string& name, const std::string& signature) const {
    return find(name, signature) != nullptr;
}

const HostCalls::Method* HostCalls::find(const std::string& name, const std::string& signature) const {
    const auto it = methods_.find({name, signature});
    // An empty function counts as missing, since invoking one would throw.
    return it == methods_.end() || !it->second ? nullptr : &it->second;
}

void HostCalls::record(const std::string& name, const std::vector<int64_t>& args) {
    // At the limit the oldest call makes room for the newest.
    if (calls_.size() >= kMaxRecordedCalls) calls_.erase(calls_.begin());
    calls_.push_back({name, args});
}

bool HostCalls::callVoid(const std::string& name, const std::string& signature, const std::vector<int64_t>& args) {
    const Method* method = find(name, signature);
    if (!method) return false;
    // Recorded before the method runs, so calls it makes in turn are listed after it.
    record(name, args);
    (*method)(args);
    return true;
}

int HostCalls::callInt(const std::string& name, const std::string& signature, int fallback) {
    const Method* method = find(name, signature);
    if (!method) return fallback;
    record(name, {});
    return static_cast<int>((*method)({}));
}

bool HostCalls::callBool(const std::string& name, const std::string& signature, bool fallback) {
    const Method* method = find(name, signature);
    if (!method) return fallback;
    record(name, {});
    return (*method)({}) != 0;
}

std::vector<HostCalls::Call> HostCalls::takeCalls() {
    std::vector<Call> out;
    // The swap leaves the list empty, so each call is taken once.
    out.swap(calls_);
    return out;
}

}  // namespace engine
