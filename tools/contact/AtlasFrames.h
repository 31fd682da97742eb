#pragma once
// Reads the frame list of an atlas property list as tb_atlas writes it.
#include <optional>
#include <string>
#include <vector>

namespace tools {

struct AtlasFrame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;  // trimmed rectangle in the atlas picture
    double offsetX = 0, offsetY = 0;          // +y up
    int sourceWidth = 0, sourceHeight = 0;
};

struct AtlasFrames {
    std::string textureFileName;
    int width = 0;
    int height = 0;
    std::vector<AtlasFrame> frames;

    static std::optional<AtlasFrames> load(const std::string& path);
};

}  // namespace tools
