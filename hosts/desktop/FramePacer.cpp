#include "FramePacer.h"

#include <algorithm>

FramePacer::FramePacer(double intervalSeconds)
    : frequency_(static_cast<double>(SDL_GetPerformanceFrequency())),
      interval_(static_cast<Uint64>(std::max(intervalSeconds, 0.001) * frequency_)),
      nextFrame_(SDL_GetPerformanceCounter()),
      lastFrame_(nextFrame_ - interval_) {}

float FramePacer::waitForFrame() {
    Uint64 now = SDL_GetPerformanceCounter();
    while (now < nextFrame_) {
        // SDL_Delay sleeps at least what it is asked, so ask for the whole milliseconds left.
        const Uint32 ms = static_cast<Uint32>(seconds(nextFrame_ - now) * 1000.0);
        SDL_Delay(ms);
        now = SDL_GetPerformanceCounter();
    }
    // Keep the beat of the deadlines, but don't race to catch up after a stall.
    nextFrame_ += interval_;
    if (now > nextFrame_ + interval_) nextFrame_ = now + interval_;

    const double elapsed = seconds(now - lastFrame_);
    lastFrame_ = now;
    return static_cast<float>(std::min(elapsed, kLongestFrame));
}

void FramePacer::restart() {
    nextFrame_ = SDL_GetPerformanceCounter();
    lastFrame_ = nextFrame_ - interval_;
}
