/*
 * Shows the player a message in Korean and English in a window of its own and blocks until it is
 * dismissed. MessageWindow::show brings up video and fonts for the length of the call, wraps the
 * text to find the window's height, then draws and takes events in turn. Events that are not for
 * this window are set aside and pushed back at the end, so a running game still gets them. If no
 * font opens, SDL's simple message box shows the English text instead. Start-up messages go
 * through tellPlayerAtStartUp, which first asks whether a window is needed and can be seen.
 */
#include "MessageWindow.h"

#include <unistd.h>

#include <memory>
#include <string_view>

#include "DesktopWindow.h"
#include "HostLog.h"
#include "HostPaths.h"
#include "Sdl.h"

namespace {

constexpr const char* kTitle = "Tissue Ball";
constexpr const char* kButton = "확인  OK";
// Relative to a resource directory; fontFiles joins the two.
constexpr const char* kGameFont = "font/heumnemo162.smf";
constexpr const char* kSystemFonts[] = {"/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf",
                                        "/usr/share/fonts/truetype/nanum/NanumSquareB.ttf",
                                        "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf",
                                        "/usr/share/fonts/truetype/nanum/NanumGothic.ttf"};
constexpr int kGap = 14;            // between the Korean and the English text
constexpr int kButtonHeight = 40;
constexpr int kButtonWidth = 140;
constexpr SDL_Color kBackground{47, 91, 72, 255};  // the game's boards
constexpr SDL_Color kText{255, 255, 255, 255};
constexpr SDL_Color kHeadline{255, 214, 92, 255};
constexpr SDL_Color kButtonFill{201, 138, 75, 255};

// The font has to be closed before TTF_Quit, so a FontPtr must be declared after the TtfSession it
// depends on.
struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
struct TextureDestroyer {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDestroyer>;

// TTF_Init for the life of the object (SDL_ttf counts them).
class TtfSession {
public:
    TtfSession() : ok_(TTF_Init() == 0) {}
    ~TtfSession() {
        // SDL_ttf counts its starts, so a failed one must not be paired with a quit: that would
        // take away a start made elsewhere.
        if (ok_) TTF_Quit();
    }
    TtfSession(const TtfSession&) = delete;
    TtfSession& operator=(const TtfSession&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_;
};

// SDL's video for the life of the object, beside the game's if it has it (SDL counts them); all
// of SDL ends with it otherwise.
class VideoSession {
public:
    VideoSession() : alone_(SDL_WasInit(0) == 0), ok_(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
    ~VideoSession() {
        // If no part of SDL was running before, everything is shut down, even after a failed
        // start. Otherwise just this object's own count on the video subsystem is given back, and
        // the game's video stays up.
        if (alone_) SDL_Quit();
        else if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    VideoSession(const VideoSession&) = delete;
    VideoSession& operator=(const VideoSession&) = delete;
    bool ok() const { return ok_; }

private:
    // Must stay declared before ok_: members are initialised in this order, and SDL_WasInit has to
    // be asked before the video subsystem starts. The other way round, alone_ would be false after
    // every successful start.
    bool alone_;
    bool ok_;
};

// Needs video to be running, as SDL names no driver otherwise. The dummy and offscreen drivers
// open windows without trouble, but nobody would see them.
bool realDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string_view name = driver;
    return name != "dummy" && name != "offscreen";
}

// A failed measurement counts as width 0, so the text is taken to fit and is not split.
int textWidth(TTF_Font* font, const std::string& text) {
    int width = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &width, nullptr) != 0) return 0;
    return width;
}

// Where the UTF-8 letter after `at` begins.
std::size_t nextLetter(const std::string& text, std::size_t at) {
    // Moves at least one byte, so breakWord's loop makes progress even on malformed text. Bytes of
    // the form 10xxxxxx continue a letter: a Hangul syllable takes three bytes, so from 0 the next
    // letter is at 3.
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    return at;
}

// A word too long for a line, cut between letters into pieces that fit.
void breakWord(TTF_Font* font, const std::string& word, int width, std::vector<std::string>& lines) {
    std::string piece;
    for (std::size_t at = 0; at < word.size();) {
        const std::size_t next = nextLetter(word, at);
        const std::string longer = piece + word.substr(at, next - at);
        // The check for an empty piece gives a single letter wider than the line a line of its
        // own, instead of adding an empty one. With letters 30 wide and a width of 100, "abcdefg"
        // becomes "abc", "def" and "g".
        if (!piece.empty() && textWidth(font, longer) > width) {
            lines.push_back(piece);
            piece = word.substr(at, next - at);
        } else {
            piece = longer;
        }
        at = next;
    }
    if (!piece.empty()) lines.push_back(piece);
}

// Fills each line with as many words as fit. It adds at least one line, so an empty paragraph
// becomes an empty line and keeps its height on screen.
void wrapParagraph(TTF_Font* font, std::string_view paragraph, int width, std::vector<std::string>& lines) {
    std::string line;
    std::size_t start = 0;
    while (start <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', start);
        if (end == std::string_view::npos) end = paragraph.size();
        const std::string word(paragraph.substr(start, end - start));
        start = end + 1;
        // Two spaces in a row give an empty word; skipping it folds a run of spaces into one.
        if (word.empty()) continue;
        const std::string longer = line.empty() ? word : line + " " + word;
        if (textWidth(font, longer) <= width) {
            line = longer;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line.clear();
        if (textWidth(font, word) <= width) {
            line = word;
        } else {
            breakWord(font, word, width, lines);
            // The last piece is taken back as the open line, so that the words after it can share
            // its row. The word is not empty here, so breakWord has added at least one piece.
            line = lines.back();
            lines.pop_back();
        }
    }
    lines.push_back(line);
}

// Both measuring and drawing wrap to this width; if they differed, the lines drawn would not match
// the window's height.
int textArea() { return MessageWindow::kWidth - 2 * MessageWindow::kMargin; }

// Draws `lines` from `top` down; returns the y below them.
int drawLines(SDL_Renderer* renderer, TTF_Font* font, const std::vector<std::string>& lines, int top, SDL_Color colour) {
    const int skip = TTF_FontLineSkip(font);
    for (const std::string& line : lines) {
        // SDL_ttf renders no surface for empty text, so an empty line just moves `top` down.
        if (!line.empty()) {
            const host::SurfacePtr surface(TTF_RenderUTF8_Blended(font, line.c_str(), colour));
            const TexturePtr texture(surface ? SDL_CreateTextureFromSurface(renderer, surface.get()) : nullptr);
            if (texture) {
                const SDL_Rect where{MessageWindow::kMargin, top, surface->w, surface->h};
                SDL_RenderCopy(renderer, texture.get(), nullptr, &where);
            }
        }
        // Also done when a line could not be rendered, so the rows below stay where heightFor
        // expects them.
        top += skip;
    }
    return top;
}

// Measured up from the bottom edge. Drawing and click testing both use it, and must pass the same
// height for the visible button to be the one that reacts.
SDL_Rect buttonRect(int height) {
    return {(MessageWindow::kWidth - kButtonWidth) / 2, height - MessageWindow::kMargin - kButtonHeight, kButtonWidth,
            kButtonHeight};
}

// The order of the list is the order of preference: the first file that opens is used, and null
// means that none did.
FontPtr openFont(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        if (FontPtr font{TTF_OpenFont(file.c_str(), MessageWindow::kFontSize)}) return font;
    }
    return nullptr;
}

bool dismisses(const SDL_Event& event, Uint32 window, int height) {
    switch (event.type) {
        case SDL_QUIT:
            // A quit closes the message whichever window has the focus. isFor does not claim it,
            // so it is also kept for the game.
            return true;
        case SDL_WINDOWEVENT:
            return event.window.windowID == window && event.window.event == SDL_WINDOWEVENT_CLOSE;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = event.key.keysym.sym;
            return event.key.windowID == window &&
                   (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE || key == SDLK_SPACE);
        }
        // The release counts, with any mouse button. The position is comparable with the button's
        // rectangle because show sets a logical size on the renderer, and SDL converts mouse
        // events to it.
        case SDL_MOUSEBUTTONUP: {
            const SDL_Rect button = buttonRect(height);
            const SDL_Point at{event.button.x, event.button.y};
            return event.button.windowID == window && SDL_PointInRect(&at, &button);
        }
        default:
            return false;
    }
}

// Whether the event belongs to the message's window (or to no window in particular).
bool isFor(const SDL_Event& event, Uint32 window) {
    switch (event.type) {
        case SDL_WINDOWEVENT: return event.window.windowID == window;
        case SDL_KEYDOWN:
        case SDL_KEYUP: return event.key.windowID == window;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return event.button.windowID == window;
        case SDL_MOUSEMOTION: return event.motion.windowID == window;
        case SDL_TEXTINPUT: return event.text.windowID == window;
        // Kinds not listed above, SDL_QUIT among them, are treated as not belonging to the
        // message, so show hands them back.
        default: return false;
    }
}

}  // namespace

// Expects the English as a phrase with no full stop and makes a sentence of it: "cannot open the
// file" becomes "Cannot open the file." The Korean is shown as given.
void tellPlayerAtStartUp(const std::string& korean, const std::string& english) {
    if (!MessageWindow::neededAtStartUp()) return;
    std::string sentence = english;
    if (!sentence.empty() && sentence[0] >= 'a' && sentence[0] <= 'z') sentence[0] = static_cast<char>(sentence[0] - 'a' + 'A');
    MessageWindow::show({korean, sentence + "."}, MessageWindow::fontFiles());
}

// With a terminal on standard error no window is needed. That is asked first, so SDL's video is
// not started just to find out.
bool MessageWindow::neededAtStartUp() { return !isatty(STDERR_FILENO) && canBeSeen(); }

bool MessageWindow::canBeSeen() {
    // Asked before the game's window too: a look at the video driver SDL picks.
    const VideoSession video;
    // The driver must be asked while `video` is alive. When it goes, SDL is left as it was found:
    // shut down if nothing ran before, otherwise still running.
    return video.ok() && realDriver();
}

// Lists candidates without checking that they exist; openFont does that by trying them. An empty
// resourceDir stands for every place where resources may be.
std::vector<std::string> MessageWindow::fontFiles(const std::string& resourceDir) {
    std::vector<std::string> files;
    const std::vector<std::string> dirs = resourceDir.empty() ? host::resourceCandidates() : std::vector{resourceDir};
    for (const std::string& dir : dirs) files.push_back(host::joinPath(dir, kGameFont));
    // Without the game's resources, the font it is made from.
    for (const char* system : kSystemFonts) files.emplace_back(system);
    return files;
}

std::vector<std::string> MessageWindow::wrap(TTF_Font* font, const std::string& text, int width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The comparison includes the end, so empty text gives one empty line and a final line break
    // adds one. "a\n\nb" gives three lines: "a", an empty one and "b".
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        wrapParagraph(font, std::string_view(text).substr(start, end - start), width, lines);
        start = end + 1;
    }
    return lines;
}

// Must add up the same parts that draw lays out: margin, Korean, gap, English, margin, button,
// margin. With a line skip of 24, two Korean lines and three English ones come to 120 + 14 + 40 =
// 174, plus three margins.
int MessageWindow::heightFor(TTF_Font* font, const host::PlayerMessage& message) {
    const int skip = TTF_FontLineSkip(font);
    const auto lines = [&](const std::string& text) { return static_cast<int>(wrap(font, text, textArea()).size()); };
    return kMargin + skip * (lines(message.korean) + lines(message.english)) + kGap + kMargin + kButtonHeight + kMargin;
}

void MessageWindow::draw(SDL_Renderer* renderer, TTF_Font* font, const host::PlayerMessage& message) {
    SDL_SetRenderDrawColor(renderer, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    SDL_RenderClear(renderer);
    int top = drawLines(renderer, font, wrap(font, message.korean, textArea()), kMargin, kHeadline);
    drawLines(renderer, font, wrap(font, message.english, textArea()), top + kGap, kText);

    // Computed afresh from the same font and message, so it equals the height that show gave the
    // window.
    const SDL_Rect button = buttonRect(heightFor(font, message));
    SDL_SetRenderDrawColor(renderer, kButtonFill.r, kButtonFill.g, kButtonFill.b, kButtonFill.a);
    SDL_RenderFillRect(renderer, &button);
    const host::SurfacePtr label(TTF_RenderUTF8_Blended(font, kButton, kText));
    const TexturePtr texture(label ? SDL_CreateTextureFromSurface(renderer, label.get()) : nullptr);
    if (texture) {
        // Centres the label: one 60 wide starts (140 - 60) / 2 = 40 in from the button's left
        // edge.
        const SDL_Rect where{button.x + (button.w - label->w) / 2, button.y + (button.h - label->h) / 2, label->w,
                             label->h};
        SDL_RenderCopy(renderer, texture.get(), nullptr, &where);
    }
}

// Returns true once the message has been shown and dismissed, and false, with a log line, when
// neither the window nor the simple box could be opened.
bool MessageWindow::show(const host::PlayerMessage& message, const std::vector<std::string>& fontFiles) {
    // Has to come before the video session, since SDL reads the class from the environment.
    DesktopWindow::nameWindowClass();
    // The order of the declarations from here on matters: they are destroyed in reverse, so the
    // renderer goes before its window, the font before SDL_ttf, and video last.
    const VideoSession video;
    const TtfSession ttf;
    const FontPtr font = video.ok() && ttf.ok() ? openFont(fontFiles) : nullptr;
    if (!font) {
        // No font with Hangul: the window system's own box, which draws English well enough.
        const bool shown = video.ok() && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, kTitle,
                                                                  message.english.c_str(), nullptr) == 0;
        if (!shown) host::logLine("tissueball: cannot show the message in a window (%s)", SDL_GetError());
        return shown;
    }
    const int height = heightFor(font.get(), message);
    const host::WindowPtr window(SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, height,
                                                  SDL_WINDOW_ALLOW_HIGHDPI));
    // Without a window there is no renderer either, so the one check below covers both failures.
    const host::RendererPtr renderer(window ? SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE) : nullptr);
    if (!renderer) {
        host::logLine("tissueball: cannot show the message in a window (%s)", SDL_GetError());
        return false;
    }
    // Lets the layout keep its own units on a high-density display, where the renderer has more
    // pixels than the window has points.
    SDL_RenderSetLogicalSize(renderer.get(), kWidth, height);
    SDL_RaiseWindow(window.get());
    const Uint32 id = SDL_GetWindowID(window.get());
    std::vector<SDL_Event> others;  // the game's, handed back when the message is gone
    for (bool open = true; open;) {
        draw(renderer.get(), font.get(), message);
        SDL_RenderPresent(renderer.get());
        SDL_Event event;
        // After half a second without events the loop goes round and draws again, so the window is
        // repainted even when nothing arrives.
        if (!SDL_WaitEventTimeout(&event, 500)) continue;
        // Empties the queue even after a dismissing event, so the events set aside stay in the
        // order they came.
        do {
            if (dismisses(event, id, height)) open = false;
            if (!isFor(event, id)) others.push_back(event);  // a quit too: the game ends after
        } while (SDL_PollEvent(&event));
    }
    // Pushed back only after the loop has ended; inside it, SDL_PollEvent would return the same
    // events again without end.
    for (SDL_Event& event : others) SDL_PushEvent(&event);
    return true;
}
