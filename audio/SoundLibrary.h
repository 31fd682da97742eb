#pragma once
// Every sound the game names, by its file name without folder and extension ("hit", "leaf").
#include "Track.h"

#include <optional>
#include <string>
#include <vector>

namespace audio {

class SoundLibrary {
public:
    static std::optional<Track> render(const std::string& name);
    static std::vector<std::string> names();
};

}  // namespace audio
