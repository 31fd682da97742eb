#pragma once
// Packs frame pictures into one atlas picture: transparent borders trimmed, frames never
// rotated, shelves filled in a fixed order so the same frames always give the same bytes.
#include "common/PngImage.h"

#include <string>
#include <vector>

namespace tools {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class AtlasPacker {
public:
    AtlasPacker(int padding, bool trim) : padding_(padding), trim_(trim) {}

    void add(const std::string& name, PngImage picture);
    // Chooses every frame's place and the atlas size; false when the frames cannot fit in the
    // largest atlas allowed.
    bool pack();
    PngImage compose() const;
    // The property list the engine reads; frame rectangles top-left based, offsets +y up.
    std::string plist(const std::string& textureFileName) const;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    struct Frame {
        std::string name;
        PngImage picture;
        PixelRect trimmed;  // inside the picture
        int x = 0;          // place in the atlas
        int y = 0;
    };

    PixelRect trimRect(const PngImage& picture) const;
    // Shelf layout at one atlas width; the height it needs, or -1 if a frame is wider.
    int layout(int atlasWidth, std::vector<Frame>& frames) const;

    int padding_;
    bool trim_;
    std::vector<Frame> frames_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace tools
