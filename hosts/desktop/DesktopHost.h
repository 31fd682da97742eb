#pragma once
// The game in a window: the mouse is touch 0, Esc and Backspace are the back key, F11 and
// Alt+Enter switch full screen, Ctrl+Q quits; losing focus or minimising sends the game to the
// background, where nothing runs or draws until it comes back. The game steps at a fixed 60 a
// second. The host application's part (start-up service, store, banner) is played by the hosts'
// stand-in services; what they must tell the player is shown in a message window.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DesktopOptions.h"
#include "DesktopWindow.h"
#include "FixedStep.h"
#include "GameSession.h"
#include "HostMethodTable.h"
#include "PlayerMessage.h"
#include "Sdl.h"
#include "SessionRecorder.h"
#include "StandInServices.h"

class DesktopHost {
public:
    explicit DesktopHost(const DesktopOptions& options);
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Finds the resources and the writable directory, then opens the window, launches the game
    // and runs it until it ends; returns the exit code. Nothing shows before the checks pass.
    int run();

    // For a driving program: called before each pass of the loop with the frames run so far.
    void setLoopHook(std::function<void(long frames)> hook) { loopHook_ = std::move(hook); }

private:
    // --lang, else the language remembered in the settings, else the system's.
    std::string chooseLanguage() const;
    bool findResources();
    bool prepareWritableDir();
    bool startRecording(long seed);
    bool openWindow();
    void startServices();
    // The first failed save of a session tells the player in a message window; the log has each one.
    void tellSaveFailed();
    // Messages come from inside the game's frame: shown between frames.
    void tell(const host::PlayerMessage& message);
    void showMessages();
    void loop();
    void sleepUntilNextStep();
    void runStep(bool draw);
    void waitInBackground();
    void handleEvent(const SDL_Event& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleMouseButton(const SDL_MouseButtonEvent& event, bool pressed);
    void handleMouseMotion(const SDL_MouseMotionEvent& event);
    void enterBackground();
    void enterForeground();
    void applyLetterbox();
    bool saveSettings();

    const DesktopOptions options_;
    std::string resourceDir_;
    std::string language_;           // the game's, chosen at start (see chooseLanguage)
    WindowSettings savedSettings_;   // the settings file as the run found it
    std::string presentDay_;         // the day of the last daily present, kept in the settings file
    std::string writableDir_;
    std::string settingsFile_;
    std::optional<host::SdlSession> sdl_;
    DesktopWindow window_;
    SDL_Rect field_{0, 0, 0, 0};
    host::HostMethodTable hostMethods_;
    std::optional<host::StandInServices> services_;
    host::SessionRecorder recorder_;
    host::FixedStep step_;
    std::function<void(long)> loopHook_;
    long frames_ = 0;
    bool mouseDown_ = false;
    SDL_FPoint lastTouch_{0.0f, 0.0f};  // design points
    bool inBackground_ = false;
    bool closeAsked_ = false;
    bool saveFailureTold_ = false;
    std::vector<host::PlayerMessage> messages_;  // to show after the frame
    std::optional<host::GameSession> game_;  // last: shut down before everything it uses
};
