/*
 * Creates a renderer with a software fallback and ties SDL's start and shutdown to an object's
 * lifetime.
 */
#include "Sdl.h"

#include "HostLog.h"

namespace host {

RendererPtr createRenderer(SDL_Window* window, const char* surface) {
    RendererPtr renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    if (!renderer) {
        logLine("tissueball: no accelerated renderer for the %s (%s); drawing in software", surface, SDL_GetError());
        // Render-target support is asked for in both attempts.
        renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    }
    if (!renderer) logLine("tissueball: cannot draw into the %s (%s)", surface, SDL_GetError());
    return renderer;
}

SdlSession::SdlSession(Uint32 subsystems) : ok_(SDL_Init(subsystems) == 0) {}

// Runs even when SDL_Init failed, which SDL permits. It shuts down all subsystems, so windows and
// renderers must be destroyed first: declare their handles after the session.
SdlSession::~SdlSession() { SDL_Quit(); }

}  // namespace host
