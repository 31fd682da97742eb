#pragma once
// Reads a script command's arguments; the first bad one is remembered and later reads give 0.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ScriptArgs {
public:
    explicit ScriptArgs(const std::vector<std::string_view>& args) : args_(args) {}

    float number(std::size_t index);
    // Seconds, as a whole number of frames at 60 a second: round(S x 60); S must not be negative.
    long secondsAsFrames(std::size_t index);
    int integer(std::size_t index);
    long count(std::size_t index);  // a whole number, not negative
    int64_t integer64(std::size_t index);
    // An optional integer argument: `fallback` when absent.
    int integerOr(std::size_t index, int fallback) { return index < args_.size() ? integer(index) : fallback; }

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    void reject(std::size_t index, const char* wanted);

    const std::vector<std::string_view>& args_;
    std::string error_;
};
