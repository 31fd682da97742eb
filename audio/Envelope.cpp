/*
 * Computes the level from time alone and keeps no running state; the release falls from the level
 * reached at the gate, even in mid-attack.
 */
#include "Envelope.h"

#include <cmath>

namespace audio {

float Envelope::held(float t) const {
    if (t < 0.0f) return 0.0f;
    if (t < attack_) return t / attack_;
    if (decay_ <= 0.0f) return sustain_;
    return sustain_ + (1.0f - sustain_) * std::exp(-(t - attack_) / decay_);
}

float Envelope::at(float t, float gate) const {
    if (t < gate) return held(t);
    const float level = held(gate);
    if (release_ <= 0.0f) return 0.0f;
    return level * std::exp(-(t - gate) / release_);
}

}  // namespace audio
