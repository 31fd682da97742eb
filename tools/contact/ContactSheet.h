#pragma once
// Lays out every picture and atlas frame in a grid with its name and size, as one SVG that
// rsvg-convert turns into the contact sheet. Pictures are referenced, not copied.
#include "AtlasFrames.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tools {

class ContactSheet {
public:
    // Picture references are written relative to the folder the SVG is written to.
    explicit ContactSheet(std::filesystem::path sheetFolder) : sheetFolder_(std::move(sheetFolder)) {}

    void addHeading(const std::string& text);
    void addPicture(const std::string& label, const std::filesystem::path& file, int width, int height);
    void addFrame(const std::filesystem::path& atlasPicture, const AtlasFrames& atlas, const AtlasFrame& frame);

    std::string svg() const;

private:
    struct Cell {
        bool heading = false;
        std::string label;
        std::string body;  // SVG drawn inside the picture box, before scaling
        int width = 0;     // picture size
        int height = 0;
    };

    std::string href(const std::filesystem::path& file) const;

    std::filesystem::path sheetFolder_;
    std::vector<Cell> cells_;
};

}  // namespace tools
