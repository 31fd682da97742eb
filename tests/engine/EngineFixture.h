#pragma once
// Engine tests run frames on a clean director that draws with SDL's software renderer onto a
// 960x640 surface, so they can read back the pixels they draw.
#include <SDL.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Types.h"

namespace engine {
class Scene;
class Texture;

// Readable values in failure messages.
inline void PrintTo(const Color4B& c, std::ostream* os) {
    *os << "rgba(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ")";
}
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Size& s, std::ostream* os) { *os << s.width << "x" << s.height; }
}  // namespace engine

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = static_cast<float>(1.0 / 60.0);

    void SetUp() override;
    void TearDown() override;

    // Runs a fresh scene and lets one frame install it.
    engine::Scene* startScene();
    // Frames without drawing, as the headless host runs them.
    void frames(int count, float dt = kFrame);
    void frame(float dt = kFrame) { frames(1, dt); }
    // Draws the running scene onto the surface (cleared to black first).
    void draw();
    // The surface pixel under a design point (origin bottom left, y up).
    engine::Color4B pixelAt(float x, float y) const;

    // A picture of one colour, as an engine texture (autoreleased).
    static engine::Texture* solidTexture(int width, int height, engine::Color4B color);
    static std::vector<std::string> takeLog();

private:
    struct SurfaceFree {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    struct RendererFree {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    };
    std::unique_ptr<SDL_Surface, SurfaceFree> surface_;
    std::unique_ptr<SDL_Renderer, RendererFree> sdlRenderer_;
    std::unique_ptr<engine::Renderer> renderer_;
};

// A node that writes its name into a shared journal when it draws.
class DrawProbe : public engine::Node {
public:
    DrawProbe(std::string name, std::vector<std::string>* journal) : name_(std::move(name)), journal_(journal) {}
    void draw(engine::Renderer&, const engine::Affine&) override { journal_->push_back(name_); }

private:
    std::string name_;
    std::vector<std::string>* journal_;
};

// A layer that takes touches and writes each event it gets into a shared journal as
// "name:began", "name:moved", "name:ended", "name:cancelled".
class TouchProbe : public engine::Layer {
public:
    TouchProbe(std::string name, std::vector<std::string>* journal, bool claims, int priority = 0,
               bool swallows = true);
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

private:
    std::string name_;
    std::vector<std::string>* journal_;
    bool claims_;
};
