#pragma once
// One frame per animation interval whatever the display's refresh: ball flight and the AI
// advance a fixed step per frame, so a faster loop would make the game faster.
#include <SDL.h>

class FramePacer {
public:
    explicit FramePacer(double intervalSeconds);

    // Waits for the next frame's turn; returns the time since the previous frame began (capped).
    float waitForFrame();
    // After a pause in the loop (the background): the next frame is one interval long.
    void restart();

private:
    static constexpr double kLongestFrame = 0.1;  // a stall (a drag of the window) is not game time

    double seconds(Uint64 ticks) const { return static_cast<double>(ticks) / frequency_; }

    const double frequency_;
    const Uint64 interval_;
    Uint64 nextFrame_;
    Uint64 lastFrame_;
};
