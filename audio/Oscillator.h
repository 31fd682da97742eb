#pragma once
// Band-limited (polyBLEP) periodic waves, one sample per call at kSampleRate.
#include "Dsp.h"

namespace audio {

enum class Wave { Sine, Triangle, Square, Saw };

class Oscillator {
public:
    explicit Oscillator(Wave wave, float phase = 0.0f) : wave_(wave), phase_(phase) {}

    // The next sample at the given frequency (Hz); the frequency may change every sample.
    float next(float frequency);
    // High-time fraction of the square wave (0.5 is a plain square).
    void setPulseWidth(float width) { pulseWidth_ = width; }

private:
    static float blep(float t, float dt);

    Wave wave_;
    float phase_;  // 0..1
    float pulseWidth_ = 0.5f;
};

}  // namespace audio
