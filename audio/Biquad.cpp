/*
 * Turns a frequency, a resonance and a gain into five normalised coefficients, which process()
 * applies to each sample together with the last two inputs and outputs.
 */
#include "Biquad.h"

#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace audio {

void Biquad::set(float frequency, float q, float gainDb) {
    const float f = std::clamp(frequency, 10.0f, 0.45f * kSampleRate);
    const float w = kTwoPi * f / kSampleRate;
    const float cw = std::cos(w);
    // The clamp keeps w between 0 and pi (at most 9922.5 Hz at 22050), so the sine stays positive,
    // and the floor on q prevents a division by zero.
    const float alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
    float b0 = 0, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (kind_) {
        case Kind::Lowpass:
            b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = (1 - cw) / 2;
            a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
            break;
        case Kind::Highpass:
            b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = (1 + cw) / 2;
            a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
            break;
        case Kind::Bandpass:
            b0 = alpha; b1 = 0; b2 = -alpha;
            a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
            break;
        case Kind::Peak: {
            // Dividing by 40 gives the square root of the gain; the centre gets a squared, so 12
            // dB means a of about 2 and a gain of about 4.
            const float a = std::pow(10.0f, gainDb / 40.0f);
            b0 = 1 + alpha * a; b1 = -2 * cw; b2 = 1 - alpha * a;
            a0 = 1 + alpha / a; a1 = -2 * cw; a2 = 1 - alpha / a;
            break;
        }
    }
    b0_ = b0 / a0; b1_ = b1 / a0; b2_ = b2 / a0; a1_ = a1 / a0; a2_ = a2 / a0;
}

float Biquad::process(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // Older values move first, or x1_ would be lost.
    x2_ = x1_; x1_ = x;
    y2_ = y1_; y1_ = y;
    return y;
}

}  // namespace audio
