#pragma once
// A small room: four parallel feedback combs and two all-passes (the classic Schroeder form).
#include "Track.h"

namespace audio {

class Reverb {
public:
    // roomSize 0..1 sets the comb feedback, damping 0..1 the loss of highs.
    Reverb(float roomSize, float damping);

    // Returns the wet signal of the whole track; `wrap` feeds the tail back into the start (loops).
    Track process(const Track& dry, bool wrap) const;

private:
    float feedback_;
    float damping_;
};

}  // namespace audio
