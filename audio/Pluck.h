#pragma once
// Plucked string (Karplus-Strong): a burst of noise circulating in a delay line the length of
// one period, softened a little on every turn.
#include "Track.h"

#include <cstdint>

namespace audio {

class Pluck {
public:
    // brightness 0..1: how slowly the highs die; decay: seconds to fall by about 60 dB.
    Pluck(float brightness, float decay, uint32_t seed) : brightness_(brightness), decay_(decay), seed_(seed) {}

    Track render(float frequency, float seconds) const;

private:
    float brightness_;
    float decay_;
    uint32_t seed_;
};

}  // namespace audio
