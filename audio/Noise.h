#pragma once
// Deterministic white noise (xorshift): the same seed gives the same sound on every build.
#include <cstdint>

namespace audio {

class Noise {
public:
    explicit Noise(uint32_t seed = 0x1234567u) : state_(seed ? seed : 1u) {}

    // Uniform in -1..1.
    float next();
    // Uniform in 0..1.
    float unit();

private:
    uint32_t state_;
};

}  // namespace audio
