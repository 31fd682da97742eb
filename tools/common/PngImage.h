#pragma once
// An 8-bit RGBA picture read from and written to PNG with libpng. Straight (not premultiplied)
// alpha, rows from the top.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tools {

class PngImage {
public:
    PngImage() = default;
    PngImage(int width, int height);

    // Any PNG colour type is expanded to RGBA; nullopt (with a message on stderr) on failure.
    static std::optional<PngImage> load(const std::string& path);
    // Width and height only, read from the header.
    static std::optional<std::pair<int, int>> readSize(const std::string& path);
    // Deterministic output: no time or text chunks, fixed compression settings.
    bool save(const std::string& path) const;

    int width() const { return width_; }
    int height() const { return height_; }
    uint8_t alphaAt(int x, int y) const { return pixels_[index(x, y) + 3]; }
    const uint8_t* pixel(int x, int y) const { return &pixels_[index(x, y)]; }
    uint8_t* pixel(int x, int y) { return &pixels_[index(x, y)]; }

    // Copies the rectangle (sx, sy, w, h) of src to (dx, dy) here; the caller keeps it in bounds.
    void blit(const PngImage& src, int sx, int sy, int w, int h, int dx, int dy);

private:
    size_t index(int x, int y) const { return (static_cast<size_t>(y) * width_ + x) * 4; }

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace tools
