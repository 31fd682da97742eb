#pragma once
// The game in a browser page: one canvas letterboxed in the window, touches with their ids and
// the mouse as one finger, Escape, Backspace and the history's back as the back key, a hidden
// page as the background, steps at a fixed 60 a second on the display's callbacks, and the save
// file mirrored to the browser's persistent storage. The page (page/) does the loading screen,
// the storage, the sound unlock, the full-screen button, the phone's presentation (the
// turn-your-phone picture, the wake lock while a battle runs) and the one tab that plays.
#include <SDL.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "FixedStep.h"
#include "GameSession.h"
#include "HostMethodTable.h"
#include "PlayerMessage.h"
#include "SaveMirror.h"
#include "Sdl.h"
#include "StandInServices.h"
#include "WebOptions.h"

class WebHost {
public:
    explicit WebHost(const WebOptions& options);
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Opens the canvas and launches the game; false (logged) when it cannot.
    bool launch();
    // One display callback: events, the steps due, the save's mirror.
    void frame();
    // The page hidden (another tab, the phone's home screen) or shown again.
    void setHidden(bool hidden);
    // Another tab takes the game: it goes to the background for good, its last save goes to
    // the page's storage, and no frame runs after.
    void stop();
    void backKey();
    // The browser took this finger away (touchcancel): its lift, coming next from SDL as an
    // ordinary one, is a cancel for the game.
    void fingerCancelled(long identifier);

private:
    bool openCanvas();
    void prepareWritableDir();
    void startServices();
    void fitCanvas();
    void handleEvent(const SDL_Event& event);
    void handleFinger(const SDL_TouchFingerEvent& event);
    void handleMouseButton(const SDL_MouseButtonEvent& event, bool pressed);
    void cancelTouches();
    // In the background while the page is hidden, covered by its turn-your-phone picture, or stopped.
    void updateBackground();
    void enterBackground();
    void enterForeground();
    void reportBattle();
    void end();
    SDL_FPoint outputSize() const;
    SDL_FPoint mouseToPixels(int x, int y) const;

    const WebOptions options_;
    host::SdlSession sdl_;
    host::WindowPtr window_;
    host::RendererPtr renderer_;
    host::HostMethodTable hostMethods_;
    std::optional<host::StandInServices> services_;
    host::FixedStep step_;
    std::optional<SaveMirror> save_;
    std::map<int, SDL_FPoint> touches_;  // fingers down, by game touch id, at their last place
    std::set<int> cancelled_;            // game touch ids whose next lift is a cancel
    int fittedWidth_ = 0;
    int fittedHeight_ = 0;
    double fittedRatio_ = 0.0;
    bool inBackground_ = false;
    bool hidden_ = false;
    bool covered_ = false;
    bool stopped_ = false;
    bool firstFrameShown_ = false;
    int battleReported_ = -1;  // what the page was last told: 1 a battle runs, 0 not, -1 nothing yet
    std::optional<host::GameSession> game_;  // last: shut down before everything it uses
};
