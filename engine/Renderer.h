#pragma once
// Drawing through SDL's 2D renderer: textured quads under any affine transform, solid rectangles,
// scissor clipping and the capture into an offscreen image. Design points map to output pixels
// with separate horizontal and vertical factors, y flipped.
#include <vector>

#include "engine/Types.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Node;
class Texture;

class Renderer {
public:
    explicit Renderer(SDL_Renderer* renderer);
    SDL_Renderer* sdl() const { return renderer_; }

    // Output size in pixels (the window or the headless surface).
    void setOutputSize(int width, int height);

    void beginFrame();
    void endFrame();

    // Draws the pixels `source` (texture pixels, origin top left) of texture onto the node-space
    // rectangle `quad` (points, origin bottom left) under `world`.
    void drawTexture(Texture& texture, const Rect& source, const Rect& quad, const Affine& world, Color4B color,
                     bool additive = false);
    void drawSolidRect(const Affine& world, Size size, Color4B color);

    // Clip to a rectangle in design points until the matching pop.
    void pushScissor(const Rect& designRect);
    void popScissor();

    // Draws node into an offscreen image of `size` points cleared to opaque white.
    Texture* capture(Node& node, Size size);

    // Quads drawn since the last beginFrame (benchmarks, tests).
    int drawCalls() const { return drawCalls_; }

private:
    Vec2 toOutput(Vec2 design) const;
    void applyClip();

    SDL_Renderer* renderer_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float designHeight_ = 640.0f;
    std::vector<Rect> scissors_;  // in output pixels, top-left origin
    int drawCalls_ = 0;
};

}  // namespace engine
