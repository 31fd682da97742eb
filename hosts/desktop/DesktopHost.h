#pragma once
// The game in a resizable window: the mouse is touch 0, Esc and Backspace are the back key,
// losing focus or minimising sends the game to the background. It also plays the host
// application's part (start-up service, store, banner) with simple stand-ins.
#include <optional>
#include <string>

#include "DesktopOptions.h"
#include "FrameTimers.h"
#include "GameSession.h"
#include "HostMethodTable.h"
#include "Sdl.h"

class DesktopHost {
public:
    explicit DesktopHost(const DesktopOptions& options);
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Opens the window, launches the game and runs it until it ends; returns the exit code.
    int run();

private:
    bool openWindow();
    bool prepareWritableDir();
    void registerHostMethods();
    void purchase(int64_t productId, bool flag);
    // The first failed save of a session tells the player in a message box; the log has each one.
    void tellSaveFailed();
    void loop();
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleMouseButton(const SDL_MouseButtonEvent& event, bool pressed);
    void enterBackground();
    void enterForeground();
    void resizeGame();
    // Touch entries take renderer pixels; mouse events come in window coordinates.
    SDL_FPoint toPixels(int x, int y) const;

    const DesktopOptions options_;
    std::string writableDir_;
    host::SdlSession sdl_;
    host::WindowPtr window_;
    host::RendererPtr renderer_;
    host::HostMethodTable hostMethods_;
    host::FrameTimers timers_;
    bool mouseDown_ = false;
    bool inBackground_ = false;
    bool closeAsked_ = false;
    bool saveFailureShown_ = false;
    std::optional<host::GameSession> game_;  // last: shut down before everything it uses
};
