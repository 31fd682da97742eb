/*
 * Synthesizes a string by looping noise through a tuned delay line.
 */
#include "Pluck.h"

#include "Noise.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace audio {

Track Pluck::render(float frequency, float seconds) const {
    Track out(seconds);
    const float f = std::clamp(frequency, 30.0f, 3000.0f);
    const float period = kSampleRate / f;
    // Loop delay = line length + lowpass delay (blend) + all-pass delay (fraction): one period.
    const float blend = 0.5f - 0.4f * brightness_;
    float rest = period - blend;
    size_t length = static_cast<size_t>(std::max(2.0f, std::floor(rest)));
    float fraction = rest - static_cast<float>(length);
    // A fraction near 0 would push the all-pass coefficient towards 1, so one sample moves from
    // the line to the filter: 0.05 becomes 1.05, giving about -0.02 instead of 0.9.
    if (fraction < 0.1f && length > 2) {
        --length;
        fraction += 1.0f;
    }
    const float allPass = (1.0f - fraction) / (1.0f + fraction);

    std::vector<float> line(length);
    Noise noise(seed_);
    float prev = 0.0f;
    for (float& s : line) {  // the pluck: noise, pre-softened so dull strings start dull
        s = prev + (noise.next() - prev) * (0.35f + 0.65f * brightness_);
        prev = s;
    }
    // Each trip round the loop takes one period, so decay_ * f trips multiply to 0.001, which is
    // -60 dB.
    const float loss = std::pow(0.001f, 1.0f / std::max(1.0f, decay_ * f));
    size_t pos = 0;
    float lastOut = 0.0f, apIn = 0.0f, apOut = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        // Read before the write below: the slot holds the sample from one line length ago.
        const float current = line[pos];
        out[i] = current;
        const float softened = (1.0f - blend) * current + blend * lastOut;
        lastOut = current;
        const float tuned = allPass * softened + apIn - allPass * apOut;
        apIn = softened;
        apOut = tuned;
        line[pos] = tuned * loss;
        pos = (pos + 1) % length;
    }
    return out;
}

}  // namespace audio
