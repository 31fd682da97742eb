/*
 * Pairs SDL_Init with SDL_Quit, which runs even after a failed start.
 */
#include "Sdl.h"

namespace host {

SdlSession::SdlSession(Uint32 subsystems) : ok_(SDL_Init(subsystems) == 0) {}

SdlSession::~SdlSession() { SDL_Quit(); }

}  // namespace host
