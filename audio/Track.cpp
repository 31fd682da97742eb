/*
 * Edits a track's samples in place, turning times in seconds into sample indices through
 * samplesFor(). Levels may pass 1 while sounds are being mixed, since mixing only adds;
 * normalize() or softClip() brings them back.
 */
#include "Track.h"

#include <algorithm>

namespace audio {

void Track::mix(const Track& other, float atSeconds, float gain) {
    const size_t start = samplesFor(atSeconds);
    if (start + other.size() > samples_.size()) samples_.resize(start + other.size(), 0.0f);
    for (size_t i = 0; i < other.size(); ++i) samples_[start + i] += gain * other[i];
}

void Track::mixWrapped(const Track& other, float atSeconds, float gain) {
    if (samples_.empty()) return;
    // The modulo also brings a start time beyond the end back into the loop.
    const size_t start = samplesFor(atSeconds) % samples_.size();
    for (size_t i = 0; i < other.size(); ++i) samples_[(start + i) % samples_.size()] += gain * other[i];
}

void Track::scale(float gain) {
    for (float& s : samples_) s *= gain;
}

float Track::peak() const {
    float p = 0.0f;
    for (const float s : samples_) p = std::max(p, std::fabs(s));
    return p;
}

void Track::normalize(float targetPeak) {
    const float p = peak();
    if (p > 0.0f) scale(targetPeak / p);
}

void Track::fadeIn(float seconds) {
    const size_t n = std::min(samplesFor(seconds), samples_.size());
    // The first sample becomes 0; with n = 4 the factors are 0, 0.25, 0.5 and 0.75.
    for (size_t i = 0; i < n; ++i) samples_[i] *= static_cast<float>(i) / n;
}

void Track::fadeOut(float seconds) {
    const size_t n = std::min(samplesFor(seconds), samples_.size());
    const size_t first = samples_.size() - n;
    // Mirrors fadeIn: with n = 4 the factors are 1, 0.75, 0.5 and 0.25.
    for (size_t i = 0; i < n; ++i) samples_[first + i] *= static_cast<float>(n - i) / n;
}

void Track::softClip() {
    for (float& s : samples_) s = std::tanh(s);
}

}  // namespace audio
