#include "FixedStep.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {
// A display callback arrives a little early or late; a step may run this much of an interval
// early, so that a 60 Hz display with jitter gets exactly one step a callback, not 0 then 2.
constexpr double kEarlyFraction = 0.25;
}  // namespace

FixedStep::FixedStep(double intervalSeconds, int maxSteps)
    : interval_(std::max(intervalSeconds, 1e-4)), maxSteps_(std::max(maxSteps, 1)) {}

int FixedStep::advance(double now) {
    if (!started_ || now < last_) {
        started_ = true;
        last_ = now;
        owed_ = 0.0;
        return 1;
    }
    owed_ += now - last_;
    last_ = now;
    const double due = std::floor((owed_ + kEarlyFraction * interval_) / interval_);
    if (due > maxSteps_) {
        owed_ = 0.0;  // the rest of the gap is dropped
        return maxSteps_;
    }
    const int steps = static_cast<int>(due);
    owed_ -= steps * interval_;
    return steps;
}

double FixedStep::untilNext(double now) const {
    if (!started_ || now < last_) return 0.0;
    const double owedThen = owed_ + (now - last_);
    return std::max(0.0, (1.0 - kEarlyFraction) * interval_ - owedThen);
}

}  // namespace host
