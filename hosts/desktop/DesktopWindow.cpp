#include "DesktopWindow.h"

#include <SDL_image.h>

#include <cstdlib>

#include "HostLog.h"
#include "Letterbox.h"

namespace {

constexpr const char* kTitle = "Tissue Ball";
constexpr const char* kAppId = TB_APP_ID;  // the desktop entry's name, from the build
constexpr int kOnScreenAtLeast = 64;  // pixels of the title bar that must lie on some display

// Whether a window at the remembered place would be seen (a display may have gone since).
bool onSomeDisplay(int x, int y, int width) {
    // Only the top strip is tested, since that is where the window can be grabbed and dragged.
    const SDL_Rect bar{x, y, width, kOnScreenAtLeast};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds, common;
        // At least 64 by 32 pixels must show on one display. With a display starting at 0, a
        // window 800 wide at x = -750 shows 50 columns and is refused; at x = -700 it shows 100
        // and passes.
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_IntersectRect(&bar, &bounds, &common) &&
            common.w >= kOnScreenAtLeast && common.h >= kOnScreenAtLeast / 2) {
            return true;
        }
    }
    return false;
}

}  // namespace

void DesktopWindow::nameWindowClass() {
    // SDL reads these from the environment only; a class the player set stays.
    setenv("SDL_VIDEO_X11_WMCLASS", kAppId, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", kAppId, 0);
}

bool DesktopWindow::open(const WindowSettings& settings, const std::string& iconFile) {
    windowed_ = settings;
    const bool placed = settings.x && settings.y && onSomeDisplay(*settings.x, *settings.y, settings.width);
    const int x = placed ? *settings.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = placed ? *settings.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (settings.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_.reset(SDL_CreateWindow(kTitle, x, y, settings.width, settings.height, flags));
    if (!window_) {
        host::logLine("tissueball: cannot open a window (%s)", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_.get(), WindowSettings::kMinWidth, WindowSettings::kMinHeight);
    const host::SurfacePtr icon(IMG_Load(iconFile.c_str()));
    if (icon) SDL_SetWindowIcon(window_.get(), icon.get());
    else host::logLine("tissueball: no window icon at %s (%s)", iconFile.c_str(), IMG_GetError());

    // The loop keeps its own beat; waiting for the display's refresh would fight it.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    renderer_ = host::createRenderer(window_.get(), "window");
    if (!renderer_) return false;
    // An OpenGL renderer makes the window again, and the window system forgets the minimum.
    SDL_SetWindowMinimumSize(window_.get(), WindowSettings::kMinWidth, WindowSettings::kMinHeight);
    return true;
}

SDL_Rect DesktopWindow::fieldRect() const {
    // These values stand if SDL cannot tell the output size, so the fit still gets a usable one.
    int width = Letterbox::kFieldWidth, height = Letterbox::kFieldHeight;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    return Letterbox::fit(width, height);
}

SDL_Rect DesktopWindow::applyLetterbox() {
    // SDL resets the viewport to the whole window when the window's size changes; set it each frame.
    const SDL_Rect field = fieldRect();
    SDL_RenderSetViewport(renderer_.get(), &field);
    return field;
}

std::optional<SDL_FPoint> DesktopWindow::toDesign(int x, int y, bool clamp) const {
    int windowW = 0, windowH = 0, pixelW = 0, pixelH = 0;
    SDL_GetWindowSize(window_.get(), &windowW, &windowH);
    SDL_GetRendererOutputSize(renderer_.get(), &pixelW, &pixelH);
    // Window coordinates are not pixels on a high-density display.
    const float sx = windowW > 0 ? static_cast<float>(pixelW) / static_cast<float>(windowW) : 1.0f;
    const float sy = windowH > 0 ? static_cast<float>(pixelH) / static_cast<float>(windowH) : 1.0f;
    // The bars are measured in pixels, so the mouse is scaled first: in a window 400 wide drawn
    // with 800 pixels, sx is 2 and x = 100 becomes pixel 200.
    const SDL_FPoint design =
        Letterbox::toDesign(fieldRect(), static_cast<float>(x) * sx, static_cast<float>(y) * sy);
    // Clamping comes before the test for the bars, so a caller that asks for it always gets a
    // point.
    if (clamp) return Letterbox::clampToField(design);
    if (!Letterbox::inField(design)) return std::nullopt;
    return design;
}

void DesktopWindow::toggleFullscreen() {
    const Uint32 mode = isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (mode != 0) noteGeometry();
    if (SDL_SetWindowFullscreen(window_.get(), mode) != 0) {
        host::logLine("tissueball: cannot switch full screen (%s)", SDL_GetError());
        return;
    }
    // Back from full screen at the remembered size and place, also when the window began in it.
    if (mode == 0) {
        SDL_SetWindowSize(window_.get(), windowed_.width, windowed_.height);
        // A move places the inside (a new window, its frame): the frame's borders go back on.
        if (windowed_.x && windowed_.y) {
            SDL_SetWindowPosition(window_.get(), *windowed_.x + border_.x, *windowed_.y + border_.y);
        }
    }
}

bool DesktopWindow::isFullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the plain full-screen bit, so the whole mask is
    // compared; a test for non-zero would also accept the other full-screen mode.
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool DesktopWindow::isMinimised() const { return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED) != 0; }

void DesktopWindow::noteGeometry() {
    const Uint32 flags = SDL_GetWindowFlags(window_.get());
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0) return;
    int x = 0, y = 0, top = 0, left = 0;
    SDL_GetWindowSize(window_.get(), &windowed_.width, &windowed_.height);
    SDL_GetWindowPosition(window_.get(), &x, &y);
    // Without a window manager (or one that does not say) there is no frame.
    if (SDL_GetWindowBordersSize(window_.get(), &top, &left, nullptr, nullptr) != 0) top = left = 0;
    windowed_.placeFrame(x, y, left, top);
    border_ = {left, top};
}

WindowSettings DesktopWindow::settings() const {
    // Joins the normal geometry with the present mode: a game closed in full screen opens so
    // again, yet can still go back to its old window.
    WindowSettings kept = windowed_;
    kept.fullscreen = isFullscreen();
    return kept;
}
