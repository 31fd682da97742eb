/*
 * Renders single sounds sample by sample from curves that are asked for a value at each moment.
 * The curve makers return closures holding their parameters by value, so a curve can outlive the
 * call that made it. tone(), filteredNoise(), fm() and brass() each run their own oscillators,
 * phases or filter from a fresh state, while metal() layers tones and a noise click with
 * Track::mix.
 */
#include "Voices.h"

#include "Noise.h"

#include <array>
#include <cmath>

namespace audio {

Curve sweep(float a, float b, float seconds) {
    // Testing the end first means a zero length gives b without dividing by it.
    return [=](float t) { return t >= seconds ? b : glide(a, b, t / seconds); };
}

Curve strike(float attack, float decay) {
    return [=](float t) {
        if (t < 0.0f) return 0.0f;
        if (t < attack) return t / attack;
        // One decay time after the peak the level is 1/e, about 0.37; it nears zero but is not cut
        // off.
        return std::exp(-(t - attack) / decay);
    };
}

Curve hump(float rise, float length) {
    return [=](float t) {
        if (t <= 0.0f || t >= length) return 0.0f;
        // A quarter sine up to 1, then half a cosine down to 0: both are flat where they meet, so
        // the joint has no kink.
        if (t < rise) return std::sin(0.5f * kPi * t / rise);
        const float u = (t - rise) / (length - rise);
        return 0.5f * (1.0f + std::cos(kPi * u));
    };
}

Track tone(Wave wave, float seconds, const Curve& frequency, const Curve& amplitude) {
    Track out(seconds);
    Oscillator osc(wave);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = secondsAt(i);
        out[i] = amplitude(t) * osc.next(frequency(t));
    }
    return out;
}

Track filteredNoise(float seconds, Biquad::Kind kind, const Curve& frequency, float q, const Curve& amplitude,
                    uint32_t seed) {
    Track out(seconds);
    Noise noise(seed);
    Biquad filter(kind);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = secondsAt(i);
        // Coefficients are renewed on every eighth sample to save work; i = 0 is among them, so
        // the filter is set before its first sample.
        if (i % 8 == 0) filter.set(frequency(t), q);
        out[i] = amplitude(t) * filter.process(noise.next());
    }
    return out;
}

Track fm(float seconds, float frequency, float ratio, float index, float indexDecay, const Curve& amplitude) {
    Track out(seconds);
    float carrier = 0.0f;
    float modulator = 0.0f;
    const float dc = kTwoPi * frequency / kSampleRate;
    const float dm = kTwoPi * frequency * ratio / kSampleRate;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = secondsAt(i);
        const float depth = index * std::exp(-t / indexDecay);
        out[i] = amplitude(t) * std::sin(carrier + depth * std::sin(modulator));
        // Wrapping both phases keeps them small, where a float still resolves fine steps.
        carrier = std::fmod(carrier + dc, kTwoPi);
        modulator = std::fmod(modulator + dm, kTwoPi);
    }
    return out;
}

Track brass(float seconds, float frequency, float gate, float brightness) {
    Track out(seconds);
    // Different starting phases keep the three saws from jumping together at the first sample.
    std::array<Oscillator, 3> saws{Oscillator(Wave::Saw, 0.0f), Oscillator(Wave::Saw, 0.31f),
                                   Oscillator(Wave::Saw, 0.67f)};
    // At 440 Hz the outer saws run at 441.76 and 438.24 Hz, which gives a slow beating.
    constexpr std::array<float, 3> detune{1.0f, 1.004f, 0.996f};
    Biquad lowpass(Biquad::Kind::Lowpass);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = secondsAt(i);
        const float attack = std::fmin(1.0f, t / 0.03f);
        const float release = t < gate ? 1.0f : std::exp(-(t - gate) / 0.06f);
        const float env = attack * release * (0.8f + 0.2f * std::exp(-t / 0.15f));
        const float vibrato = 1.0f + 0.004f * std::sin(kTwoPi * 5.5f * t) * std::fmin(1.0f, t / 0.3f);
        // The cutoff follows the envelope: for a 200 Hz note at brightness 1 it moves between 300
        // Hz at silence and 1300 Hz at full level.
        if (i % 8 == 0) lowpass.set(frequency * (1.5f + brightness * 5.0f * env), 0.9f);
        float s = 0.0f;
        for (size_t k = 0; k < saws.size(); ++k) s += saws[k].next(frequency * detune[k] * vibrato);
        out[i] = env * lowpass.process(s / 3.0f);
    }
    return out;
}

Track metal(float seconds, float frequency, float decay, uint32_t seed) {
    // Partials of a small struck plate: not whole multiples, so the ring sounds metallic.
    constexpr std::array<float, 5> ratios{1.0f, 1.47f, 2.09f, 2.56f, 3.43f};
    constexpr std::array<float, 5> levels{1.0f, 0.7f, 0.5f, 0.35f, 0.25f};
    Track out(seconds);
    Noise noise(seed);
    for (size_t k = 0; k < ratios.size(); ++k) {
        const float f = frequency * ratios[k] * (1.0f + 0.01f * noise.next());
        // Higher partials die sooner: the fifth (k = 4) has a decay of decay / 2.6.
        const float d = decay / (1.0f + 0.4f * k);
        Track partial = tone(Wave::Sine, seconds, constant(f), strike(0.001f, d));
        out.mix(partial, 0.0f, levels[k]);
    }
    // A brief click for the blow, with its own seed so it does not replay the noise used for
    // detuning. A ring shorter than 0.02 s is lengthened to hold it.
    out.mix(filteredNoise(0.02f, Biquad::Kind::Highpass, constant(4000.0f), 0.7f, strike(0.0005f, 0.004f), seed + 1),
            0.0f, 0.5f);
    return out;
}

Track filtered(const Track& in, Biquad::Kind kind, float frequency, float q) {
    Track out = in;
    Biquad filter(kind);
    filter.set(frequency, q);
    for (size_t i = 0; i < out.size(); ++i) out[i] = filter.process(out[i]);
    return out;
}

}  // namespace audio
