#pragma once
// A mono sound at kSampleRate, as floats in -1..1.
#include "Dsp.h"

#include <vector>

namespace audio {

class Track {
public:
    Track() = default;
    explicit Track(float seconds) : samples_(samplesFor(seconds), 0.0f) {}

    size_t size() const { return samples_.size(); }
    float seconds() const { return secondsAt(samples_.size()); }
    float& operator[](size_t i) { return samples_[i]; }
    float operator[](size_t i) const { return samples_[i]; }
    const std::vector<float>& samples() const { return samples_; }

    // Adds other at the given time, growing this track when other runs past its end.
    void mix(const Track& other, float atSeconds, float gain = 1.0f);
    // Adds other at the given time; what runs past the end comes in again at the start, so a
    // loop's last notes ring on into its first bar.
    void mixWrapped(const Track& other, float atSeconds, float gain = 1.0f);
    void scale(float gain);
    float peak() const;
    // Scales to the given peak (no change to silence).
    void normalize(float targetPeak);
    void fadeIn(float seconds);
    void fadeOut(float seconds);
    // Gentle saturation that keeps every sample inside -1..1.
    void softClip();

private:
    std::vector<float> samples_;
};

}  // namespace audio
