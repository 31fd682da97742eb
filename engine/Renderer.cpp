/*
 * Maps design points to output pixels and issues the SDL calls for quads, rectangles and clipping.
 * Drawing goes between beginFrame, which resets the counter and the clip, and endFrame, which
 * presents the result. Corners pass through the world transform first and toOutput second. The
 * scale factors and the scissor stack are shared by all drawing, so capture saves them, draws a
 * node into an offscreen target with its own values and puts them back.
 */
#include "engine/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer) {
    int w = 960, h = 640;
    // With a null renderer or a failed query the factors keep their initial 1, so one point is one
    // pixel.
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) setOutputSize(w, h);
}

void Renderer::setOutputSize(int width, int height) {
    scaleX_ = static_cast<float>(width) / 960.0f;
    scaleY_ = static_cast<float>(height) / 640.0f;
}

// Design y grows upwards and output y downwards. On a 1920 by 1280 output both factors are 2, and
// the point (100, 600) lands on pixel (200, 80).
Vec2 Renderer::toOutput(Vec2 design) const { return {design.x * scaleX_, (designHeight_ - design.y) * scaleY_}; }

void Renderer::beginFrame() {
    drawCalls_ = 0;
    // A push left without its pop ends here and cannot clip the next frame.
    scissors_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void Renderer::endFrame() { SDL_RenderPresent(renderer_); }

void Renderer::drawTexture(Texture& texture, const Rect& source, const Rect& quad, const Affine& world,
                           Color4B color, bool additive) {
    // Invisible quads return before the texture is requested and are not counted as draw calls.
    if (color.a == 0 || quad.width <= 0.0f || quad.height <= 0.0f) return;
    SDL_Texture* sdlTexture = texture.sdlTexture(renderer_);
    if (!sdlTexture) return;
    ++drawCalls_;
    SDL_SetTextureBlendMode(sdlTexture, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);

    const Vec2 bl = toOutput(world.apply({quad.x, quad.y}));
    const Vec2 br = toOutput(world.apply({quad.x + quad.width, quad.y}));
    const Vec2 tl = toOutput(world.apply({quad.x, quad.y + quad.height}));
    const Vec2 tr = toOutput(world.apply({quad.x + quad.width, quad.y + quad.height}));

    // Unrotated, unflipped quads take the plain copy path, which the software renderer does fastest.
    if (world.b == 0.0f && world.c == 0.0f && world.a > 0.0f && world.d > 0.0f) {
        SDL_SetTextureColorMod(sdlTexture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(sdlTexture, color.a);
        const SDL_Rect src{static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.width),
                           static_cast<int>(source.height)};
        // After the flip the top left corner has the smallest x and y. At scale 1, a 100 by 50
        // quad at the design origin gives the rectangle (0, 590, 100, 50).
        const SDL_FRect dst{tl.x, tl.y, br.x - tl.x, br.y - tl.y};
        SDL_RenderCopyF(renderer_, sdlTexture, &src, &dst);
        return;
    }
    // The tint travels in the vertices on this path, so modulation left on the texture by the
    // plain path is set back to neutral.
    SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(sdlTexture, 255);
    const float tw = static_cast<float>(texture.getPixelsWide());
    const float th = static_cast<float>(texture.getPixelsHigh());
    // Vertices take texture coordinates as fractions: in a texture 256 pixels wide, a source at x
    // 64 with width 32 runs from 0.25 to 0.375.
    const float u0 = source.x / tw, u1 = (source.x + source.width) / tw;
    const float v0 = source.y / th, v1 = (source.y + source.height) / th;
    const SDL_Color c{color.r, color.g, color.b, color.a};
    const SDL_Vertex vertices[4] = {
        {{tl.x, tl.y}, c, {u0, v0}},
        {{tr.x, tr.y}, c, {u1, v0}},
        {{br.x, br.y}, c, {u1, v1}},
        {{bl.x, bl.y}, c, {u0, v1}},
    };
    // Two triangles that share the diagonal from top left to bottom right.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, sdlTexture, vertices, 4, indices, 6);
}

void Renderer::drawSolidRect(const Affine& world, Size size, Color4B color) {
    if (color.a == 0) return;
    ++drawCalls_;
    const Vec2 bl = toOutput(world.apply({0, 0}));
    const Vec2 br = toOutput(world.apply({size.width, 0}));
    const Vec2 tl = toOutput(world.apply({0, size.height}));
    const Vec2 tr = toOutput(world.apply({size.width, size.height}));
    const SDL_Color c{color.r, color.g, color.b, color.a};
    // The texture coordinates are all zero because no texture is bound.
    const SDL_Vertex vertices[4] = {{{tl.x, tl.y}, c, {0, 0}}, {{tr.x, tr.y}, c, {0, 0}},
                                    {{br.x, br.y}, c, {0, 0}}, {{bl.x, bl.y}, c, {0, 0}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, vertices, 4, indices, 6);
}

void Renderer::pushScissor(const Rect& designRect) {
    // The top left corner is taken because the stack holds rectangles with a top-left origin.
    const Vec2 topLeft = toOutput({designRect.x, designRect.y + designRect.height});
    Rect clip{topLeft.x, topLeft.y, designRect.width * scaleX_, designRect.height * scaleY_};
    // A nested clip can only narrow the one around it: (50, 50, 100, 100) inside (0, 0, 100, 100)
    // leaves (50, 50, 50, 50). Rectangles that don't overlap leave a zero size, which is still
    // pushed so that every push has its pop.
    if (!scissors_.empty()) {
        const Rect& outer = scissors_.back();
        const float x0 = std::max(clip.x, outer.x), y0 = std::max(clip.y, outer.y);
        const float x1 = std::min(clip.maxX(), outer.maxX()), y1 = std::min(clip.maxY(), outer.maxY());
        clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    scissors_.push_back(clip);
    applyClip();
}

void Renderer::popScissor() {
    // A pop on an empty stack is harmless and leaves clipping off.
    if (!scissors_.empty()) scissors_.pop_back();
    applyClip();
}

void Renderer::applyClip() {
    if (scissors_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& r = scissors_.back();
    // Width and height are rounded as well, so a clip 0.4 pixels wide becomes 0 and takes the
    // hidden-pixel branch below.
    const SDL_Rect clip{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                        static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
    // An empty clip rectangle would mean "no clipping" to SDL; clip to one hidden pixel instead.
    if (clip.w <= 0 || clip.h <= 0) {
        const SDL_Rect none{-10, -10, 1, 1};
        SDL_RenderSetClipRect(renderer_, &none);
        return;
    }
    SDL_RenderSetClipRect(renderer_, &clip);
}

// Returns null on failure. The texture comes from make, so a caller that needs it beyond the next
// drain of the pool must retain it.
Texture* Renderer::capture(Node& node, Size size) {
    const int w = static_cast<int>(size.width);
    const int h = static_cast<int>(size.height);
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) {
        log("capture: no offscreen target (%s)", SDL_GetError());
        return nullptr;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    const float savedX = scaleX_, savedY = scaleY_;
    const std::vector<Rect> savedScissors = scissors_;
    SDL_SetRenderTarget(renderer_, target);
    // The image is measured in points, so the window's scale must not apply while the node is
    // drawn.
    scaleX_ = scaleY_ = 1.0f;
    scissors_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
    SDL_RenderClear(renderer_);
    node.visit(*this, Affine::identity());

    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    // Reads from the current render target, so this has to come before the previous target is
    // restored.
    const bool read = pixels && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels->pixels,
                                                     pixels->pitch) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    SDL_DestroyTexture(target);
    scaleX_ = savedX;
    scaleY_ = savedY;
    scissors_ = savedScissors;
    // Runs after the stack is restored, so that SDL's clip matches it again.
    applyClip();
    if (!read) {
        log("capture: cannot read the pixels back (%s)", SDL_GetError());
        if (pixels) SDL_FreeSurface(pixels);
        return nullptr;
    }
    // The surface is handed to the texture here; only the failure path above frees it.
    return make<Texture>(pixels, std::string());
}

}  // namespace engine
