#pragma once
// Encodes a track as an Ogg Vorbis file (libvorbisenc, quality-based VBR).
#include "Track.h"

#include <string>

namespace audio {

class OggVorbisWriter {
public:
    // quality -0.1..1 (0.3 is about 50 kbit/s for mono at 22 kHz).
    explicit OggVorbisWriter(float quality) : quality_(quality) {}

    bool write(const Track& track, const std::string& path) const;

private:
    float quality_;
};

}  // namespace audio
