/*
 * fit places the field in the window, and toDesign uses that rectangle to turn pixels into design
 * points, which inField and clampToField then test or limit.
 */
#include "Letterbox.h"

#include <algorithm>

namespace Letterbox {

SDL_Rect fit(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // 64-bit: a window is never that large, but the products need not overflow to prove it.
    const long long w = width, h = height;
    // Each side is capped by what the other allows: 1920x1200 gives 1800x1200, leaving bars of 60
    // pixels left and right.
    const int fieldW = static_cast<int>(std::min(w, h * kFieldWidth / kFieldHeight));
    const int fieldH = static_cast<int>(std::min(h, w * kFieldHeight / kFieldWidth));
    // Sides of at least 1 keep toDesign from dividing by zero.
    return {(width - fieldW) / 2, (height - fieldH) / 2, std::max(fieldW, 1), std::max(fieldH, 1)};
}

SDL_FPoint toDesign(const SDL_Rect& field, float x, float y) {
    const float sx = static_cast<float>(kFieldWidth) / static_cast<float>(field.w);
    const float sy = static_cast<float>(kFieldHeight) / static_cast<float>(field.h);
    // Pixel rows grow downwards and design y upwards, hence the subtraction: the field's top row
    // maps to 640.
    return {(x - static_cast<float>(field.x)) * sx, static_cast<float>(kFieldHeight) - (y - static_cast<float>(field.y)) * sy};
}

bool inField(SDL_FPoint design) {
    return design.x >= 0.0f && design.x <= kFieldWidth && design.y >= 0.0f && design.y <= kFieldHeight;
}

SDL_FPoint clampToField(SDL_FPoint design) {
    return {std::clamp(design.x, 0.0f, static_cast<float>(kFieldWidth)),
            std::clamp(design.y, 0.0f, static_cast<float>(kFieldHeight))};
}

}  // namespace Letterbox
