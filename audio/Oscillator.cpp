/*
 * Each call turns the current phase into a sample and then advances it, smoothing the jumps of
 * square and saw with a short curve on both sides.
 */
#include "Oscillator.h"

#include <cmath>

namespace audio {

// Halves a step: the square's +1 at t = 0 gets -1 and becomes 0. With dt = 0 neither branch is
// taken, so nothing divides by zero.
float Oscillator::blep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float Oscillator::next(float frequency) {
    const float dt = std::fmin(std::fabs(frequency) / kSampleRate, 0.5f);
    const float t = phase_;
    float out = 0.0f;
    switch (wave_) {
        case Wave::Sine:
            out = std::sin(kTwoPi * t);
            break;
        case Wave::Triangle:
            out = 1.0f - 4.0f * std::fabs(t - 0.5f);
            break;
        case Wave::Square: {
            out = t < pulseWidth_ ? 1.0f : -1.0f;
            out += blep(t, dt);
            float down = t - pulseWidth_;
            if (down < 0.0f) down += 1.0f;
            out -= blep(down, dt);
            break;
        }
        case Wave::Saw:
            out = 2.0f * t - 1.0f - blep(t, dt);
            break;
    }
    phase_ += dt;
    if (phase_ >= 1.0f) phase_ -= std::floor(phase_);
    return out;
}

}  // namespace audio
