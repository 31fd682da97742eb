#pragma once
// Encodes a track as an MP3 file (LAME, constant bit rate, no tags).
#include "Track.h"

#include <string>

namespace audio {

class Mp3Writer {
public:
    explicit Mp3Writer(int kbps) : kbps_(kbps) {}

    bool write(const Track& track, const std::string& path) const;

private:
    int kbps_;
};

}  // namespace audio
