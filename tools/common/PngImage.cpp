/*
 * Converts between PNG files and an in-memory buffer of four bytes per pixel. Loading runs in
 * stages over one open file: the signature is checked, the header is read and the colour
 * conversions are chosen, the pixel buffer is allocated, then libpng decodes straight into it
 * through a table of row pointers. Saving hands the same buffer back to libpng row by row. Small
 * wrapper classes own the file and the libpng structs, while the helpers that can be jumped out of
 * return a plain bool. Reading just the size skips libpng's decoder and picks the numbers out of
 * the first bytes.
 */
#include "PngImage.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace tools {

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// libpng reports fatal errors through longjmp; this keeps the read and write structs paired
// with their destruction whatever path is taken.
class PngReader {
public:
    PngReader() {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        if (png_) info_ = png_create_info_struct(png_);
    }
    // Runs on half-built objects too: a null info pointer is passed as nullptr, and libpng returns
    // at once when the png struct itself is null.
    ~PngReader() { png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;
    bool ok() const { return png_ && info_; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

class PngWriter {
public:
    PngWriter() {
        png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        if (png_) info_ = png_create_info_struct(png_);
    }
    ~PngWriter() { png_destroy_write_struct(&png_, info_ ? &info_ : nullptr); }
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;
    bool ok() const { return png_ && info_; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

File openFile(const std::string& path, const char* mode) {
    File f(std::fopen(path.c_str(), mode));
    if (!f) std::fprintf(stderr, "png: cannot open %s\n", path.c_str());
    return f;
}

// Leaves the file position just after the 8 signature bytes, which readHeader then has to declare
// to libpng.
bool hasPngSignature(FILE* f) {
    png_byte sig[8];
    return std::fread(sig, 1, sizeof sig, f) == sizeof sig && png_sig_cmp(sig, 0, sizeof sig) == 0;
}

// libpng errors longjmp back here, so these two helpers own no C++ objects with destructors.
bool readHeader(png_structp png, png_infop info, FILE* f, int& width, int& height) {
    // Each helper sets its own jump target, because jumping into a function that has already
    // returned is undefined. The caller must have checked ok(), since png_jmpbuf needs a real
    // struct.
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, f);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    width = static_cast<int>(png_get_image_width(png, info));
    height = static_cast<int>(png_get_image_height(png, info));
    const int colorType = png_get_color_type(png, info);
    if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    // Opaque pixels gain a fourth byte, so R,G,B becomes R,G,B,255. Rows that already got alpha
    // from tRNS are left alone by the filler.
    if (!(colorType & PNG_COLOR_MASK_ALPHA)) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Must follow all the transformation requests. It fixes the final row layout, and load relies
    // on that being width * 4 bytes.
    png_read_update_info(png, info);
    return true;
}

bool readRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    // Reads on to the end of the file's chunks, so a file cut off after its pixel data still
    // counts as a failure.
    png_read_end(png, nullptr);
    return true;
}

bool writeRgba(png_structp png, png_infop info, FILE* f, int width, int height, const std::vector<uint8_t>& rgba) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, f);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows are tightly packed: with width 10, row 2 starts at byte 2 * 10 * 4 = 80. The cast makes
    // the whole product size_t.
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(&rgba[static_cast<size_t>(y) * width * 4]));
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

// Zero fill makes a new picture fully transparent.
PngImage::PngImage(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0) {}

std::optional<PngImage> PngImage::load(const std::string& path) {
    const File f = openFile(path, "rb");
    if (!f) return std::nullopt;
    if (!hasPngSignature(f.get())) {
        std::fprintf(stderr, "png: %s is not a PNG file\n", path.c_str());
        return std::nullopt;
    }
    // Declared after the file, so it is destroyed before the file is closed.
    PngReader reader;
    int width = 0;
    int height = 0;
    // The order matters: ok() guards readHeader, and the size is tested before allocation. The
    // 16384 limit caps the pixel buffer at 1 GiB.
    if (!reader.ok() || !readHeader(reader.png(), reader.info(), f.get(), width, height) || width <= 0 ||
        height <= 0 || width > 16384 || height > 16384) {
        std::fprintf(stderr, "png: cannot decode %s\n", path.c_str());
        return std::nullopt;
    }
    PngImage image(width, height);
    std::vector<png_bytep> rows(height);
    // These pointers reach into the image's own buffer, which must not be resized until readRows
    // returns.
    for (int y = 0; y < height; ++y) rows[y] = image.pixel(0, y);
    if (!readRows(reader.png(), rows.data())) {
        std::fprintf(stderr, "png: cannot decode %s\n", path.c_str());
        return std::nullopt;
    }
    return image;
}

// Prints a message when the file cannot be opened but stays silent on a bad header, leaving that
// report to the caller.
std::optional<std::pair<int, int>> PngImage::readSize(const std::string& path) {
    const File f = openFile(path, "rb");
    if (!f) return std::nullopt;
    // Signature (8), IHDR length and type (8), then width and height, big-endian.
    uint8_t head[24];
    if (std::fread(head, 1, sizeof head, f.get()) != sizeof head || png_sig_cmp(head, 0, 8) != 0 ||
        std::memcmp(head + 12, "IHDR", 4) != 0)
        return std::nullopt;
    // For example, the bytes 0, 0, 1, 64 give 1 * 256 + 64 = 320.
    const auto be32 = [](const uint8_t* p) { return (p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; };
    return std::make_pair(be32(head + 16), be32(head + 20));
}

// Opening for writing empties an existing file first, so a failed encode does not keep the old
// picture.
bool PngImage::save(const std::string& path) const {
    const File f = openFile(path, "wb");
    if (!f) return false;
    PngWriter writer;
    if (!writer.ok() || !writeRgba(writer.png(), writer.info(), f.get(), width_, height_, pixels_)) {
        std::fprintf(stderr, "png: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// Replaces pixels including alpha, without blending. Rows go through memcpy, so source and target
// must not overlap when src is this same picture.
void PngImage::blit(const PngImage& src, int sx, int sy, int w, int h, int dx, int dy) {
    for (int y = 0; y < h; ++y)
        std::memcpy(pixel(dx, dy + y), src.pixel(sx, sy + y), static_cast<size_t>(w) * 4);
}

}  // namespace tools
