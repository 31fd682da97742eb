#pragma once
// The 960x640 field kept at 3:2 inside a window of any shape, with bars on the long sides, and
// window pixels mapped through it to design points (origin bottom left).
#include <SDL.h>

namespace Letterbox {

constexpr int kFieldWidth = 960;
constexpr int kFieldHeight = 640;

// The largest 3:2 rectangle centred in an output of width x height pixels.
SDL_Rect fit(int width, int height);
// A pixel of the output in design points; outside the field it lies beyond 0..960 x 0..640.
SDL_FPoint toDesign(const SDL_Rect& field, float x, float y);
bool inField(SDL_FPoint design);
// The nearest point of the field (a drag that leaves it stays on its edge).
SDL_FPoint clampToField(SDL_FPoint design);

}  // namespace Letterbox
