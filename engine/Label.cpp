/*
 * Draws text in two ways: as one texture rendered whole from a TrueType font, or as a row of cells
 * cut from a glyph image. A font label rebuilds its texture when its text or box is set, so
 * drawing only places and tints a finished picture. Its fonts come from one shared cache, keyed by
 * file and size, which lasts until closeFonts empties it. An image label keeps just its string and
 * picks the cells anew on each draw.
 */
#include "engine/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <utility>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {

namespace {

// Fonts handed out stay owned by the cache and die in closeAll, so a label asks again at each
// render instead of keeping the pointer.
class FontCache {
public:
    static FontCache& getInstance() {
        static FontCache instance;
        return instance;
    }
    ~FontCache() { closeAll(); }

    // A font that fails to open is cached as null, so later calls for that file and size return at
    // once until closeAll. A failed start of the font engine stores nothing and is tried again.
    TTF_Font* get(const std::string& file, int size) {
        const auto key = std::make_pair(file, size);
        if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;
        if (!TTF_WasInit() && TTF_Init() != 0) {
            log("label: cannot start the font engine (%s)", TTF_GetError());
            return nullptr;
        }
        std::string problem;
        const std::vector<uint8_t>* bytes = fileOf(file, problem);
        TTF_Font* font =
            bytes ? TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, size)
                  : nullptr;
        if (!font) {
            // Reported once per file, not per size: a lacking font asked for at 20 and then at 24
            // logs one line. The flags outlive closeAll.
            if (!reported_[file]) {
                log("label: cannot open font %s (%s)", file.c_str(), problem.empty() ? TTF_GetError() : problem.c_str());
            }
            reported_[file] = true;
        }
        fonts_[key] = font;
        return font;
    }

    void closeAll() {
        // Fonts close before files_ is cleared, since an open font still reads from those bytes.
        for (auto& [key, font] : fonts_) {
            if (font) TTF_CloseFont(font);
        }
        fonts_.clear();
        files_.clear();
    }

private:
    // The font engine reads its file as it draws: the whole file is kept for as long as its fonts.
    const std::vector<uint8_t>* fileOf(const std::string& file, std::string& problem) {
        if (const auto it = files_.find(file); it != files_.end()) return &it->second;
        auto bytes = FileUtils::getInstance().getFileData(FileUtils::getInstance().fullPathForFilename(file),
                                                          FileUtils::kMaxResourceBytes, &problem);
        if (!bytes) return nullptr;
        // The pointer stays good while other files are added, because a map does not move its
        // elements.
        return &files_.emplace(file, std::move(*bytes)).first->second;
    }

    std::map<std::string, std::vector<uint8_t>> files_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::map<std::string, bool> reported_;
};

}  // namespace

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize) {
    return make<Label>(text, fontFile, fontSize, Size{}, TextHAlignment::Center, TextVAlignment::Top);
}

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                     TextHAlignment hAlign, TextVAlignment vAlign) {
    return make<Label>(text, fontFile, fontSize, dimensions, hAlign, vAlign);
}

Label::Label(std::string text, std::string fontFile, float fontSize, Size dimensions, TextHAlignment hAlign,
             TextVAlignment vAlign)
    : text_(std::move(text)), fontFile_(std::move(fontFile)), fontSize_(fontSize), dimensions_(dimensions),
      hAlign_(hAlign), vAlign_(vAlign) {
    setAnchorPoint({0.5f, 0.5f});
    render();
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    render();
}

void Label::setDimensions(Size dimensions) {
    dimensions_ = dimensions;
    render();
}

// Starts from no texture and a zero text size, so empty text or a font that does not open leaves a
// label that draws nothing but still takes up its box.
void Label::render() {
    texture_.reset();
    textSize_ = {};
    TTF_Font* font = FontCache::getInstance().get(fontFile_, static_cast<int>(std::lround(fontSize_)));
    if (font && !text_.empty()) {
        const int align = hAlign_ == TextHAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                          : hAlign_ == TextHAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                             : TTF_WRAPPED_ALIGN_CENTER;
        // Alignment is state of the font itself, which labels of the same file and size share, so
        // it is set before each rendering.
        TTF_SetFontWrappedAlign(font, align);
        const auto wrap = static_cast<Uint32>(std::max(0.0f, dimensions_.width));
        // White glyphs, tinted by the label's colour when drawn.
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
        if (surface) {
            textSize_ = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
            texture_ = make<Texture>(surface, std::string());
        }
    }
    // Each side falls back to the text on its own: dimensions of 200 x 0 around text of 150 x 48
    // give a content size of 200 x 48.
    const bool boxed = dimensions_.width > 0.0f || dimensions_.height > 0.0f;
    setContentSize(boxed ? Size{dimensions_.width > 0.0f ? dimensions_.width : textSize_.width,
                                dimensions_.height > 0.0f ? dimensions_.height : textSize_.height}
                         : textSize_);
}

void Label::draw(Renderer& renderer, const Affine& world) {
    if (!texture_) return;
    // Offsets run from the lower-left corner, y upwards: in a box 100 high, text 30 high sits at
    // 70 for top, 35 for centre and 0 for bottom. Centred text wider than its box gets a negative
    // x and spills over both sides equally.
    const Size box = getContentSize();
    float x = 0.0f;
    if (hAlign_ == TextHAlignment::Center) x = (box.width - textSize_.width) / 2.0f;
    if (hAlign_ == TextHAlignment::Right) x = box.width - textSize_.width;
    float y = box.height - textSize_.height;  // top
    if (vAlign_ == TextVAlignment::Center) y = (box.height - textSize_.height) / 2.0f;
    if (vAlign_ == TextVAlignment::Bottom) y = 0.0f;
    const Color3B c = getColor();
    renderer.drawTexture(*texture_, {0, 0, textSize_.width, textSize_.height},
                         {std::round(x), std::round(y), textSize_.width, textSize_.height}, world,
                         {c.r, c.g, c.b, getOpacity()});
}

void Label::closeFonts() { FontCache::getInstance().closeAll(); }

// ---- LabelAtlas ----

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                               char startChar) {
    LabelAtlas* label = make<LabelAtlas>(charMapFile, itemWidth, itemHeight, startChar);
    label->setString(text);
    return label;
}

LabelAtlas::LabelAtlas(std::string charMapFile, int itemWidth, int itemHeight, char startChar)
    : charMapFile_(std::move(charMapFile)), itemWidth_(itemWidth), itemHeight_(itemHeight), startChar_(startChar) {
    texture_ = TextureCache::getInstance().addImage(charMapFile_);
    setAnchorPoint({0.0f, 0.0f});
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    setContentSize({static_cast<float>(itemWidth_ * static_cast<int>(text_.size())), static_cast<float>(itemHeight_)});
}

void LabelAtlas::draw(Renderer& renderer, const Affine& world) {
    if (!texture_ || itemWidth_ <= 0 || itemHeight_ <= 0) return;
    const int columns = texture_->getPixelsWide() / itemWidth_;
    // An image narrower than one cell gives zero columns, which the division below could not take.
    if (columns <= 0) return;
    const Color3B c = getColor();
    for (std::size_t i = 0; i < text_.size(); ++i) {
        // Cells run along a row, then on to the next. With startChar '0' and ten columns, 'A' is
        // 65 - 48 = 17, so column 7 of row 1. Reading both as unsigned keeps bytes above 127 from
        // turning negative.
        const int index = static_cast<unsigned char>(text_[i]) - static_cast<unsigned char>(startChar_);
        if (index < 0) continue;
        const int column = index % columns;
        const int row = index / columns;
        // A character whose row the image lacks is skipped but leaves a blank cell, because the
        // quad is placed by i.
        if ((row + 1) * itemHeight_ > texture_->getPixelsHigh()) continue;
        const Rect source{static_cast<float>(column * itemWidth_), static_cast<float>(row * itemHeight_),
                          static_cast<float>(itemWidth_), static_cast<float>(itemHeight_)};
        const Rect quad{static_cast<float>(static_cast<int>(i) * itemWidth_), 0.0f, static_cast<float>(itemWidth_),
                        static_cast<float>(itemHeight_)};
        renderer.drawTexture(*texture_, source, quad, world, {c.r, c.g, c.b, getOpacity()});
    }
}

}  // namespace engine
