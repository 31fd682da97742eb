#pragma once
// Attack-decay-sustain-release amplitude curve of a note held for `gate` seconds.
namespace audio {

class Envelope {
public:
    // attack: linear rise; decay: exponential fall to sustain (time constant); release:
    // exponential fall after the gate (time constant).
    Envelope(float attack, float decay, float sustain, float release)
        : attack_(attack), decay_(decay), sustain_(sustain), release_(release) {}

    // A percussive curve: quick attack, then a fall with the given time constant.
    static Envelope percussive(float attack, float decay) { return Envelope(attack, decay, 0.0f, decay); }

    float at(float t, float gate) const;
    // Seconds after the gate until the note is practically silent.
    float tail() const { return 5.0f * release_; }

private:
    float held(float t) const;

    float attack_;
    float decay_;
    float sustain_;
    float release_;
};

}  // namespace audio
