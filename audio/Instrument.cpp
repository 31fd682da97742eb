/*
 * Turns one note into a finished track: Instrument::play picks a recipe by kind, and the recipe
 * either mixes ready-made tones and noise bursts or runs oscillators, an envelope and a filter
 * sample by sample. Struck sounds have a fixed length and ignore the gate, while sustained and
 * plucked ones last for the gate plus a tail. Velocity is applied as a plain gain, so it changes
 * loudness and not tone colour.
 */
#include "Instrument.h"

#include "Envelope.h"
#include "Noise.h"
#include "Pluck.h"
#include "Voices.h"

#include <cmath>

namespace audio {

namespace {

using Kind = Biquad::Kind;

// The upper partials fade much sooner than the fundamental (0.12 and 0.03 against 0.45), so the
// strike is bright and the ring almost pure. The ratio 5.4 lies off the harmonic series, which
// gives the metallic edge.
Track musicBox(float f, float velocity) {
    Track out = tone(Wave::Sine, 1.6f, constant(f), strike(0.002f, 0.45f));
    out.mix(tone(Wave::Sine, 0.5f, constant(2.0f * f), strike(0.001f, 0.12f)), 0.0f, 0.3f);
    out.mix(tone(Wave::Sine, 0.2f, constant(5.4f * f), strike(0.0005f, 0.03f)), 0.0f, 0.12f);
    out.scale(velocity);
    return out;
}

// Built like musicBox, but the main ring is half as long and the partials sit at 4 and 9.9 times
// the pitch, which sounds drier and more wooden.
Track marimba(float f, float velocity) {
    Track out = tone(Wave::Sine, 0.9f, constant(f), strike(0.002f, 0.22f));
    out.mix(tone(Wave::Sine, 0.2f, constant(4.0f * f), strike(0.001f, 0.03f)), 0.0f, 0.35f);
    out.mix(tone(Wave::Sine, 0.1f, constant(9.9f * f), strike(0.0005f, 0.01f)), 0.0f, 0.1f);
    out.scale(velocity);
    return out;
}

Track celesta(float f, float velocity) {
    Track out = fm(1.4f, f, 4.0f, 1.2f, 0.15f, strike(0.002f, 0.4f));
    out.mix(tone(Wave::Sine, 1.0f, constant(f * 2.0f), strike(0.002f, 0.2f)), 0.0f, 0.2f);
    out.scale(velocity);
    return out;
}

Track flute(float f, float gate, float velocity, uint32_t seed, float vibratoDepth, float breath) {
    const Envelope env(0.05f, 0.2f, 0.8f, 0.08f);
    // The buffer outlasts the gate by five release constants, here 0.4 s, where the level has
    // dropped to under 1 percent of its value at the gate. A shorter buffer would cut the note off
    // audibly.
    const float seconds = gate + env.tail();
    Track out(seconds);
    Oscillator osc(Wave::Sine);
    Oscillator overtone(Wave::Sine, 0.25f);
    Noise noise(seed);
    Biquad breathFilter(Kind::Bandpass);
    // The breath noise is narrowed to a band around twice the pitch, so it follows the note
    // instead of hissing the same on each one.
    breathFilter.set(2.0f * f, 2.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = secondsAt(i);
        // Vibrato waits 0.12 s and then grows to full depth over 0.2 s, so it is complete at 0.32
        // s. With a depth of 0.006 the pitch then swings 0.6 percent either way, 5.2 times a
        // second.
        const float vib = 1.0f + vibratoDepth * std::sin(kTwoPi * 5.2f * t) * std::fmin(1.0f, std::fmax(0.0f, t - 0.12f) / 0.2f);
        // A slight scoop up into the note, as a player would.
        const float scoop = t < 0.04f ? glide(0.97f, 1.0f, t / 0.04f) : 1.0f;
        const float freq = f * vib * scoop;
        const float a = env.at(t, gate);
        out[i] = a * (osc.next(freq) + 0.15f * overtone.next(2.0f * freq) + breath * breathFilter.process(noise.next()));
    }
    out.scale(velocity * 0.8f);
    return out;
}

Track squareLead(float f, float gate, float velocity) {
    const Envelope env(0.01f, 0.15f, 0.6f, 0.06f);
    Track out(gate + env.tail());
    Oscillator osc(Wave::Square);
    // A pulse high for a quarter of its period sounds thinner and more nasal than an even square;
    // the lowpass below takes the edge off it.
    osc.setPulseWidth(0.25f);
    Biquad lowpass(Kind::Lowpass);
    lowpass.set(2800.0f, 0.7f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = secondsAt(i);
        // Here the vibrato starts with the note and reaches its full 0.5 percent after 0.25 s.
        const float vib = 1.0f + 0.005f * std::sin(kTwoPi * 6.0f * t) * std::fmin(1.0f, t / 0.25f);
        out[i] = env.at(t, gate) * lowpass.process(osc.next(f * vib));
    }
    out.scale(velocity * 0.5f);
    return out;
}

Track bass(float f, float gate, float velocity) {
    const Envelope env(0.005f, 0.25f, 0.55f, 0.05f);
    Track out(gate + env.tail());
    Oscillator tri(Wave::Triangle);
    Oscillator sub(Wave::Sine);
    Biquad lowpass(Kind::Lowpass);
    lowpass.set(900.0f, 0.8f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = secondsAt(i);
        // Both oscillators run at the same pitch, so the sine strengthens the fundamental and adds
        // no octave below.
        out[i] = env.at(t, gate) * lowpass.process(0.7f * tri.next(f) + 0.5f * sub.next(f));
    }
    out.scale(velocity);
    return out;
}

Track pad(float f, float gate, float velocity) {
    const Envelope env(0.35f, 0.5f, 0.8f, 0.5f);
    Track out(gate + env.tail());
    Oscillator a(Wave::Saw, 0.0f), b(Wave::Saw, 0.4f), c(Wave::Triangle, 0.7f);
    Biquad lowpass(Kind::Lowpass);
    // The cutoff follows the pitch at four times its frequency up to 350 Hz and stays at 1400 Hz
    // above that, which keeps high chords from turning shrill.
    lowpass.set(std::fmin(1400.0f, 4.0f * f), 0.6f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = secondsAt(i);
        // The saws sit 0.5 percent above and below the pitch and beat against each other at 1
        // percent of it, for example 2.2 Hz on a 220 Hz note. That slow movement keeps a held
        // chord alive.
        const float s = 0.4f * a.next(f * 1.005f) + 0.4f * b.next(f * 0.995f) + 0.6f * c.next(f);
        out[i] = env.at(t, gate) * lowpass.process(s);
    }
    out.scale(velocity * 0.5f);
    return out;
}

Track kick(float velocity) {
    Track out = tone(Wave::Sine, 0.4f, sweep(160.0f, 45.0f, 0.12f), strike(0.002f, 0.14f));
    // The noise burst is the click of the beater. Its seed is fixed at 7, so kicks differ in
    // velocity only.
    out.mix(filteredNoise(0.02f, Kind::Lowpass, constant(3000.0f), 0.7f, strike(0.0005f, 0.004f), 7), 0.0f, 0.3f);
    out.scale(velocity);
    return out;
}

Track snare(float velocity, uint32_t seed) {
    Track out = filteredNoise(0.3f, Kind::Bandpass, constant(2200.0f), 0.6f, strike(0.001f, 0.07f), seed);
    // Scaled before the tone is mixed in, so the 1.6 lifts the noise alone; velocity then scales
    // both.
    out.scale(1.6f);
    out.mix(tone(Wave::Triangle, 0.15f, sweep(240.0f, 180.0f, 0.05f), strike(0.001f, 0.035f)), 0.0f, 0.5f);
    out.scale(velocity);
    return out;
}

Track shortNoise(Kind kind, float freq, float q, float attack, float decay, float velocity, uint32_t seed) {
    // The length follows the decay so the fall has room to die away: a hat with attack 0.001 and
    // decay 0.018 gets 0.109 s.
    Track out = filteredNoise(attack + 6.0f * decay, kind, constant(freq), q, strike(attack, decay), seed);
    out.scale(velocity);
    return out;
}

Track woodblock(float f, float velocity, uint32_t seed) {
    // The pitch starts 10 percent sharp and settles within 0.01 s, which gives the knock at the
    // front.
    Track out = tone(Wave::Sine, 0.15f, sweep(f * 1.1f, f, 0.01f), strike(0.0005f, 0.03f));
    out.mix(shortNoise(Kind::Bandpass, f * 1.5f, 3.0f, 0.0005f, 0.008f, 0.6f, seed), 0.0f);
    out.scale(velocity);
    return out;
}

Track sleighBell(float velocity, uint32_t seed) {
    Track out(0.25f);
    Noise jitter(seed);
    // A handful of little bells shaken together, each struck a few ms apart.
    for (int k = 0; k < 5; ++k) {
        // Bell pitches are spread at random between 4200 and 6800 Hz. The start offset scales with
        // k, so bell 0 starts at once and bell 4 at most 16 ms later.
        const float f = 4200.0f + 2600.0f * jitter.unit();
        out.mix(metal(0.2f, f, 0.05f, seed + k), 0.004f * k * jitter.unit(), 0.25f);
    }
    out.mix(shortNoise(Kind::Highpass, 6000.0f, 0.7f, 0.003f, 0.03f, 0.4f, seed + 9), 0.0f);
    out.scale(velocity);
    return out;
}

Track castanet(float velocity, uint32_t seed) {
    Track out = shortNoise(Kind::Bandpass, 2600.0f, 2.5f, 0.0005f, 0.006f, 1.0f, seed);
    // The second clack comes 18 ms after the first, slightly lower and softer, and has its own
    // seed so it is not an exact copy.
    out.mix(shortNoise(Kind::Bandpass, 2400.0f, 2.5f, 0.0005f, 0.006f, 0.7f, seed + 1), 0.018f);
    out.scale(velocity * 1.5f);
    return out;
}

}  // namespace

Track Instrument::play(float frequency, float gate, float velocity, uint32_t seed) const {
    // Within this class Kind means Instrument::Kind and hides the alias above, which is why filter
    // kinds are written out as Biquad::Kind here.
    switch (kind_) {
        case Kind::MusicBox: return musicBox(frequency, velocity);
        case Kind::Marimba: return marimba(frequency, velocity);
        case Kind::Celesta: return celesta(frequency, velocity);
        case Kind::Guitar: {
            // The string rings 0.6 s past the gate and the last 0.3 s are faded, so the note ends
            // in silence rather than in a click. Twang and PizzBass work the same way with other
            // times.
            Track t = Pluck(0.45f, 1.2f, seed).render(frequency, gate + 0.6f);
            t.fadeOut(0.3f);
            t.scale(velocity);
            return t;
        }
        case Kind::Twang: {
            Track t = filtered(Pluck(0.85f, 1.6f, seed).render(frequency, gate + 0.8f), Biquad::Kind::Highpass, 150.0f, 0.7f);
            t.fadeOut(0.4f);
            t.scale(velocity);
            return t;
        }
        case Kind::Flute: return flute(frequency, gate, velocity, seed, 0.006f, 0.08f);
        case Kind::Whistle: return flute(frequency, gate, velocity, seed, 0.012f, 0.03f);
        case Kind::SquareLead: return squareLead(frequency, gate, velocity);
        case Kind::Bass: return bass(frequency, gate, velocity);
        case Kind::PizzBass: {
            Track t = Pluck(0.25f, 0.6f, seed).render(frequency, gate + 0.3f);
            t.fadeOut(0.15f);
            t.scale(velocity * 1.2f);
            return t;
        }
        case Kind::Pad: return pad(frequency, gate, velocity);
        case Kind::Brass: {
            Track t = brass(gate + 0.4f, frequency, gate, 0.6f);
            t.scale(velocity * 0.6f);
            return t;
        }
        case Kind::Kick: return kick(velocity);
        case Kind::Snare: return snare(velocity, seed);
        case Kind::Hat: return shortNoise(Biquad::Kind::Highpass, 7500.0f, 0.7f, 0.001f, 0.018f, velocity * 0.6f, seed);
        case Kind::Shaker: return shortNoise(Biquad::Kind::Highpass, 5000.0f, 0.7f, 0.015f, 0.025f, velocity * 0.5f, seed);
        case Kind::Woodblock: return woodblock(frequency, velocity, seed);
        case Kind::Clop: return woodblock(frequency, velocity * 0.8f, seed);
        case Kind::SleighBell: return sleighBell(velocity, seed);
        case Kind::Castanet: return castanet(velocity, seed);
        case Kind::Tambourine: {
            Track t = sleighBell(velocity, seed);
            // sleighBell has already applied the velocity to its own sound, so the added noise has
            // to bring its own.
            t.mix(shortNoise(Biquad::Kind::Bandpass, 3000.0f, 1.0f, 0.001f, 0.01f, velocity * 0.5f, seed + 3), 0.0f);
            return t;
        }
    }
    // Each listed kind has returned by now; this covers a value outside the enumeration.
    return Track();
}

}  // namespace audio
