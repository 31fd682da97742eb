#pragma once
// Shared constants and small conversions of the sound synthesis.
#include <cmath>
#include <cstddef>

namespace audio {

constexpr int kSampleRate = 22050;
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

inline size_t samplesFor(float seconds) {
    return seconds <= 0.0f ? 0 : static_cast<size_t>(std::lround(seconds * kSampleRate));
}
inline float secondsAt(size_t sample) { return static_cast<float>(sample) / kSampleRate; }
inline float midiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
// Exponential glide from a to b (both > 0) as t runs 0..1: pitch sweeps sound even.
inline float glide(float a, float b, float t) { return a * std::pow(b / a, t); }
inline float dbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

}  // namespace audio
