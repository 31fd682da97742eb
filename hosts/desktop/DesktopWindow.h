#pragma once
// The game's window: its title and icon, a minimum size, full screen on and off, the field
// letterboxed at 3:2 (drawn through the renderer's viewport) and the geometry it remembers.
#include <optional>
#include <string>

#include "Sdl.h"
#include "WindowSettings.h"

class DesktopWindow {
public:
    // Before the video subsystem starts: the window's class is the desktop entry's id, so that
    // docks and task bars tie the window to the entry it was started from.
    static void nameWindowClass();

    // Opens the window and its renderer as the settings say; false (logged) when it cannot.
    bool open(const WindowSettings& settings, const std::string& iconFile);

    SDL_Window* window() const { return window_.get(); }
    SDL_Renderer* renderer() const { return renderer_.get(); }

    // The field's rectangle in renderer pixels, set as the viewport (the game draws in it).
    SDL_Rect applyLetterbox();
    // A mouse position (window coordinates) in design points; none outside the field unless clamped.
    std::optional<SDL_FPoint> toDesign(int x, int y, bool clamp) const;

    void toggleFullscreen();
    bool isFullscreen() const;
    bool isMinimised() const;
    // After a move or resize: the windowed geometry is what the settings keep, placed by the
    // outer frame's corner, which is what opening a window at a place puts there.
    void noteGeometry();
    WindowSettings settings() const;

private:
    SDL_Rect fieldRect() const;

    host::WindowPtr window_;
    host::RendererPtr renderer_;
    WindowSettings windowed_;  // the last geometry out of full screen
    SDL_Point border_{0, 0};   // the frame's left and top borders then
};
