/*
 * Matches on the key code alone, so held modifiers make no difference.
 */
#include "BackKey.h"

namespace host {

bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK; }

}  // namespace host
