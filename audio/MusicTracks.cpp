/*
 * Composes the music loops from text. A list of chord names becomes timed spans through harmony,
 * the pattern makers turn these spans into bass lines, arpeggios and chords, and Song::parseMelody
 * reads the tune. Each function adds such parts to a Song with an instrument for each, renders it
 * and passes the result through finish. The chord list and the melody have to fill the bar count
 * given to Song, so a change of length means changing all of them together.
 */
#include "MusicTracks.h"

#include "Song.h"

#include <sstream>

namespace audio::music {

namespace {

using Kind = Instrument::Kind;

// A bar's harmony: one chord, or two ("Dm G") sharing the bar.
struct BarChord {
    std::string name;
    // Counted in beats from the start of the song, not of the bar, so the pattern makers can add
    // their own offsets directly.
    float beat;
    float beats;
};

std::vector<BarChord> harmony(const Song& song, const std::vector<std::string>& bars) {
    std::vector<BarChord> chords;
    for (size_t bar = 0; bar < bars.size(); ++bar) {
        std::istringstream in(bars[bar]);
        std::vector<std::string> names;
        std::string n;
        while (in >> n) names.push_back(n);
        const float barBeats = static_cast<float>(song.beatsPerBar());
        // Chords in one bar share it equally. In a song with 4 beats to the bar, "Dm G" at index 6
        // gives Dm at beat 24 and G at beat 26, 2 beats each. A blank text adds no chord, which
        // leaves that bar silent in the parts made from the list.
        const float each = barBeats / names.size();
        for (size_t k = 0; k < names.size(); ++k)
            chords.push_back(BarChord{names[k], bar * barBeats + k * each, each});
    }
    return chords;
}

// Root on the first beat of each chord, fifth (below) half way: the bounce of a march.
std::vector<NoteEvent> oomPahBass(const std::vector<BarChord>& chords, int octave) {
    std::vector<NoteEvent> notes;
    for (const BarChord& c : chords) {
        const auto tones = chordNotes(c.name, octave);
        // A 4-beat chord puts the root at beat 0 and the fifth at beat 2, each held for 1.6 beats
        // so the notes stay detached. In a split bar the same figure runs twice as fast.
        const float half = c.beats / 2.0f;
        notes.push_back({c.beat, half * 0.8f, static_cast<float>(tones[0]), 1.0f});
        // Reading tones[2] needs a chord of at least three tones. Taking off 12 semitones drops
        // the fifth below the root: 7 above becomes 5 below.
        notes.push_back({c.beat + half, half * 0.8f, static_cast<float>(tones[2] - 12), 0.8f});
    }
    return notes;
}

// Gallop of the western: long-short-short on the root and fifth.
std::vector<NoteEvent> gallopBass(const std::vector<BarChord>& chords, int octave) {
    std::vector<NoteEvent> notes;
    for (const BarChord& c : chords) {
        const auto tones = chordNotes(c.name, octave);
        // One figure fills 2 beats, so a 4-beat chord gets two. The small margin keeps a rounding
        // error from starting another figure right at the chord's end. Spans should be multiples
        // of 2 beats, or the last figure runs on into the next chord.
        for (float b = 0; b < c.beats - 1e-3f; b += 2.0f) {
            const float root = static_cast<float>(tones[0]);
            const float fifth = static_cast<float>(tones[2] - 12);
            notes.push_back({c.beat + b, 0.9f, root, 1.0f});
            notes.push_back({c.beat + b + 1.0f, 0.4f, fifth, 0.7f});
            notes.push_back({c.beat + b + 1.5f, 0.4f, fifth, 0.6f});
        }
    }
    return notes;
}

// Broken chord in steps of `step` beats, up and down through the chord tones.
std::vector<NoteEvent> arpeggio(const std::vector<BarChord>& chords, int octave, float step, float velocity) {
    std::vector<NoteEvent> notes;
    for (const BarChord& c : chords) {
        auto tones = chordNotes(c.name, octave);
        // The order climbs through the tones to the root an octave up and comes back down, leaving
        // out the low root because the next round begins with it. A triad gives root, third,
        // fifth, octave, fifth, third: six steps before it repeats. A chord of four tones gives
        // eight.
        std::vector<int> order = tones;
        order.push_back(tones[0] + 12);
        for (int k = static_cast<int>(tones.size()) - 1; k > 0; --k) order.push_back(tones[k]);
        // The count restarts with each chord, so a change of harmony is heard on its root and at
        // full velocity. Notes last one and a half steps and overlap the next, and the odd ones
        // are played at 80 percent.
        int i = 0;
        for (float b = 0; b < c.beats - 1e-3f; b += step, ++i)
            notes.push_back({c.beat + b, step * 1.5f, static_cast<float>(order[i % order.size()]),
                             velocity * (i % 2 == 0 ? 1.0f : 0.8f)});
    }
    return notes;
}

// The chord's tones struck together at the given beats of each chord span.
std::vector<NoteEvent> chordHits(const std::vector<BarChord>& chords, int octave, const std::vector<float>& beats,
                                 float length, float velocity) {
    std::vector<NoteEvent> notes;
    for (const BarChord& c : chords)
        for (const float b : beats) {
            // Beats beyond a short chord are dropped so they cannot sound over the next one. With
            // the beats 0, 1.5, 2 and 3, a chord of 2 beats keeps only 0 and 1.5.
            if (b >= c.beats - 1e-3f) continue;
            for (const int t : chordNotes(c.name, octave))
                notes.push_back({c.beat + b, length, static_cast<float>(t), velocity});
        }
    return notes;
}

// The root of each chord; length 0 holds it for the chord's span.
std::vector<NoteEvent> rootNotes(const std::vector<BarChord>& chords, int octave, float length) {
    std::vector<NoteEvent> notes;
    // The automatic length is 90 percent of the span, 3.6 beats for a 4-beat chord, which leaves a
    // small gap before the next root.
    for (const BarChord& c : chords)
        notes.push_back({c.beat, length > 0.0f ? length : c.beats * 0.9f,
                         static_cast<float>(chordNotes(c.name, octave)[0]), 1.0f});
    return notes;
}

// Chords held for their whole span (pads).
std::vector<NoteEvent> heldChords(const std::vector<BarChord>& chords, int octave, float velocity) {
    std::vector<NoteEvent> notes;
    // The notes are let go at 95 percent of the span; the long release of the pad carries the
    // sound over the chord change.
    for (const BarChord& c : chords)
        for (const int t : chordNotes(c.name, octave))
            notes.push_back({c.beat, c.beats * 0.95f, static_cast<float>(t), velocity});
    return notes;
}

Track finish(Track t) {
    // Levelling comes first so that the soft clip meets the same peak in each loop. In the other
    // order the amount of clipping would depend on how many parts were added and how loud they
    // are.
    t.normalize(0.85f);
    t.softClip();
    return t;
}

}  // namespace

Track menu() {
    Song song(120.0f, 16, 4);
    const auto chords = harmony(song, {"C", "Am", "F", "G", "C", "Am", "Dm G", "C",
                                       "F", "G", "Em", "Am", "F", "G", "C", "G7"});
    // Lengths count half beats, the 0.5 given to parseMelody, so a bar of 4 beats adds up to 8:
    // the first has four notes of 1 and two of 2. The bars only add up if a note without a number
    // keeps the length before it, as in "A5:2 E5 C5 E5".
    const std::string melody =
        "E5 G5 C6 G5 E5:2 D5:2  C5:1 E5 A5 E5 C5:2 B4:2  A4:1 C5 F5 A5 G5:2 F5:2  G5:3 F5:1 E5:2 D5:2 "
        "E5:1 G5 C6 D6 E6:2 C6:2  A5:2 E5 C5 E5  F5:1 E5 D5 F5 G5:2 B5:2  C6:4 G5:1 E5 C5 r "
        "A5:3 G5:1 F5:2 A5:2  G5:3 F5:1 D5:2 B4:2  E5:3 F5:1 G5:2 B5:2  A5:4 C6:2 A5:2 "
        "F5:1 G5 A5 C6 A5:2 F5:2  G5:1 A5 B5 D6 B5:2 G5:2  C6:2 G5:2 E5:2 G5:2  F5:2 D5:2 B4:2 G4:2";
    song.addPart(Instrument(Kind::SquareLead), Song::parseMelody(melody, 0.5f), 0.6f, 0.3f);
    // The flute doubles the lead note for note, which softens the square wave.
    song.addPart(Instrument(Kind::Flute), Song::parseMelody(melody, 0.5f), 0.4f, 0.4f);
    song.addPart(Instrument(Kind::Marimba), arpeggio(chords, 4, 0.5f, 0.7f), 0.4f, 0.3f);
    song.addPart(Instrument(Kind::Bass), oomPahBass(chords, 2), 0.45f);
    // Sixteen steps of 0.25 beat make one bar. The kick falls on steps 0 and 8, the first and
    // third beats, and the snare below on the second and fourth. These drums ignore the frequency,
    // so their note number can be 0.
    song.addPart(Instrument(Kind::Kick), song.pattern("x.......x.......", 0.25f, 0), 0.3f);
    song.addPart(Instrument(Kind::Snare), song.pattern("....x.......x...", 0.25f, 0), 0.35f, 0.2f);
    song.addPart(Instrument(Kind::Hat), song.pattern("x.o.x.o.x.o.x.oo", 0.25f, 0), 0.3f);
    return finish(song.render());
}

Track prologue() {
    Song song(96.0f, 12, 4);
    const auto chords = harmony(song, {"D", "A", "Bm", "F#m", "G", "D", "Em", "A", "D", "Bm", "G A", "D"});
    const std::string melody =
        "F#5:2 A5:2 D6:3 C#6:1  C#6:2 E5:2 A5:4  B5:2 D6:2 F#6:3 E6:1  C#6:4 A5:4 "
        "B5:2 G5:2 D6:3 C#6:1  A5:4 F#5:4  G5:2 B5:2 E6:3 D6:1  C#6:4 E6:2 A5:2 "
        "D6:2 F#6:2 E6:2 D6:2  B5:3 C#6:1 D6:4  B5:2 D6:2 C#6:2 E6:2  D6:6 r:2";
    song.addPart(Instrument(Kind::MusicBox), Song::parseMelody(melody, 0.5f), 0.7f, 0.5f);
    // With a step of a whole beat a 4-beat chord gets only root, third, fifth and octave, so the
    // figure rises and never turns back. In the bar "G A" each chord gets just its root and third.
    song.addPart(Instrument(Kind::MusicBox), arpeggio(chords, 4, 1.0f, 0.5f), 0.35f, 0.5f);
    song.addPart(Instrument(Kind::Pad), heldChords(chords, 3, 0.6f), 0.35f, 0.6f);
    std::vector<NoteEvent> roots = rootNotes(chords, 2, 0.0f);
    // rootNotes strikes at full velocity and takes no argument for it, so the roots are softened
    // here before they are handed over.
    for (auto& n : roots) n.velocity = 0.7f;
    song.addPart(Instrument(Kind::Bass), roots, 0.35f, 0.2f);
    return finish(song.render());
}

Track forest() {
    Song song(132.0f, 16, 4);
    const auto chords = harmony(song, {"G", "C", "D", "G", "Em", "C", "A7", "D",
                                       "G", "B7", "Em", "C", "G", "D7", "G", "D"});
    const std::string melody =
        "D5:1 G5 G5 A5 B5:2 G5:2  E5:1 G5 C6 B5 A5:2 G5:2  F#5:1 A5 D6 C6 B5:2 A5:2  G5:4 D5:2 r:2 "
        "E5:1 F#5 G5 B5 E6:2 D6:2  C6:1 B5 A5 G5 E5:2 G5:2  A5:1 C#6 E6 C#6 A5:2 G5:2  F#5:4 A5:2 r:2 "
        "B5:1 A5 G5 A5 B5:2 D6:2  B5:1 A5 F#5 A5 D#5:2 F#5:2  E5:2 G5:2 B5:2 E6:2  E6:1 D6 C6 B5 A5:2 G5:2 "
        "G5:1 B5 D6 B5 G5:2 B5:2  A5:1 F#5 D5 F#5 A5:2 C6:2  B5:2 A5:1 G5 A5:2 B5:2  A5:3 G5:1 F#5:2 D5:2";
    song.addPart(Instrument(Kind::Flute), Song::parseMelody(melody, 0.5f), 0.7f, 0.35f);
    song.addPart(Instrument(Kind::Guitar), arpeggio(chords, 4, 0.5f, 0.8f), 0.5f, 0.25f);
    song.addPart(Instrument(Kind::PizzBass), oomPahBass(chords, 2), 0.8f);
    // The strokes fall on steps 0, 3 and 6 of each half bar, a 3+3+2 grouping that pulls against
    // the even beat. The woodblock does use its note number, so this one sounds higher than the
    // next, which marks the second and fourth beats.
    song.addPart(Instrument(Kind::Woodblock), song.pattern("x..x..x.x..x..x.", 0.25f, 79), 0.25f);
    song.addPart(Instrument(Kind::Woodblock), song.pattern("....x.......x...", 0.25f, 74), 0.3f);
    song.addPart(Instrument(Kind::Shaker), song.pattern("oxoxoxoxoxoxoxox", 0.25f, 0), 0.35f);
    song.addPart(Instrument(Kind::Kick), song.pattern("x.......x.......", 0.25f, 0), 0.3f);
    return finish(song.render());
}

Track cactus() {
    Song song(96.0f, 12, 4);
    const auto chords = harmony(song, {"Am", "G", "F", "E", "Am", "G", "F", "E", "Dm", "Am", "E", "E7"});
    const std::string melody =
        "E5:3 A5:1 C6:2 B5:1 A5  B5:3 G5:1 D5:4  C6:3 A5:1 F5:2 A5:1 C6  B5:6 G#5:2 "
        "A5:2 C6:2 E6:3 D6:1  D6:2 B5:2 G5:4  A5:1 G5 F5 E5 F5:2 A5:2  E5:8 "
        "D5:2 F5:2 A5:3 G5:1  E5:2 A5:2 C6:4  B5:3 A5:1 G#5:2 B5:2  E6:4 D6:2 B5:2";
    song.addPart(Instrument(Kind::Whistle), Song::parseMelody(melody, 0.5f), 0.65f, 0.5f);
    song.addPart(Instrument(Kind::Twang), chordHits(chords, 3, {0.0f, 1.5f, 2.0f, 3.0f}, 0.4f, 0.6f), 0.3f, 0.3f);
    song.addPart(Instrument(Kind::Guitar), arpeggio(chords, 3, 1.0f, 0.5f), 0.25f, 0.3f);
    song.addPart(Instrument(Kind::Bass), gallopBass(chords, 2), 0.45f);
    // The two clop parts interlock: this one takes steps 0 and 3 of each beat and the lower one
    // step 2. Only step 1 stays empty, which makes the gallop, so the patterns should be changed
    // as a pair.
    song.addPart(Instrument(Kind::Clop), song.pattern("x..ox..ox..ox..o", 0.25f, 67), 0.3f);
    song.addPart(Instrument(Kind::Clop), song.pattern("..x...x...x...x.", 0.25f, 60), 0.2f);
    song.addPart(Instrument(Kind::Castanet), song.pattern("........x.....x.", 0.25f, 0), 0.25f, 0.3f);
    song.addPart(Instrument(Kind::Shaker), song.pattern("xoxoxoxoxoxoxoxo", 0.25f, 0), 0.3f);
    song.addPart(Instrument(Kind::Kick), song.pattern("x.......x.......", 0.25f, 0), 0.3f);
    return finish(song.render());
}

Track snowman() {
    Song song(156.0f, 24, 3);
    // Three beats to the bar here, so a bar of the melody adds up to 6 half beats, and a drum
    // pattern of half-beat steps needs six characters.
    const auto chords = harmony(song, {"F", "F", "C", "C", "Gm", "C7", "F", "F", "Bb", "Bb", "F", "F",
                                       "G7", "G7", "C", "C7", "F", "Dm", "Gm", "C7", "F", "Bb", "C7", "F"});
    const std::string melody =
        "C5:2 F5:2 A5:2  C6:4 A5:2  G5:2 E5:2 C5:2  G5:4 r:2  D5:2 G5:2 Bb5:2  E5:2 G5:2 Bb5:2  A5:2 C6:2 A5:2  F5:4 r:2 "
        "D5:2 F5:2 Bb5:2  D6:4 C6:2  A5:2 F5:2 C5:2  A5:4 r:2  B5:2 D6:2 B5:2  G5:2 F5:2 D5:2  E5:2 G5:2 C6:2  Bb5:4 G5:2 "
        "A5:2 C6:2 F6:2  F6:2 E6:1 D6 C6:2  Bb5:2 A5:1 G5 D6:2  C6:2 Bb5:1 A5 G5:2  A5:2 F5:2 A5:2  D6:2 C6:2 Bb5:2  "
        "G5:2 A5:2 Bb5:2  F5:4 C5:2";
    song.addPart(Instrument(Kind::Celesta), Song::parseMelody(melody, 0.5f), 0.6f, 0.5f);
    song.addPart(Instrument(Kind::Flute), Song::parseMelody(melody, 0.5f), 0.25f, 0.5f);
    // The fixed length of 0.9 keeps the bass to the first beat of the bar. The marimba answers at
    // offsets 1 and 2, the second and third beats, and together they make the waltz.
    song.addPart(Instrument(Kind::PizzBass), rootNotes(chords, 2, 0.9f), 0.9f);
    song.addPart(Instrument(Kind::Marimba), chordHits(chords, 4, {1.0f, 2.0f}, 0.5f, 0.5f), 0.35f, 0.4f);
    song.addPart(Instrument(Kind::Pad), heldChords(chords, 3, 0.4f), 0.25f, 0.6f);
    song.addPart(Instrument(Kind::SleighBell), song.pattern("x.o.o.", 0.5f, 0), 0.35f, 0.3f);
    return finish(song.render());
}

}  // namespace audio::music
