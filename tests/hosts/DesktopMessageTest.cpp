// The message window's text: wrapped to the window in the game's font, Korean and English, and
// drawn (into a software renderer here; tests/hosts/DesktopX11Test.cpp shows one on a display).
#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MessageWindow.h"

namespace {

// Holds SDL_ttf and the game's font for one test. font stays null when it cannot be opened, so
// each test checks it before use.
struct Font {
    Font() {
        TTF_Init();
        font = TTF_OpenFont((std::string(TB_RESOURCES_DIR) + "/font/heumnemo162.smf").c_str(), MessageWindow::kFontSize);
    }
    ~Font() {
        // The font has to be closed while SDL_ttf is still running, hence before TTF_Quit.
        if (font) TTF_CloseFont(font);
        TTF_Quit();
    }
    TTF_Font* font = nullptr;
};

int widthOf(TTF_Font* font, const std::string& text) {
    int width = 0;
    TTF_SizeUTF8(font, text.c_str(), &width, nullptr);
    return width;
}

const host::PlayerMessage kSaveFailed{
    "진행 상황을 저장하지 못했습니다. 게임을 닫으면 저장하지 못한 진행 상황은 사라집니다.",
    "The game could not save your progress in /home/player/.local/share/tissueball. It is kept only until the game "
    "is closed. Free some disk space or check that the directory can be written to; the log says what failed."};

}  // namespace

TEST(MessageWindow, TextIsWrappedToTheWindowBetweenWordsAndLongWordsBetweenLetters) {
    const Font game;
    ASSERT_NE(game.font, nullptr) << TTF_GetError();
    // The margin is taken off on both sides, leaving the width a line of text may fill.
    const int width = MessageWindow::kWidth - 2 * MessageWindow::kMargin;
    // The 120 letters without a space cannot fit by breaking between words, so this case forces a
    // break inside one.
    const std::string longPath = "/home/" + std::string(120, 'x') + "/tissueball";
    const struct {
        std::string text;
        // A lower bound, because the exact number of lines depends on the font's letter widths.
        std::size_t atLeast;  // lines
    } cases[] = {
        {kSaveFailed.english, 4},
        {kSaveFailed.korean, 2},
        {"the writable directory " + longPath + " cannot hold the save file", 3},
        {"two\nlines", 2},
        {"short", 1},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> lines = MessageWindow::wrap(game.font, c.text, width);
        EXPECT_GE(lines.size(), c.atLeast) << c.text;
        std::string joined;
        for (const std::string& line : lines) {
            EXPECT_LE(widthOf(game.font, line), width) << line;
            EXPECT_FALSE(line.empty()) << c.text;
            joined += line;
        }
        // Nothing lost but the spaces and line breaks it was broken at.
        std::string letters;
        // Spaces and line breaks are dropped from the source, but only spaces from the wrapped
        // lines. "two\nlines" must come back as "twolines", and a line break left inside a line
        // would fail the comparison.
        for (const char ch : c.text) {
            if (ch != ' ' && ch != '\n') letters += ch;
        }
        std::string joinedLetters;
        for (const char ch : joined) {
            if (ch != ' ') joinedLetters += ch;
        }
        EXPECT_EQ(joinedLetters, letters);
    }
}

TEST(MessageWindow, BothLanguagesAreDrawnInsideTheWindow) {
    const Font game;
    ASSERT_NE(game.font, nullptr) << TTF_GetError();
    const int height = MessageWindow::heightFor(game.font, kSaveFailed);
    EXPECT_LT(height, 480) << "fits a small screen";
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, MessageWindow::kWidth, height, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    MessageWindow::draw(renderer, game.font, kSaveFailed);
    // Drawing commands may be queued until now; presenting puts them into the surface, which is
    // read directly below.
    SDL_RenderPresent(renderer);

    // The Korean lines in the headline's yellow at the top, the English in white below them,
    // nothing drawn in the margins.
    const auto pixel = [&](int x, int y) {
        Uint8 r = 0, g = 0, b = 0;
        // pitch counts bytes a row, padding included, so a quarter of it is the row's length in
        // 32-bit pixels.
        SDL_GetRGB(static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x], surface->format, &r, &g, &b);
        return SDL_Color{r, g, b, 255};
    };
    int yellowBottom = -1, whiteTop = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < MessageWindow::kWidth; ++x) {
            const SDL_Color c = pixel(x, y);
            const bool inMargin = x < MessageWindow::kMargin / 2 || x >= MessageWindow::kWidth - MessageWindow::kMargin / 2;
            // Yellow needs blue below 120 and white needs it above 240, so no pixel counts as
            // both, and the darker blended edges of letters count as neither.
            if (c.r > 240 && c.g > 200 && c.b < 120) {
                yellowBottom = y;
                EXPECT_FALSE(inMargin) << x << "," << y;
            }
            // Rows are scanned from the top, so the first white one found is kept.
            if (c.r > 240 && c.g > 240 && c.b > 240 && y < whiteTop) whiteTop = y;
        }
    }
    EXPECT_GT(yellowBottom, MessageWindow::kMargin) << "the Korean line is drawn";
    EXPECT_GT(whiteTop, yellowBottom) << "the English comes below it";
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
