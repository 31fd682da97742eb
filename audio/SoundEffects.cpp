/*
 * Builds every sound effect from code, with no samples loaded. Each function layers tones,
 * filtered noise and instrument notes into a Track at chosen start times and gains, then hands it
 * to finish, which adds the optional room, fades, and sets the level. Noise layers take fixed seed
 * numbers, and random timings come from a Noise with a fixed seed of its own. Where a sound must
 * have an exact length, withLength cuts it before finish, so that the fade falls on the new end.
 */
#include "SoundEffects.h"

#include "Envelope.h"
#include "Instrument.h"
#include "Noise.h"
#include "Reverb.h"
#include "Voices.h"

#include <cmath>
#include <string_view>
#include <vector>

namespace audio::effects {

namespace {

using Kind = Biquad::Kind;

// A one-shot ends quietly: short fade, small room, fixed peak level.
Track finish(Track t, float peak, float room = 0.0f) {
    // The room goes in before the fade and the normalizing, so its tail is faded and its level
    // counted too. The track is not lengthened here, so callers leave space for the tail.
    if (room > 0.0f) {
        const Track wet = Reverb(0.4f, 0.5f).process(t, false);
        t.mix(wet, 0.0f, room);
    }
    // A quarter of the length caps the fade for sounds under 0.2 s: 0.12 s fades over 0.03 s
    // instead of 0.05 s.
    t.fadeOut(std::fmin(0.05f, t.seconds() / 4.0f));
    t.normalize(peak);
    t.softClip();
    return t;
}

// Copies up to the shorter of the two lengths, so t may be longer or shorter than the result.
Track withLength(const Track& t, float seconds) {
    Track out(seconds);
    for (size_t i = 0; i < out.size() && i < t.size(); ++i) out[i] = t[i];
    return out;
}

// Returns Hz, although the table holds MIDI numbers.
float note(const char* name) {
    // Names of the few notes the jingles use, in MIDI numbers.
    struct Named { const char* name; float midi; };
    static const Named table[] = {{"E3", 52}, {"G3", 55}, {"A3", 57}, {"Bb3", 58}, {"B3", 59}, {"C4", 60},
                                  {"E4", 64}, {"F4", 65}, {"F#4", 66}, {"G4", 67}, {"C5", 72}, {"E5", 76},
                                  {"G5", 79}, {"B5", 83}, {"C6", 84}, {"E6", 88}, {"G6", 91}, {"G#6", 92},
                                  {"B6", 95}, {"C7", 96}, {"E7", 100}};
    for (const Named& n : table)
        if (std::string_view(n.name) == name) return midiToHz(n.midi);
    // A name missing from the table silently plays as 440 Hz, so add a row before using a new
    // note.
    return 440.0f;
}

Track chime(float frequency, float decay, float level) {
    // The length is five times the decay, giving the ring time to die: a decay of 0.12 makes a 0.6
    // s track.
    Track t = fm(decay * 5.0f, frequency, 3.5f, 1.4f, decay * 0.4f, strike(0.001f, decay));
    // The plain sine has a decay 1.5 times longer, so the chime ends purer than it begins.
    t.mix(tone(Wave::Sine, decay * 5.0f, constant(frequency), strike(0.001f, decay * 1.5f)), 0.0f, 0.6f);
    t.scale(level);
    return t;
}

// Length follows from the decay: 0.05 gives 0.3 s.
Track blip(Wave wave, float from, float to, float glideTime, float decay) {
    return tone(wave, decay * 6.0f, sweep(from, to, glideTime), strike(0.002f, decay));
}

}  // namespace

// The band's centre climbs to 2600 Hz at 0.12 s and is back down to 700 Hz at 0.34 s; the clamp
// holds it there for the last 0.02 s.
Track throwBall() {
    // Air rushing past: band of noise rising then falling, shaped like a hump.
    Track t = filteredNoise(0.36f, Kind::Bandpass,
                            [](float s) { return s < 0.12f ? glide(500.0f, 2600.0f, s / 0.12f) : glide(2600.0f, 700.0f, std::fmin(1.0f, (s - 0.12f) / 0.22f)); },
                            2.4f, hump(0.1f, 0.36f), 11);
    // A duller layer adds body below the moving band; its different seed keeps it from repeating
    // the same noise.
    t.mix(filteredNoise(0.36f, Kind::Lowpass, constant(500.0f), 0.7f, hump(0.12f, 0.3f), 12), 0.0f, 0.5f);
    return finish(t, 0.8f);
}

// Three layers start together: a falling sine for weight, a darkening noise for the impact, and a
// very short click for the edge.
Track hit() {
    Track t = tone(Wave::Sine, 0.3f, sweep(190.0f, 60.0f, 0.09f), strike(0.002f, 0.07f));
    t.mix(filteredNoise(0.25f, Kind::Lowpass, sweep(2500.0f, 400.0f, 0.1f), 0.8f, strike(0.001f, 0.04f), 21), 0.0f, 0.9f);
    t.mix(filteredNoise(0.03f, Kind::Bandpass, constant(1800.0f), 1.0f, strike(0.0005f, 0.006f), 22), 0.0f, 0.4f);
    return finish(t, 0.85f);
}

Track powerGage() {
    // Rises over the 0.8 s the gauge takes to fill, pulsing once per segment (80 ms).
    constexpr float rise = 0.8f;
    // The 0.15 s beyond the rise leaves room for the release.
    Track t(0.95f);
    Oscillator square(Wave::Square);
    square.setPulseWidth(0.3f);
    Oscillator fifth(Wave::Triangle);
    Biquad lowpass(Kind::Lowpass);
    for (size_t i = 0; i < t.size(); ++i) {
        const float s = secondsAt(i);
        const float u = std::fmin(1.0f, s / rise);
        const float f = glide(220.0f, 880.0f, u);
        // Swings between 0.5 and 1 and peaks at every multiple of 80 ms, so ten pulses fit into
        // the rise. Change 0.08 together with the gauge's segment time.
        const float pulse = 0.75f + 0.25f * std::cos(kTwoPi * s / 0.08f);
        // A 20 ms attack avoids a click at the start. After the rise the level drops with a 40 ms
        // time constant, down to about 2% at 0.95 s.
        const float amp = std::fmin(1.0f, s / 0.02f) * (s < rise ? 1.0f : std::exp(-(s - rise) / 0.04f)) * pulse;
        // Updating the filter every 8th sample saves work while the cutoff moves slowly; i = 0
        // qualifies, so it is set before its first use.
        if (i % 8 == 0) lowpass.set(1200.0f + 2400.0f * u, 1.2f);
        // The triangle runs at 1.5 times the square's frequency, a fifth above it, throughout the
        // glide.
        t[i] = amp * (0.6f * lowpass.process(square.next(f)) + 0.4f * fifth.next(f * 1.5f));
    }
    return finish(t, 0.6f);
}

Track hurdleFire() {
    Track t(0.9f);
    // Ignition: a "fwoomp" of noise opening up.
    t.mix(filteredNoise(0.5f, Kind::Bandpass, sweep(300.0f, 1800.0f, 0.25f), 0.9f, hump(0.06f, 0.5f), 31), 0.0f, 0.9f);
    // The fire's roar underneath.
    t.mix(filteredNoise(0.9f, Kind::Lowpass, constant(450.0f), 0.8f, hump(0.1f, 0.9f), 32), 0.0f, 0.8f);
    // Crackles: short sharp snaps at random moments.
    Noise when(33);
    for (int k = 0; k < 28; ++k) {
        // The product of two random draws favours small values, so the snaps crowd towards the
        // ignition.
        const float at = 0.03f + 0.8f * when.unit() * when.unit() * 1.1f;
        // A snap lasts 0.02 s, so the latest ends by 0.84 s, ahead of the fade that begins at 0.85
        // s. Skipped snaps are not replaced, so 28 is an upper limit.
        if (at > 0.82f) continue;
        const float level = 0.4f + 0.6f * when.unit();
        t.mix(filteredNoise(0.02f, Kind::Highpass, constant(2500.0f + 3000.0f * when.unit()), 0.9f,
                            strike(0.0003f, 0.002f + 0.003f * when.unit()), 100 + k),
              at, level * 1.4f);
    }
    return finish(t, 0.85f);
}

// Noise, yelp and thud are layered; the square enters 10 ms late so that the noise is heard first.
Track hurdleHit() {
    Track t = filteredNoise(0.08f, Kind::Highpass, constant(1800.0f), 0.8f, strike(0.0005f, 0.015f), 41);
    t.mix(tone(Wave::Square, 0.35f, sweep(760.0f, 280.0f, 0.18f), strike(0.003f, 0.07f)), 0.01f, 0.35f);
    t.mix(tone(Wave::Sine, 0.2f, sweep(200.0f, 80.0f, 0.05f), strike(0.001f, 0.04f)), 0.0f, 0.8f);
    return finish(t, 0.8f);
}

// The boing's pitch swings 14 times a second, by up to 35% at first and about 13% after 0.15 s,
// while its centre drifts from 260 to 338 Hz over half a second.
Track hurdleStun() {
    Track t(1.0f);
    // Boing: a spring wobbling around its pitch, the wobble dying away.
    Track boing = tone(Wave::Triangle, 0.6f,
                       [](float s) { return 260.0f * (1.0f + 0.35f * std::exp(-s / 0.15f) * std::sin(kTwoPi * 14.0f * s)) * glide(1.0f, 1.3f, std::fmin(1.0f, s / 0.5f)); },
                       strike(0.003f, 0.18f));
    t.mix(boing, 0.0f, 0.9f);
    // Birds circling the head: high chirps.
    for (int k = 0; k < 6; ++k) {
        // Chirps start every 0.11 s from 0.28 to 0.83 s, so the last one ends at 0.92 s, within
        // the track. Alternating base pitches suggest two birds.
        const float at = 0.28f + 0.11f * k;
        const float base = k % 2 == 0 ? 2600.0f : 3100.0f;
        t.mix(tone(Wave::Sine, 0.09f, sweep(base, base * 1.25f, 0.06f), hump(0.01f, 0.08f)), at, 0.28f);
    }
    return finish(t, 0.8f, 0.2f);
}

Track hurdleTumble() {
    Track t(0.95f);
    // A slide whistle falling...
    t.mix(tone(Wave::Sine, 0.5f, [](float s) { return glide(1300.0f, 240.0f, std::fmin(1.0f, s / 0.45f)) * (1.0f + 0.02f * std::sin(kTwoPi * 9.0f * s)); },
               hump(0.03f, 0.48f)),
          0.0f, 0.5f);
    // ...then the bump on the ground and a smaller rebound.
    Instrument kick(Instrument::Kind::Kick);
    // Placed just after the whistle reaches its lowest pitch at 0.45 s. Pitch 0 is fine because
    // drums ignore it.
    t.mix(kick.play(0, 0.1f, 1.0f, 1), 0.47f, 0.9f);
    t.mix(filteredNoise(0.2f, Kind::Lowpass, constant(900.0f), 0.7f, strike(0.002f, 0.05f), 51), 0.47f, 0.6f);
    // Half the velocity and a lower gain make the rebound clearly weaker than the landing.
    t.mix(kick.play(0, 0.1f, 0.5f, 2), 0.66f, 0.5f);
    return finish(t, 0.85f);
}

Track die() {
    Track t(1.2f);
    // A falling "bwoo-oop" with a sad wobble...
    Track fall = tone(Wave::Saw, 0.75f,
                      [](float s) { return glide(520.0f, 110.0f, std::fmin(1.0f, s / 0.7f)) * (1.0f + 0.04f * std::sin(kTwoPi * 7.0f * s)); },
                      hump(0.02f, 0.72f));
    // The lowpass takes the buzz off the raw saw.
    t.mix(filtered(fall, Kind::Lowpass, 1400.0f, 1.0f), 0.0f, 0.6f);
    // ...and a puff of smoke as he fades away.
    t.mix(filteredNoise(0.5f, Kind::Bandpass, sweep(600.0f, 2400.0f, 0.4f), 0.8f, hump(0.05f, 0.45f), 61), 0.6f, 0.5f);
    Instrument kick(Instrument::Kind::Kick);
    // Shares the puff's start at 0.6 s, so the two read as one event over the end of the fall.
    t.mix(kick.play(0, 0.1f, 0.8f, 3), 0.6f, 0.6f);
    return finish(t, 0.8f, 0.15f);
}

Track antiHurdle() {
    Track t(0.9f);
    // "Shwing": a bright inharmonic ring with a rising sparkle on top.
    t.mix(fm(0.9f, 1320.0f, 1.41f, 2.5f, 0.2f, strike(0.002f, 0.25f)), 0.0f, 0.6f);
    t.mix(tone(Wave::Sine, 0.4f, sweep(330.0f, 660.0f, 0.15f), hump(0.03f, 0.35f)), 0.0f, 0.35f);
    const float arpeggio[] = {note("C6"), note("E6"), note("G6"), note("C7")};
    // Starts are 40 ms apart, much less than each chime's 0.6 s, so the notes overlap into a
    // chord. The last rings until 0.77 s.
    for (int k = 0; k < 4; ++k) t.mix(chime(arpeggio[k], 0.12f, 0.35f), 0.05f + 0.04f * k);
    t.mix(filteredNoise(0.6f, Kind::Highpass, constant(6000.0f), 0.7f, hump(0.1f, 0.6f), 71), 0.0f, 0.15f);
    return finish(t, 0.8f, 0.25f);
}

Track regenBallGen() {
    Track t(0.65f);
    const float notes[] = {note("E6"), note("G#6"), note("B6"), note("E7")};
    for (int k = 0; k < 4; ++k) {
        Track n = tone(Wave::Triangle, 0.3f, constant(notes[k]), strike(0.002f, 0.06f));
        // An octave above with a shorter decay: each note starts bright and mellows.
        n.mix(tone(Wave::Sine, 0.3f, constant(notes[k] * 2.0f), strike(0.001f, 0.04f)), 0.0f, 0.3f);
        t.mix(n, 0.05f * k, 0.5f);
    }
    t.mix(filteredNoise(0.5f, Kind::Highpass, constant(7000.0f), 0.7f, hump(0.08f, 0.5f), 81), 0.0f, 0.12f);
    return finish(t, 0.65f, 0.3f);
}

Track regenBallHit() {
    Track t = blip(Wave::Sine, 480.0f, 1500.0f, 0.06f, 0.05f);
    t.mix(blip(Wave::Triangle, 900.0f, 1800.0f, 0.04f, 0.03f), 0.03f, 0.4f);
    t.mix(filteredNoise(0.02f, Kind::Bandpass, constant(2500.0f), 1.0f, strike(0.0005f, 0.004f), 91), 0.0f, 0.5f);
    // Cuts the 0.3 s blip to 0.25 s before finish, which then fades the cut end.
    return finish(withLength(t, 0.25f), 0.75f);
}

Track regenBallGain() {
    // Coin: a short note then a higher long one, square and bright.
    Track t(0.5f);
    // Full level for 70 ms and then silent, exactly when the second note starts; move both times
    // together.
    Track first = tone(Wave::Square, 0.08f, constant(note("B5")), [](float s) { return s < 0.07f ? 1.0f : 0.0f; });
    Track second = tone(Wave::Square, 0.42f, constant(note("E6")), strike(0.002f, 0.12f));
    t.mix(filtered(first, Kind::Lowpass, 4000.0f, 0.7f), 0.0f, 0.4f);
    t.mix(filtered(second, Kind::Lowpass, 4000.0f, 0.7f), 0.07f, 0.4f);
    return finish(t, 0.65f, 0.15f);
}

Track ready() {
    // A snare roll swelling, over a brass chord that opens up: something is about to start.
    constexpr float length = 1.05f;
    Track t(length + 0.1f);
    Instrument snare(Instrument::Kind::Snare);
    uint32_t seed = 200;
    // 24 strokes, the last at about 0.92 s, with velocity growing from 0.2 to about 0.9. Each has
    // its own seed, so the roll does not sound like one repeated sample.
    for (float at = 0.0f; at < length - 0.1f; at += 0.04f) t.mix(snare.play(0, 0.02f, 0.2f + 0.8f * at / length, seed++), at, 0.35f);
    // The chord is held for 0.9 s of its 1.15 s, and the remainder is its release.
    for (const float f : {note("G3"), note("C4"), note("E4")}) t.mix(brass(length + 0.1f, f, length - 0.15f, 0.3f), 0.0f, 0.3f);
    t.mix(tone(Wave::Sine, length, sweep(196.0f, 392.0f, length), hump(0.6f, length)), 0.0f, 0.15f);
    return finish(t, 0.8f, 0.2f);
}

Track go() {
    // The downbeat: a bright brass hit with a kick and a splash of cymbal.
    Track t(0.95f);
    // Five notes of C major across more than an octave, all on the beat, need a low gain each
    // because they add up.
    for (const float f : {note("C4"), note("E4"), note("G4"), note("C5"), note("E5")})
        t.mix(brass(0.9f, f, 0.28f, 0.9f), 0.0f, 0.28f);
    Instrument kick(Instrument::Kind::Kick);
    t.mix(kick.play(0, 0.1f, 1.0f, 5), 0.0f, 0.9f);
    t.mix(filteredNoise(0.9f, Kind::Highpass, constant(5000.0f), 0.7f, strike(0.002f, 0.22f), 211), 0.0f, 0.45f);
    t.mix(tone(Wave::Sine, 0.25f, sweep(400.0f, 1600.0f, 0.12f), hump(0.02f, 0.2f)), 0.0f, 0.2f);
    return finish(t, 0.9f, 0.2f);
}

Track fullPower() {
    // Repeats every 1.6 s for a whole battle: short, soft, pleasant.
    Track t(0.7f);
    const float notes[] = {note("C6"), note("E6"), note("G6"), note("C7")};
    // The four notes start within 0.135 s and the last is over by 0.535 s, leaving a pause before
    // the next repeat.
    for (int k = 0; k < 4; ++k) t.mix(tone(Wave::Triangle, 0.4f, constant(notes[k]), strike(0.002f, 0.08f)), 0.045f * k, 0.5f);
    t.mix(tone(Wave::Sine, 0.6f, sweep(523.0f, 1046.0f, 0.2f), hump(0.05f, 0.5f)), 0.0f, 0.2f);
    // The lowest peak of all the effects here, since this one keeps repeating.
    return finish(t, 0.45f, 0.3f);
}

Track buttonOk() {
    Track t = blip(Wave::Sine, 1050.0f, 1400.0f, 0.02f, 0.025f);
    t.mix(filteredNoise(0.01f, Kind::Bandpass, constant(3000.0f), 1.2f, strike(0.0003f, 0.002f), 301), 0.0f, 0.7f);
    // Shortens the 0.15 s blip to 0.12 s, with finish last so that the click still ends in a fade.
    return finish(withLength(t, 0.12f), 0.7f);
}

Track buttonEnter() {
    Track t(0.4f);
    const float pops[][2] = {{420.0f, 760.0f}, {560.0f, 1000.0f}, {740.0f, 1300.0f}};
    // Three rising pops, each higher than the one before. Each lasts 0.21 s, so the last, starting
    // at 0.14 s, is done by 0.35 s.
    for (int k = 0; k < 3; ++k) t.mix(blip(Wave::Sine, pops[k][0], pops[k][1], 0.04f, 0.035f), 0.07f * k, 0.6f);
    return finish(t, 0.65f, 0.15f);
}

Track popupEnter() {
    Track t(0.32f);
    t.mix(filteredNoise(0.22f, Kind::Bandpass, sweep(400.0f, 2200.0f, 0.2f), 1.2f, hump(0.12f, 0.22f), 311), 0.0f, 0.7f);
    // The pop comes in at 0.17 s, as the noise sweep nears its 2200 Hz top at 0.2 s.
    t.mix(blip(Wave::Sine, 420.0f, 820.0f, 0.03f, 0.04f), 0.17f, 0.6f);
    return finish(t, 0.7f);
}

Track changeScene() {
    Track t(0.75f);
    // The centre frequency turns at 0.3 s, close to the 0.28 s given to the hump, so brightness
    // and loudness crest nearly together. It settles at 500 Hz as the noise ends.
    t.mix(filteredNoise(0.7f, Kind::Bandpass,
                        [](float s) { return s < 0.3f ? glide(300.0f, 3000.0f, s / 0.3f) : glide(3000.0f, 500.0f, std::fmin(1.0f, (s - 0.3f) / 0.4f)); },
                        1.0f, hump(0.28f, 0.7f), 321),
          0.0f, 0.8f);
    t.mix(tone(Wave::Sine, 0.7f, sweep(90.0f, 60.0f, 0.6f), hump(0.3f, 0.7f)), 0.0f, 0.4f);
    return finish(t, 0.7f, 0.2f);
}

Track heartBeat() {
    Track t(0.9f);
    // Both beats come from the same recipe and seed, so they differ only in level.
    const auto thump = [](float level) {
        Track b = tone(Wave::Sine, 0.3f, sweep(95.0f, 48.0f, 0.08f), strike(0.004f, 0.06f));
        b.mix(filteredNoise(0.1f, Kind::Lowpass, constant(300.0f), 0.7f, strike(0.002f, 0.02f), 331), 0.0f, 0.4f);
        b.scale(level);
        return b;
    };
    t.mix(thump(1.0f), 0.0f);
    // The softer second beat follows after 0.26 s; the rest of the track is the pause.
    t.mix(thump(0.7f), 0.26f);
    return finish(t, 0.85f);
}

Track resultStar() {
    Track t(1.0f);
    const float notes[] = {note("E6"), note("G6"), note("C7")};
    for (int k = 0; k < 3; ++k) t.mix(chime(notes[k], 0.18f, 0.5f), 0.07f * k);
    // Glitter.
    Noise when(341);
    // The glitter is evenly spaced at 60 ms and only its pitch is random. It runs from 0.1 s to
    // 0.72 s, over the ringing chimes.
    for (int k = 0; k < 10; ++k)
        t.mix(tone(Wave::Sine, 0.08f, constant(3000.0f + 3000.0f * when.unit()), strike(0.001f, 0.015f)), 0.1f + 0.06f * k, 0.12f);
    return finish(t, 0.8f, 0.3f);
}

Track resultMedal() {
    Track t(1.0f);
    t.mix(metal(0.8f, 1900.0f, 0.25f, 351), 0.0f, 0.6f);
    // The second strike is higher and 80 ms later, and the chime joins it at the same moment.
    t.mix(metal(0.8f, 2500.0f, 0.3f, 352), 0.08f, 0.6f);
    t.mix(chime(note("E6"), 0.2f, 0.3f), 0.08f);
    return finish(t, 0.8f, 0.3f);
}

Track win01() {
    // Fanfare in C: a quick climb to a held high chord, bells doubling the tune.
    Track t(1.95f);
    struct Step { float at; float length; const char* pitch; };
    const Step tune[] = {{0.0f, 0.11f, "G4"}, {0.13f, 0.11f, "C5"}, {0.26f, 0.11f, "E5"}, {0.39f, 0.28f, "G5"},
                         {0.72f, 0.11f, "E5"}, {0.85f, 0.9f, "G5"}};
    for (const Step& s : tune) {
        // The track is 0.4 s longer than the held note, which gives the brass time to release over
        // the next step.
        t.mix(brass(s.length + 0.4f, note(s.pitch), s.length, 0.8f), s.at, 0.45f);
        // Doubling the frequency puts the bell an octave above the brass.
        t.mix(chime(note(s.pitch) * 2.0f, 0.15f, 0.15f), s.at);
    }
    // The chord, kick and cymbal all enter at 0.85 s with the final G5; shift them together if the
    // tune's timing changes.
    for (const char* p : {"C4", "E4", "G4"}) t.mix(brass(1.1f, note(p), 0.85f, 0.5f), 0.85f, 0.25f);
    Instrument kick(Instrument::Kind::Kick);
    t.mix(kick.play(0, 0.1f, 0.9f, 9), 0.85f, 0.6f);
    t.mix(filteredNoise(1.0f, Kind::Highpass, constant(5000.0f), 0.7f, strike(0.002f, 0.3f), 361), 0.85f, 0.3f);
    // The final brass would run to 2.15 s. win02 is also 1.95 s long, so the pair ends together.
    return finish(withLength(t, 1.95f), 0.85f, 0.25f);
}

Track win02() {
    // Applause: many hands, each clap a short band of noise, swelling then thinning out.
    Track t(1.95f);
    Noise when(371);
    for (int k = 0; k < 260; ++k) {
        const float at = 1.8f * when.unit();
        // The chance of keeping a clap rises to 1 at 0.3 s and then falls off: at 1.2 s it is
        // about 0.37.
        const float density = at < 0.3f ? at / 0.3f : std::exp(-(at - 0.3f) / 0.9f);
        // Times are drawn evenly and thinned out here, so the count of claps varies with the curve
        // and stays below or at 260.
        if (when.unit() > density) continue;
        const float f = 1000.0f + 1800.0f * when.unit();
        t.mix(filteredNoise(0.04f, Kind::Bandpass, constant(f), 1.5f, strike(0.0008f, 0.006f), 400 + k), at,
              0.4f + 0.6f * when.unit());
    }
    // A couple of happy whistles.
    t.mix(tone(Wave::Sine, 0.35f, sweep(1800.0f, 2600.0f, 0.25f), hump(0.05f, 0.35f)), 0.25f, 0.2f);
    t.mix(tone(Wave::Sine, 0.3f, sweep(2000.0f, 2900.0f, 0.2f), hump(0.05f, 0.3f)), 0.7f, 0.15f);
    return finish(t, 0.6f, 0.3f);
}

Track lose01() {
    // "Wah, wah, wah, waaah": a muted trombone stepping down, the last note wobbling.
    Track t(1.95f);
    struct Step { float at; float length; const char* pitch; };
    const Step tune[] = {{0.0f, 0.28f, "G4"}, {0.35f, 0.28f, "F#4"}, {0.7f, 0.28f, "F4"}, {1.05f, 0.75f, "E4"}};
    for (const Step& s : tune) {
        const float f = note(s.pitch);
        // Only the 0.75 s note passes this test, so only it gets the wobble.
        const bool last = s.length > 0.5f;
        Track n(s.length + 0.2f);
        // A new oscillator and filter for each note, so no phase or filter state carries over from
        // the previous one.
        Oscillator saw(Wave::Saw);
        Biquad wah(Kind::Lowpass);
        for (size_t i = 0; i < n.size(); ++i) {
            const float x = secondsAt(i);
            // The vibrato reaches its full 2.5% depth only after 0.2 s, so the note starts on
            // pitch.
            const float wobble = last ? 1.0f + 0.025f * std::sin(kTwoPi * 6.0f * x) * std::fmin(1.0f, x / 0.2f) : 1.0f;
            // Half a sine over the held time moves the cutoff from 300 Hz up to 1800 Hz and back;
            // the clamp keeps the mute closed during the release.
            const float open = std::sin(kPi * std::fmin(1.0f, x / s.length));  // the mute opens and closes
            if (i % 8 == 0) wah.set(300.0f + 1500.0f * open, 2.0f);
            // The 0.2 s tail is four time constants long, leaving the note at about 2% when its
            // track ends.
            const float env = std::fmin(1.0f, x / 0.02f) * (x < s.length ? 1.0f : std::exp(-(x - s.length) / 0.05f));
            n[i] = env * wah.process(saw.next(f * wobble));
        }
        t.mix(n, s.at, 0.6f);
    }
    return finish(withLength(t, 1.95f), 0.8f, 0.2f);
}

Track lose02() {
    // A tuba a fifth under the trombone, and a last deflating slide.
    Track t(1.95f);
    // Halving the frequency drops each note an octave, so "C4" sounds as C3. The start times copy
    // those of the tune in lose01 and must stay equal to them.
    const float tuba[][2] = {{0.0f, note("C4") / 2.0f}, {0.35f, note("B3") / 2.0f}, {0.7f, note("Bb3") / 2.0f}, {1.05f, note("A3") / 2.0f}};
    Instrument bass(Instrument::Kind::Bass);
    // The last note is held longer, under the trombone's long one.
    for (int k = 0; k < 4; ++k) t.mix(bass.play(tuba[k][1], k == 3 ? 0.7f : 0.26f, 0.9f, 10 + k), tuba[k][0], 0.8f);
    t.mix(tone(Wave::Triangle, 0.5f, sweep(330.0f, 90.0f, 0.45f), hump(0.05f, 0.45f)), 1.4f, 0.25f);
    // The same 1.95 s as lose01, since the two are played together; the lower peak keeps this one
    // in the background.
    return finish(withLength(t, 1.95f), 0.6f, 0.2f);
}

}  // namespace audio::effects
