#pragma once
// A loop of music: parts (an instrument, its notes, a level) rendered over an exact number of
// bars; notes ringing past the end come in again at the start so the loop has no seam.
#include "Instrument.h"
#include "Track.h"

#include <string>
#include <vector>

namespace audio {

struct NoteEvent {
    float beat = 0.0f;    // start, in beats from the loop's start
    float beats = 1.0f;   // length
    float midi = 60.0f;   // pitch (MIDI note number); ignored by drums
    float velocity = 1.0f;
};

class Song {
public:
    Song(float bpm, int bars, int beatsPerBar) : bpm_(bpm), bars_(bars), beatsPerBar_(beatsPerBar) {}

    float beatSeconds() const { return 60.0f / bpm_; }
    int bars() const { return bars_; }
    int beatsPerBar() const { return beatsPerBar_; }
    float seconds() const { return bars_ * beatsPerBar_ * beatSeconds(); }

    // reverb: how much of the part goes to the shared room (0..1).
    void addPart(Instrument instrument, std::vector<NoteEvent> notes, float gain, float reverb = 0.0f);
    Track render() const;

    // Notes from text: tokens "C5", "F#4:2", "Bb3:3", "r:2" (rest); the number after ':' is the
    // length in units, kept for the following tokens until changed. A trailing '!' accents.
    static std::vector<NoteEvent> parseMelody(const std::string& text, float unitBeats, float startBeat = 0.0f);
    // One hit per 'x' (full) or 'o' (soft) in a step pattern such as "x...o...x...o...", each
    // step `unitBeats` long, repeated to fill `bars` bars; pitch is fixed.
    std::vector<NoteEvent> pattern(const std::string& steps, float unitBeats, float midi, int fromBar = 0,
                                   int toBar = -1) const;

private:
    struct Part {
        Instrument instrument;
        std::vector<NoteEvent> notes;
        float gain;
        float reverb;
    };

    float bpm_;
    int bars_;
    int beatsPerBar_;
    std::vector<Part> parts_;
};

// Pitches of a chord by name ("C", "Am", "G7", "F#m", "Bb", "Cmaj7", "Bdim"), root in the
// given octave (C4 = 60).
std::vector<int> chordNotes(const std::string& name, int octave);

}  // namespace audio
