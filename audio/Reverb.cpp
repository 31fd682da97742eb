/*
 * Feeds the dry signal to four combs in parallel, sums them and passes the sum through two
 * all-passes in series. All filter state is local to process, so each call starts from silence.
 * The result has the dry track's length, and without wrap the tail past the end is dropped.
 */
#include "Reverb.h"

#include <array>
#include <vector>

namespace audio {

namespace {

class Comb {
public:
    Comb(size_t length, float feedback, float damping) : buffer_(length, 0.0f), feedback_(feedback), damping_(damping) {}
    float process(float x) {
        const float y = buffer_[pos_];
        // One-pole lowpass inside the loop: higher damping keeps more of the old value, so highs
        // fade faster on each turn.
        store_ = y * (1.0f - damping_) + store_ * damping_;
        buffer_[pos_] = x + store_ * feedback_;
        pos_ = (pos_ + 1) % buffer_.size();
        return y;
    }

private:
    std::vector<float> buffer_;
    float feedback_;
    float damping_;
    float store_ = 0.0f;
    size_t pos_ = 0;
};

class AllPass {
public:
    explicit AllPass(size_t length) : buffer_(length, 0.0f) {}
    float process(float x) {
        const float b = buffer_[pos_];
        const float y = b - x;
        buffer_[pos_] = x + b * 0.5f;
        pos_ = (pos_ + 1) % buffer_.size();
        return y;
    }

private:
    std::vector<float> buffer_;
    size_t pos_ = 0;
};

}  // namespace

// A roomSize of 0.55 gives 0.854; even 1 gives 0.98, below 1, so the combs still decay.
Reverb::Reverb(float roomSize, float damping) : feedback_(0.7f + 0.28f * roomSize), damping_(damping) {}

Track Reverb::process(const Track& dry, bool wrap) const {
    // Delay lengths (samples at 22050 Hz) chosen mutually prime so the echoes do not line up.
    constexpr std::array<size_t, 4> combLengths{773, 857, 929, 1013};
    std::array<Comb, 4> combs{Comb(combLengths[0], feedback_, damping_), Comb(combLengths[1], feedback_, damping_),
                              Comb(combLengths[2], feedback_, damping_), Comb(combLengths[3], feedback_, damping_)};
    AllPass ap1(277), ap2(113);
    const size_t n = dry.size();
    // A wrapped loop runs twice so the second pass starts with the first pass's tail.
    const size_t passes = wrap ? 2 : 1;
    Track wet(dry.seconds());
    for (size_t pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            const float x = dry[i] * 0.25f;
            float y = 0.0f;
            for (Comb& c : combs) y += c.process(x);
            y = ap2.process(ap1.process(y));
            // The first of two passes only fills the delay lines; its output is discarded.
            if (pass + 1 == passes) wet[i] = y;
        }
    }
    return wet;
}

}  // namespace audio
