#pragma once
// The phone's back key on a keyboard: Esc, Backspace, and the back key some keyboards and
// remotes have.
#include <SDL.h>

namespace host {

bool isBackKey(SDL_Keycode key);

}  // namespace host
