/*
 * Builds an SVG sheet in two phases. The add methods append cells in call order, each carrying a
 * raw label, a size and a ready-made SVG fragment drawn at its natural size. Rendering then walks
 * the cells once, flowing them into rows, scaling down what is too large and starting a new row at
 * each heading. Since cells keep paths and not pixels, the picture files must still be there when
 * the SVG is displayed.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace tools {

namespace {

constexpr int kColumns = 8;
constexpr int kCellWidth = 240;
constexpr int kCellHeight = 250;
// The box is narrower and shorter than the cell; the height left below it, 250 - 204 = 46, holds
// the two caption lines.
constexpr int kBoxWidth = 224;   // picture area inside a cell
constexpr int kBoxHeight = 204;
constexpr int kHeadingHeight = 40;
constexpr int kMargin = 8;

// Covers element text and double-quoted attributes. Apostrophes pass through, so the result must
// not go into a single-quoted attribute.
std::string escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Rounds to three decimals and drops trailing zeros: 1.250 becomes 1.25. The printed point stops
// the trimming from eating whole digits, so 100.000 becomes "100." and then 100.
std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    std::string s = text;
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

// Already escaped, so callers insert it into an attribute as it is.
std::string ContactSheet::href(const std::filesystem::path& file) const {
    return escape(std::filesystem::relative(file, sheetFolder_).generic_string());
}

void ContactSheet::addHeading(const std::string& text) {
    Cell c;
    c.heading = true;
    c.label = text;
    cells_.push_back(c);
}

void ContactSheet::addPicture(const std::string& label, const std::filesystem::path& file, int width, int height) {
    Cell c;
    c.label = label;
    c.width = width;
    c.height = height;
    c.body = "<image width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" href=\"" +
             href(file) + "\" preserveAspectRatio=\"none\" style=\"image-rendering:pixelated\"/>";
    cells_.push_back(c);
}

void ContactSheet::addFrame(const std::filesystem::path& atlasPicture, const AtlasFrames& atlas,
                            const AtlasFrame& frame) {
    Cell c;
    c.label = frame.name;
    c.width = frame.sourceWidth;
    c.height = frame.sourceHeight;
    // Where the trimmed pixels sit inside the untrimmed picture (offset is +y up).
    const double left = (frame.sourceWidth - frame.width) / 2.0 + frame.offsetX;
    // The sign flips because SVG's y axis points down. For a 100x80 source, a 40x20 trimmed frame
    // and offset (5, 10), left is 30 + 5 = 35 and top is 30 - 10 = 20.
    const double top = (frame.sourceHeight - frame.height) / 2.0 - frame.offsetY;
    std::ostringstream body;
    // The viewBox has the same size as the inner svg, so it acts as an unscaled window onto the
    // atlas, and the hidden overflow cuts off neighbouring frames.
    body << "<svg x=\"" << number(left) << "\" y=\"" << number(top) << "\" width=\"" << frame.width
         << "\" height=\"" << frame.height << "\" viewBox=\"" << frame.x << ' ' << frame.y << ' ' << frame.width << ' '
         << frame.height << "\" overflow=\"hidden\"><image width=\"" << atlas.width << "\" height=\"" << atlas.height
         << "\" href=\"" << href(atlasPicture) << "\"/></svg>";
    c.body = body.str();
    cells_.push_back(c);
}

std::string ContactSheet::svg() const {
    std::ostringstream out;
    // Collected separately because the sheet's height, needed in the opening tag, is known only
    // after all cells are placed.
    std::ostringstream content;
    int column = 0;
    int y = kMargin;
    for (const Cell& c : cells_) {
        if (c.heading) {
            // Closes a partly filled row. After a full row column is already 0 and y has moved on,
            // so no blank row appears.
            if (column != 0) y += kCellHeight;
            column = 0;
            content << "<text x=\"" << kMargin << "\" y=\"" << y + 28
                    << "\" font-family=\"NanumGothic\" font-weight=\"bold\" font-size=\"24\" fill=\"#203050\">"
                    << escape(c.label) << "</text>\n";
            y += kHeadingHeight;
            continue;
        }
        const int x = kMargin + column * kCellWidth;
        // Shrinks but never enlarges; max(1, ...) avoids dividing by zero. A 448x204 picture gets
        // min(1, 0.5, 1) = 0.5 and is drawn at 224x102.
        const double scale = std::min({1.0, static_cast<double>(kBoxWidth) / std::max(1, c.width),
                                       static_cast<double>(kBoxHeight) / std::max(1, c.height)});
        const double w = c.width * scale;
        const double h = c.height * scale;
        const double px = x + (kCellWidth - w) / 2.0;
        // The extra 4 matches the checker box, which starts at y + 2 and is 4 taller than the
        // picture area, leaving a 2 unit rim.
        const double py = y + (kBoxHeight - h) / 2.0 + 4;
        // The dashed outline sits outside the scaled group and uses the scaled size, so its line
        // is equally thin at every scale.
        content << "<rect x=\"" << x + 2 << "\" y=\"" << y + 2 << "\" width=\"" << kCellWidth - 4 << "\" height=\""
                << kBoxHeight + 4 << "\" fill=\"url(#checker)\" stroke=\"#b0b0b0\"/>\n"
                << "<g transform=\"translate(" << number(px) << ' ' << number(py) << ") scale(" << number(scale)
                << ")\">" << c.body << "</g>\n"
                << "<rect x=\"" << number(px) << "\" y=\"" << number(py) << "\" width=\"" << number(w)
                << "\" height=\"" << number(h) << "\" fill=\"none\" stroke=\"#ff00ff\" stroke-width=\"0.6\" "
                << "stroke-dasharray=\"3 3\"/>\n";
        std::string sizeText = std::to_string(c.width) + "x" + std::to_string(c.height);
        if (scale < 1.0) sizeText += "  (shown x" + number(scale) + ")";
        content << "<text x=\"" << x + kCellWidth / 2 << "\" y=\"" << y + kBoxHeight + 22
                << "\" text-anchor=\"middle\" font-family=\"NanumGothic\" font-size=\"13\" fill=\"#000\">"
                << escape(c.label) << "</text>\n"
                << "<text x=\"" << x + kCellWidth / 2 << "\" y=\"" << y + kBoxHeight + 38
                << "\" text-anchor=\"middle\" font-family=\"NanumGothic\" font-size=\"11\" fill=\"#555\">"
                << sizeText << "</text>\n";
        if (++column == kColumns) {
            column = 0;
            y += kCellHeight;
        }
    }
    // Counts the last unfinished row. One heading and ten pictures give 8 + 40 + 250 + 250 = 548,
    // and 556 with the bottom margin.
    if (column != 0) y += kCellHeight;
    const int width = 2 * kMargin + kColumns * kCellWidth;
    const int height = y + kMargin;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height << "\">\n"
        << "<defs><pattern id=\"checker\" width=\"16\" height=\"16\" patternUnits=\"userSpaceOnUse\">"
        << "<rect width=\"16\" height=\"16\" fill=\"#e8e8e8\"/><rect width=\"8\" height=\"8\" fill=\"#c8c8c8\"/>"
        << "<rect x=\"8\" y=\"8\" width=\"8\" height=\"8\" fill=\"#c8c8c8\"/></pattern></defs>\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
        << content.str() << "</svg>\n";
    return out.str();
}

}  // namespace tools
