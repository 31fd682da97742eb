#include "FrameTimers.h"

#include <algorithm>
#include <utility>

namespace host {

void FrameTimers::after(int frames, std::function<void()> action) {
    pending_.push_back({std::max(frames, 1), std::move(action)});
}

void FrameTimers::tick() {
    // Actions may add timers; collect the due ones first, then run them in the order they were set.
    std::vector<std::function<void()>> due;
    for (Pending& timer : pending_) {
        if (--timer.framesLeft == 0) due.push_back(std::move(timer.action));
    }
    std::erase_if(pending_, [](const Pending& timer) { return timer.framesLeft <= 0; });
    for (const auto& action : due) {
        if (action) action();
    }
}

}  // namespace host
