#pragma once
// The voices the music is played on. Each renders one note, tail included.
#include "Track.h"

#include <cstdint>

namespace audio {

class Instrument {
public:
    enum class Kind {
        MusicBox, Marimba, Celesta, Guitar, Twang, Flute, Whistle, SquareLead, Bass, PizzBass, Pad, Brass,
        Kick, Snare, Hat, Shaker, Woodblock, Clop, SleighBell, Castanet, Tambourine
    };

    explicit Instrument(Kind kind) : kind_(kind) {}

    // gate: seconds the note is held; velocity 0..1; seed varies the noise of each note.
    Track play(float frequency, float gate, float velocity, uint32_t seed) const;

private:
    Kind kind_;
};

}  // namespace audio
