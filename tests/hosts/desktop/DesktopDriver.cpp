// tb_desktop_driver EVENTS [tissueball options]: the desktop host with input pushed into its
// event queue at given frames, for tests under SDL's dummy video driver (or a virtual display). EVENTS has one event a
// line, "FRAME WHAT ARGS": resize W H, move X Y (as a window manager moves the frame), press X Y, release X Y, drag X Y (window coordinates),
// key NAME (f11, alt+enter, ctrl+q, escape), focus-lost, focus-gained, save-fails (the game
// tells the host a save failed), and "idle N" (the next
// N passes of the loop happen with no frames run, as in the background, before the next event).
#include <SDL.h>

#include <cstdio>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DesktopHost.h"
#include "DesktopOptions.h"
#include "HostMethods.h"

namespace {

struct Event {
    long frame = 0;
    std::string what;
    int a = 0;
    int b = 0;
    std::string name;
};

std::deque<Event> readEvents(const std::string& path) {
    std::deque<Event> events;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        Event event;
        if (!(words >> event.frame >> event.what)) continue;
        if (event.what == "key") words >> event.name;
        else words >> event.a >> event.b;
        events.push_back(event);
    }
    return events;
}

void pushMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

void pushKey(const std::string& name) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    if (name == "f11") event.key.keysym.sym = SDLK_F11;
    if (name == "alt+enter") {
        event.key.keysym.sym = SDLK_RETURN;
        event.key.keysym.mod = KMOD_LALT;
    }
    if (name == "ctrl+q") {
        event.key.keysym.sym = SDLK_q;
        event.key.keysym.mod = KMOD_LCTRL;
    }
    if (name == "escape") event.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&event);
}

void pushWindow(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: tb_desktop_driver EVENTS [tissueball options]\n", stderr);
        return 2;
    }
    std::deque<Event> events = readEvents(argv[1]);
    const DesktopOptionsResult parsed = parseDesktopOptions(argc - 1, argv + 1);
    if (!parsed.options) {
        std::fprintf(stderr, "tb_desktop_driver: %s\n", parsed.error.c_str());
        return 2;
    }
    DesktopHost host(*parsed.options);
    int idleLeft = 0;
    host.setLoopHook([&](long frames) {
        if (idleLeft > 0) {
            --idleLeft;
            return;
        }
        while (!events.empty() && events.front().frame <= frames) {
            const Event event = events.front();
            events.pop_front();
            SDL_Window* window = SDL_GetMouseFocus() ? SDL_GetMouseFocus() : SDL_GetWindowFromID(1);
            if (event.what == "resize" && window) SDL_SetWindowSize(window, event.a, event.b);
            if (event.what == "move" && window) SDL_SetWindowPosition(window, event.a, event.b);
            // The game's word that a save failed, as the progress store sends it.
            if (event.what == "save-fails") HostMethods::call(HostMethods::kOnSaveFailed);
            if (event.what == "press") pushMouse(SDL_MOUSEBUTTONDOWN, event.a, event.b);
            if (event.what == "drag") pushMouse(SDL_MOUSEMOTION, event.a, event.b);
            if (event.what == "release") pushMouse(SDL_MOUSEBUTTONUP, event.a, event.b);
            if (event.what == "key") pushKey(event.name);
            if (event.what == "focus-lost") pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
            if (event.what == "focus-gained") pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
            if (event.what == "idle") {
                idleLeft = event.a;
                return;
            }
        }
    });
    return host.run();
}
