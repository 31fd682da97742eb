#pragma once
// Second-order filter (the usual audio cookbook forms); coefficients may be changed every
// sample for sweeps.
namespace audio {

class Biquad {
public:
    enum class Kind { Lowpass, Highpass, Bandpass, Peak };

    explicit Biquad(Kind kind) : kind_(kind) {}

    // frequency in Hz, q the resonance; gainDb only for Peak.
    void set(float frequency, float q, float gainDb = 0.0f);
    float process(float x);

private:
    Kind kind_;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace audio
