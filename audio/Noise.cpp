/*
 * Steps a 32-bit xorshift state, which must stay nonzero or it would yield zeros forever.
 */
#include "Noise.h"

namespace audio {

float Noise::unit() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

float Noise::next() { return 2.0f * unit() - 1.0f; }

}  // namespace audio
