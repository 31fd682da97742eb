/*
 * Turns text into timed notes and mixes the parts into one loop. Melodies and step patterns become
 * NoteEvents counted in beats, and render converts these to seconds and plays each through its
 * part's instrument. The parts share a single reverb send, processed once after all notes are in.
 */
#include "Song.h"

#include "Reverb.h"

#include <cctype>
#include <cstdio>
#include <sstream>

namespace audio {

namespace {

int pitchClass(char letter) {
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
    }
    return -1;
}

// "F#4" -> 66; -1 when the text is not a note.
int parseNote(const std::string& text) {
    if (text.empty()) return -1;
    int pc = pitchClass(text[0]);
    if (pc < 0) return -1;
    size_t i = 1;
    while (i < text.size() && (text[i] == '#' || text[i] == 'b')) {
        pc += text[i] == '#' ? 1 : -1;
        ++i;
    }
    // Requiring a digit here rejects a missing or negative octave before std::stoi sees it.
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
    const int octave = std::stoi(text.substr(i));
    // Accidentals may leave 0..11 and still come out right: "Cb4" has pc -1 and gives 59, the same
    // as "B3".
    return 12 * (octave + 1) + pc;
}

}  // namespace

void Song::addPart(Instrument instrument, std::vector<NoteEvent> notes, float gain, float reverb) {
    parts_.push_back(Part{instrument, std::move(notes), gain, reverb});
}

Track Song::render() const {
    Track dry(seconds());
    Track send(seconds());
    uint32_t seed = 1;
    for (const Part& part : parts_) {
        for (const NoteEvent& n : part.notes) {
            // The seed advances on every note, so repeated hits do not all get the same one.
            const Track note = part.instrument.play(midiToHz(n.midi), n.beats * beatSeconds(), n.velocity, seed++);
            const float at = n.beat * beatSeconds();
            dry.mixWrapped(note, at, part.gain);
            if (part.reverb > 0.0f) send.mixWrapped(note, at, part.gain * part.reverb);
        }
    }
    // Wrapping matches mixWrapped above: the room's tail carries over the loop point too.
    const Track wet = Reverb(0.55f, 0.4f).process(send, true);
    dry.mix(wet, 0.0f, 0.6f);
    return dry;
}

std::vector<NoteEvent> Song::parseMelody(const std::string& text, float unitBeats, float startBeat) {
    std::vector<NoteEvent> notes;
    std::istringstream in(text);
    std::string token;
    float beat = startBeat;
    float length = 1.0f;
    while (in >> token) {
        float velocity = 0.85f;
        // The accent must come off first, or it would stay in the length or the note name.
        if (token.back() == '!') {
            velocity = 1.0f;
            token.pop_back();
        }
        const size_t colon = token.find(':');
        if (colon != std::string::npos) length = std::stof(token.substr(colon + 1));
        const std::string name = token.substr(0, colon);
        if (name != "r") {
            const int midi = parseNote(name);
            if (midi < 0) {
                std::fprintf(stderr, "sound: bad note '%s' in melody\n", name.c_str());
            } else {
                // Sounds for 92% of its slot, leaving a small gap before the next note. With
                // unitBeats 0.5, "C5:2" lasts 0.92 beats and the next token starts 1 beat later.
                notes.push_back(NoteEvent{beat, length * unitBeats * 0.92f, static_cast<float>(midi), velocity});
            }
        }
        // Rests and bad notes advance time as well, so what follows stays in place.
        beat += length * unitBeats;
    }
    return notes;
}

std::vector<NoteEvent> Song::pattern(const std::string& steps, float unitBeats, float midi, int fromBar,
                                     int toBar) const {
    std::vector<NoteEvent> notes;
    // toBar is exclusive, and a negative value means the end of the song: bars 1 to 2 in 4/4 cover
    // beats 4 up to 8.
    const int lastBar = toBar < 0 ? bars_ : toBar;
    const float start = static_cast<float>(fromBar * beatsPerBar_);
    const float end = static_cast<float>(lastBar * beatsPerBar_);
    for (float beat = start; beat < end - 1e-4f;) {
        for (const char c : steps) {
            // Cuts the pattern off mid-way at the last bar; the tolerance stops rounding in the
            // summed beat from adding a hit at the end.
            if (beat >= end - 1e-4f) break;
            if (c == 'x' || c == 'o') notes.push_back(NoteEvent{beat, unitBeats, midi, c == 'x' ? 1.0f : 0.55f});
            beat += unitBeats;
        }
    }
    return notes;
}

std::vector<int> chordNotes(const std::string& name, int octave) {
    if (name.empty()) return {};
    int root = pitchClass(name[0]);
    size_t i = 1;
    if (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
        root += name[i] == '#' ? 1 : -1;
        ++i;
    }
    const std::string quality = name.substr(i);
    // A suffix not listed below keeps this major triad.
    std::vector<int> intervals{0, 4, 7};
    if (quality == "m") intervals = {0, 3, 7};
    else if (quality == "7") intervals = {0, 4, 7, 10};
    else if (quality == "m7") intervals = {0, 3, 7, 10};
    else if (quality == "maj7") intervals = {0, 4, 7, 11};
    else if (quality == "dim") intervals = {0, 3, 6};
    std::vector<int> notes;
    // "Am" in octave 4 has root 9 and yields 69, 72, 76.
    for (const int iv : intervals) notes.push_back(12 * (octave + 1) + root + iv);
    return notes;
}

}  // namespace audio
