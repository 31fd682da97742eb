#pragma once
// Owning handles for the SDL objects the hosts create.
#include <SDL.h>

#include <memory>

namespace host {

struct SdlDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;

// The renderer a host draws the game with: accelerated (OpenGL, WebGL) where it can be, else in
// software; null (logged, naming `surface`: "window", "canvas") when neither can draw there.
RendererPtr createRenderer(SDL_Window* window, const char* surface);

// SDL_Init for the lifetime of the object; ok() tells whether it started.
class SdlSession {
public:
    explicit SdlSession(Uint32 subsystems);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    bool ok() const { return ok_; }

private:
    bool ok_;
};

}  // namespace host
