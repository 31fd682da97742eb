#pragma once
// A message the player must see, in a small window of the game's own: a Korean line over the
// English one, wrapped to the window and drawn with SDL_ttf in the game's font (the window
// system's own message box draws Korean as garbage and never wraps). A click, Enter, Esc or the
// window's close button dismisses it. The log has the message too.
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "PlayerMessage.h"

// A start-up refusal (already in the log) shown in a window too when no terminal shows the log:
// the game was started from the desktop's menu.
void tellPlayerAtStartUp(const std::string& korean, const std::string& english);

class MessageWindow {
public:
    static constexpr int kWidth = 560;
    static constexpr int kMargin = 24;
    static constexpr int kFontSize = 18;

    // Whether a start-up refusal needs a window to be seen: not when a terminal shows the log,
    // and not where no one can look (SDL's dummy and offscreen drivers).
    static bool neededAtStartUp();
    // The same for a message while the game runs, which is shown even when started from a terminal.
    static bool canBeSeen();

    // The fonts to try: the game's (in `resourceDir`, or wherever the resources may be), then
    // the system's font it is made from.
    static std::vector<std::string> fontFiles(const std::string& resourceDir = {});

    // Shows the message and waits until it is dismissed; false (logged) when it cannot be shown.
    // Events for other windows are kept for their owner. The first font file that opens is used.
    static bool show(const host::PlayerMessage& message, const std::vector<std::string>& fontFiles);

    // The lines of `text` that fit `width` pixels, broken between words (or, for a word longer
    // than a line, between letters); "\n" starts a new line.
    static std::vector<std::string> wrap(TTF_Font* font, const std::string& text, int width);
    // The window's height for the message, and the message drawn into a renderer that size.
    static int heightFor(TTF_Font* font, const host::PlayerMessage& message);
    static void draw(SDL_Renderer* renderer, TTF_Font* font, const host::PlayerMessage& message);
};
