#pragma once
// Building blocks shared by the effects and the instruments: each renders one sound from
// curves over time (seconds since its start).
#include "Biquad.h"
#include "Oscillator.h"
#include "Track.h"

#include <cstdint>
#include <functional>

namespace audio {

using Curve = std::function<float(float t)>;

inline Curve constant(float v) {
    return [v](float) { return v; };
}
// Exponential glide from a to b over `seconds`, then held at b.
Curve sweep(float a, float b, float seconds);
// Linear rise over `attack`, then exponential fall with time constant `decay`.
Curve strike(float attack, float decay);
// Smooth hump: rises over `rise`, falls to silence at `length`.
Curve hump(float rise, float length);

// A periodic wave with a frequency and an amplitude curve.
Track tone(Wave wave, float seconds, const Curve& frequency, const Curve& amplitude);
// White noise through a filter whose centre moves along `frequency`.
Track filteredNoise(float seconds, Biquad::Kind kind, const Curve& frequency, float q, const Curve& amplitude,
                    uint32_t seed);
// Two-operator FM: a carrier and a modulator at ratio x frequency whose depth falls with
// `indexDecay`; bells, tines and metal.
Track fm(float seconds, float frequency, float ratio, float index, float indexDecay, const Curve& amplitude);
// Several detuned saws through a lowpass that opens with the note: brass and strings.
Track brass(float seconds, float frequency, float gate, float brightness);
// Short inharmonic ring, as of struck metal (coins, bells of a sleigh).
Track metal(float seconds, float frequency, float decay, uint32_t seed);
// Runs a track through a filter.
Track filtered(const Track& in, Biquad::Kind kind, float frequency, float q);

}  // namespace audio
