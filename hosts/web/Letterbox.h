#pragma once
// The game's field keeps its 960x640 shape in any window: the largest rectangle of that shape
// that fits, centred, with black bars on the two other sides.

struct CanvasSize {
    int width;
    int height;
    bool operator==(const CanvasSize&) const = default;
};

// In CSS pixels; at least 1x1 so that a window squeezed to nothing still has a canvas.
CanvasSize letterbox(double windowWidth, double windowHeight, double designWidth, double designHeight);
