#pragma once
// Text labels drawn from a TrueType font (optionally wrapped in a box, aligned), and character-map
// labels drawn from an image of equal-width glyph cells.
#include <string>

#include "engine/Node.h"

namespace engine {

class Texture;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
public:
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize);
    // Wrapped to dimensions.width (0: no wrap) and aligned inside dimensions.
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                         TextHAlignment hAlign, TextVAlignment vAlign = TextVAlignment::Top);
    Label(std::string text, std::string fontFile, float fontSize, Size dimensions, TextHAlignment hAlign,
          TextVAlignment vAlign);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setDimensions(Size dimensions);
    float getFontSize() const { return fontSize_; }

    void draw(Renderer& renderer, const Affine& world) override;
    std::string describeText() const override { return text_; }

    static void closeFonts();

private:
    void render();

    std::string text_;
    std::string fontFile_;
    float fontSize_;
    Size dimensions_;
    TextHAlignment hAlign_;
    TextVAlignment vAlign_;
    RefPtr<Texture> texture_;
    Size textSize_;
};

class LabelAtlas : public Node {
public:
    // The image holds equal cells of itemWidth x itemHeight, the first showing startChar.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                              char startChar);
    LabelAtlas(std::string charMapFile, int itemWidth, int itemHeight, char startChar);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    void draw(Renderer& renderer, const Affine& world) override;
    std::string describeImage() const override { return charMapFile_; }
    std::string describeText() const override { return text_; }

private:
    std::string text_;
    std::string charMapFile_;
    RefPtr<Texture> texture_;
    int itemWidth_;
    int itemHeight_;
    char startChar_;
};

}  // namespace engine
