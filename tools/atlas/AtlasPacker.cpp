/*
 * Crops each picture to its visible pixels as it is added, places the crops on shelves, and writes
 * them out as one picture and a property list. add() stores frames, pack() chooses the atlas width
 * and leaves each frame's place in frames_, and compose() and plist() read those places back. So
 * pack() must succeed, after the last add(), before either output is asked for.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace tools {

namespace {

constexpr int kMaxAtlasSide = 4096;

std::string formatOffset(int twiceValue) {
    // Offsets are whole or half pixels; write them without trailing zeros.
    char text[32];
    if (twiceValue % 2 == 0)
        std::snprintf(text, sizeof text, "%d", twiceValue / 2);
    else
        std::snprintf(text, sizeof text, "%.1f", twiceValue / 2.0);
    return text;
}

}  // namespace

void AtlasPacker::add(const std::string& name, PngImage picture) {
    Frame frame;
    frame.name = name;
    frame.trimmed = trimRect(picture);
    frame.picture = std::move(picture);
    frames_.push_back(std::move(frame));
}

PixelRect AtlasPacker::trimRect(const PngImage& picture) const {
    const int w = picture.width();
    const int h = picture.height();
    if (!trim_) return {0, 0, w, h};
    // The bounds start inside out, so the first visible pixel sets all four; maxX still at -1
    // afterwards means none was found.
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (picture.alphaAt(x, y) != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    // A fully transparent picture keeps one pixel at its centre.
    PixelRect r = maxX < 0 ? PixelRect{w / 2, h / 2, 1, 1} : PixelRect{minX, minY, maxX - minX + 1, maxY - minY + 1};
    // Keep the trimmed size's parity equal to the picture's so the offsets stay whole pixels.
    if ((w - r.width) % 2 != 0) {
        // An odd difference leaves at least one spare column, so one side has room to grow. In a
        // picture 10 wide, visible columns 2 to 4 give width 3; the difference 7 is odd, and the
        // crop becomes columns 2 to 5. Its offset is then (4 + 4 - 10) / 2 = -1 instead of -1.5.
        if (r.x + r.width < w) ++r.width; else { --r.x; ++r.width; }
    }
    if ((h - r.height) % 2 != 0) {
        if (r.y + r.height < h) ++r.height; else { --r.y; ++r.height; }
    }
    return r;
}

int AtlasPacker::layout(int atlasWidth, std::vector<Frame>& frames) const {
    int x = padding_;
    int y = padding_;
    int shelfHeight = 0;
    for (Frame& f : frames) {
        const int w = f.trimmed.width;
        const int h = f.trimmed.height;
        // A frame that passes this test fits on an empty shelf, so the wrap below happens only
        // after a shelf has a frame.
        if (w + 2 * padding_ > atlasWidth) return -1;
        // With padding 2 and width 16, two frames 6 wide and 8 high start at x 2 and x 10; 10 + 6
        // + 2 is 18, so the second wraps to y 2 + 8 + 2 = 12, and the height returned is 22.
        if (x + w + padding_ > atlasWidth) {
            y += shelfHeight + padding_;
            x = padding_;
            shelfHeight = 0;
        }
        f.x = x;
        f.y = y;
        x += w + padding_;
        shelfHeight = std::max(shelfHeight, h);
    }
    return y + shelfHeight + padding_;
}

bool AtlasPacker::pack() {
    // Tallest first, then widest, then by name: a fixed order whatever the input order.
    std::sort(frames_.begin(), frames_.end(), [](const Frame& a, const Frame& b) {
        if (a.trimmed.height != b.trimmed.height) return a.trimmed.height > b.trimmed.height;
        if (a.trimmed.width != b.trimmed.width) return a.trimmed.width > b.trimmed.width;
        return a.name < b.name;
    });
    long bestArea = -1;
    int bestSide = 0;
    int bestWidth = 0;
    for (int w = 16; w <= kMaxAtlasSide; w *= 2) {
        const int h = layout(w, frames_);
        if (h < 0 || h > kMaxAtlasSide) continue;
        const long area = static_cast<long>(w) * h;
        // Smallest area; among equal areas the squarer one.
        if (bestArea < 0 || area < bestArea || (area == bestArea && std::max(w, h) < bestSide)) {
            // 64x64 replaces 32x128, equal in area but with a shorter long side; 64x32 does not
            // replace 32x64, so on a full tie the narrower width stays.
            bestArea = area;
            bestSide = std::max(w, h);
            bestWidth = w;
        }
    }
    if (bestArea < 0) {
        std::fprintf(stderr, "atlas: frames do not fit in %dx%d\n", kMaxAtlasSide, kMaxAtlasSide);
        return false;
    }
    width_ = bestWidth;
    // Laid out again because every trial above overwrote x and y in frames_, which now hold the
    // places for the last width tried.
    height_ = layout(bestWidth, frames_);
    return true;
}

PngImage AtlasPacker::compose() const {
    PngImage atlas(width_, height_);
    for (const Frame& f : frames_)
        atlas.blit(f.picture, f.trimmed.x, f.trimmed.y, f.trimmed.width, f.trimmed.height, f.x, f.y);
    return atlas;
}

std::string AtlasPacker::plist(const std::string& textureFileName) const {
    std::vector<const Frame*> byName;
    for (const Frame& f : frames_) byName.push_back(&f);
    std::sort(byName.begin(), byName.end(), [](const Frame* a, const Frame* b) { return a->name < b->name; });

    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<plist version=\"1.0\"><dict>\n"
        << "  <key>frames</key><dict>\n";
    for (const Frame* f : byName) {
        const PixelRect& t = f->trimmed;
        const int sw = f->picture.width();
        const int sh = f->picture.height();
        // Centre of the trimmed rectangle minus centre of the picture, doubled to stay integral.
        const int ox2 = 2 * t.x + t.width - sw;
        // Rows count downwards but offsets upwards, so the subtraction is reversed: a crop at row
        // 1, 4 high, in a picture 10 high gives 10 - 6 = 4, written as 2.
        const int oy2 = sh - (2 * t.y + t.height);
        out << "    <key>" << f->name << "</key><dict>\n"
            << "      <key>frame</key><string>{{" << f->x << ',' << f->y << "},{" << t.width << ',' << t.height
            << "}}</string>\n"
            << "      <key>offset</key><string>{" << formatOffset(ox2) << ',' << formatOffset(oy2) << "}</string>\n"
            << "      <key>rotated</key><false/>\n"
            << "      <key>sourceSize</key><string>{" << sw << ',' << sh << "}</string>\n"
            << "    </dict>\n";
    }
    out << "  </dict>\n"
        << "  <key>metadata</key><dict>\n"
        << "    <key>format</key><integer>2</integer>\n"
        << "    <key>textureFileName</key><string>" << textureFileName << "</string>\n"
        << "    <key>size</key><string>{" << width_ << ',' << height_ << "}</string>\n"
        << "  </dict>\n"
        << "</dict></plist>\n";
    return out.str();
}

}  // namespace tools
