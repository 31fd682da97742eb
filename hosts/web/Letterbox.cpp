#include "Letterbox.h"

#include <algorithm>
#include <cmath>

CanvasSize letterbox(double windowWidth, double windowHeight, double designWidth, double designHeight) {
    if (!(windowWidth > 0.0) || !(windowHeight > 0.0) || !(designWidth > 0.0) || !(designHeight > 0.0)) {
        return {1, 1};
    }
    const double scale = std::min(windowWidth / designWidth, windowHeight / designHeight);
    // Floor, not round: the canvas must never overflow the window and bring scroll bars.
    const int width = static_cast<int>(std::floor(designWidth * scale + 1e-6));
    const int height = static_cast<int>(std::floor(designHeight * scale + 1e-6));
    return {std::max(width, 1), std::max(height, 1)};
}
