/*
 * Turns a command's words into numbers, picked by index. A reader parses the word, checks its
 * range, and on a bad one calls reject and returns 0, so a handler can read all its arguments
 * first and ask ok() once before acting. The index must name a word that is there, since the
 * readers here do not check it.
 */
#include "ScriptArgs.h"

#include <cmath>
#include <limits>

#include "FixedStep.h"
#include "Parse.h"

namespace {
constexpr double kFramesPerSecond = host::kFramesPerSecond;
// A day of frames: anything longer is a typing mistake, not a test.
constexpr double kMostSeconds = 24.0 * 3600.0;
}  // namespace

void ScriptArgs::reject(std::size_t index, const char* wanted) {
    // Only the first error is kept. The index counts from 0, the message from 1.
    if (!ok()) return;
    error_ = "argument " + std::to_string(index + 1) + " '" + std::string(args_[index]) + "' is not " + wanted;
}

float ScriptArgs::number(std::size_t index) {
    const auto value = host::parseDouble(args_[index]);
    // The range is checked before the cast: narrowing a double beyond float's range is undefined.
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) {
        reject(index, "a number");
        return 0.0f;
    }
    return static_cast<float>(*value);
}

long ScriptArgs::secondsAsFrames(std::size_t index) {
    const auto value = host::parseDouble(args_[index]);
    if (!value || *value < 0.0 || *value > kMostSeconds) {
        reject(index, "a number of seconds");
        return 0;
    }
    // At 60 frames a second, 1.5 gives 90 and 0.008 gives 0.
    return std::lround(*value * kFramesPerSecond);
}

int ScriptArgs::integer(std::size_t index) {
    const auto value = host::parseInt(args_[index]);
    if (!value) {
        reject(index, "a whole number");
        return 0;
    }
    return *value;
}

long ScriptArgs::count(std::size_t index) {
    const auto value = host::parseInt64(args_[index]);
    if (!value || *value < 0 || *value > static_cast<int64_t>(kMostSeconds * kFramesPerSecond)) {
        reject(index, "a count");
        return 0;
    }
    return static_cast<long>(*value);
}

int64_t ScriptArgs::integer64(std::size_t index) {
    const auto value = host::parseInt64(args_[index]);
    if (!value) {
        reject(index, "a whole number");
        return 0;
    }
    return *value;
}
