/*
 * Pulls atlas data out of property list text with regular expressions instead of an XML parser.
 * The whole file is read into one string, each matching frame entry becomes a record, and the
 * texture name and atlas size are then searched for separately. A result needs a texture name and
 * at least one frame.
 */
#include "AtlasFrames.h"

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

namespace tools {

std::optional<AtlasFrames> AtlasFrames::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "contact: cannot read %s\n", path.c_str());
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();

    // Keys must appear in exactly this order, and an entry whose rotated value is not false is
    // skipped without a message. A frame string {{2,4},{30,40}} yields x 2, y 4, width 30, height
    // 40.
    static const std::regex frameEntry(
        R"(<key>([^<]+)</key><dict>\s*<key>frame</key><string>\{\{(-?\d+),(-?\d+)\},\{(\d+),(\d+)\}\}</string>\s*)"
        R"(<key>offset</key><string>\{([-0-9.]+),([-0-9.]+)\}</string>\s*<key>rotated</key><false/>\s*)"
        R"(<key>sourceSize</key><string>\{(\d+),(\d+)\}</string>)");
    static const std::regex texture(R"(<key>textureFileName</key><string>([^<]+)</string>)");
    static const std::regex size(R"(<key>size</key><string>\{(\d+),(\d+)\}</string>)");

    AtlasFrames atlas;
    for (std::sregex_iterator it(text.begin(), text.end(), frameEntry), end; it != end; ++it) {
        const std::smatch& m = *it;
        AtlasFrame f;
        f.name = m[1];
        f.x = std::stoi(m[2]);
        f.y = std::stoi(m[3]);
        f.width = std::stoi(m[4]);
        f.height = std::stoi(m[5]);
        f.offsetX = std::stod(m[6]);
        f.offsetY = std::stod(m[7]);
        f.sourceWidth = std::stoi(m[8]);
        f.sourceHeight = std::stoi(m[9]);
        atlas.frames.push_back(f);
    }
    std::smatch m;
    if (std::regex_search(text, m, texture)) atlas.textureFileName = m[1];
    // Optional: without a match the atlas size stays 0 by 0 and loading still succeeds.
    if (std::regex_search(text, m, size)) {
        atlas.width = std::stoi(m[1]);
        atlas.height = std::stoi(m[2]);
    }
    if (atlas.textureFileName.empty() || atlas.frames.empty()) {
        std::fprintf(stderr, "contact: %s has no frames\n", path.c_str());
        return std::nullopt;
    }
    return atlas;
}

}  // namespace tools
