// One frame of a busy scene on the software backend (what the headless host draws for a shot):
// a full-screen background, 100 moving sprites (a fifth of them spinning, like balls) and 10
// labels; and the same pictures at the same places drawn with plain SDL calls, as the yardstick
// for the engine's own cost.
#include <SDL.h>
#include <SDL_ttf.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

using namespace engine;

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 640;
constexpr int kSprites = 100;
constexpr int kSpinEvery = 5;
constexpr int kLabels = 10;
// Every frame advances by this fixed step whatever the real time taken, so the 2-second swing
// repeats about every 120 frames.
constexpr float kFrame = static_cast<float>(1.0 / 60.0);
constexpr float kSwing = 30.0f;   // points moved each way, one second each
constexpr float kSpin = 180.0f;   // degrees a second

// Returns the first candidate that exists, the game's own font before the system ones, or an empty
// string when there is none; buildPlainLabels() checks for that.
std::string fontFile() {
    const std::string candidates[] = {
        std::string(TB_RESOURCES_DIR) + "/font/heumnemo162.smf",
        "/usr/share/fonts/truetype/nanum/NanumSquareRoundR.ttf",
        "/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    for (const std::string& path : candidates) {
        if (std::filesystem::exists(path)) return path;
    }
    return {};
}

// Pictures made here: an opaque gradient background and soft-edged figures with alpha.
SDL_Surface* backgroundPicture() {
    // The format is 4 bytes a pixel, but pitch is in bytes and may include padding, so rows are
    // stepped by pitch / 4 and not by the width.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ABGR8888);
    auto* pixels = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The gradient stays inside a byte: red runs from 60 to 179 and green from 140 to 219.
            pixels[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, static_cast<Uint8>(60 + x / 8),
                                                         static_cast<Uint8>(140 + y / 8), 90, 255);
        }
    }
    return s;
}

// Draws an ellipse that fills the w x h box: each pixel's distance from the centre is measured in
// units of the half-width and half-height, so 1 is the edge.
SDL_Surface* figurePicture(int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    auto* pixels = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The half samples pixel centres and keeps the figure symmetric: at w = 50 the
            // outermost columns give -0.98 and 0.98.
            const float dx = (x + 0.5f) / w * 2.0f - 1.0f;
            const float dy = (y + 0.5f) / h * 2.0f - 1.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Opaque up to 0.85, clear from 1, and a linear ramp between: d = 0.925 gives an alpha
            // of about 127. The soft rim makes blending necessary in both benchmarks.
            const auto alpha = static_cast<Uint8>(d >= 1.0f ? 0 : d > 0.85f ? (1.0f - d) / 0.15f * 255 : 255);
            pixels[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, r, g, b, alpha);
        }
    }
    return s;
}

const char* const kTexts[kLabels] = {"점수 12345", "남은 시간 59", "공 10개", "메달 250", "스테이지 1-3",
                                     "체력 100",   "파워 50",      "적 3명",   "일시 정지",  "티슈볼"};

// Centres on a grid of 10 by 10, x from 60 to 870 and y from 40 to 535, with y pointing up. Both
// the scene and drawPlain() take their places from here, so a change keeps the two alike.
Vec2 homeOf(int i) { return {60.0f + 90.0f * static_cast<float>(i % 10), 40.0f + 55.0f * static_cast<float>(i / 10)}; }
// Two rows of five at y 600 and 560, above the sprite grid.
Vec2 labelHome(int i) { return {96.0f + 192.0f * static_cast<float>(i % 5), 600.0f - 40.0f * static_cast<float>(i / 5)}; }

// Everything both benchmarks draw with: one software renderer on one surface.
struct Stage {
    // The order matters: the software renderer draws into the surface, so the surface comes first,
    // and buildScene() needs the textures, the font and the Director's renderer because it already
    // draws a frame.
    Stage() {
        startLibraries();
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<Renderer>(sdl);
        Director::getInstance()->setRenderer(renderer.get());

        background = make<Texture>(backgroundPicture(), std::string());
        figures = {make<Texture>(figurePicture(70, 100, 220, 60, 50), std::string()),
                   make<Texture>(figurePicture(50, 50, 60, 200, 80), std::string()),
                   make<Texture>(figurePicture(48, 48, 240, 220, 60), std::string())};
        ball = make<Texture>(figurePicture(32, 32, 250, 250, 250), std::string());
        font = fontFile();
        buildScene();
        buildPlainLabels();
    }

    // Everything that may hold textures is let go while the SDL renderer is alive, since
    // SDL_DestroyRenderer also frees the textures made from it and a later release would touch
    // freed memory. The surface goes last because the renderer draws into it.
    ~Stage() {
        for (SDL_Texture* t : plainLabels) SDL_DestroyTexture(t);
        Director::getInstance()->reset();
        scene.reset();
        background.reset();
        figures.clear();
        ball.reset();
        Label::closeFonts();
        // Objects waiting in the pool may still hold references, so it is drained before the
        // renderer is taken away.
        AutoreleasePool::getInstance().drain();
        Director::getInstance()->setRenderer(nullptr);
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }

    // Picks the ball for every fifth index, the same ones that spin, and shares three figures
    // among the rest: 0 is a ball, 1 the 50 x 50 figure, 2 the 48 x 48 one. Scene and plain
    // drawing both ask here, so they draw the same pictures.
    Texture* textureOf(int i) const { return i % kSpinEvery == 0 ? ball.get() : figures[i % figures.size()].get(); }

    void buildScene() {
        scene = Scene::create();
        Sprite* back = Sprite::createWithTexture(background);
        back->setPosition(480, 320);
        scene->addChild(back, -1);
        for (int i = 0; i < kSprites; ++i) {
            Sprite* sprite = Sprite::createWithTexture(textureOf(i));
            sprite->setPosition(homeOf(i));
            // Out and back in 2 seconds, ending where it began, so the repeats do not drift.
            // drawPlain() computes the same path by formula; change both together.
            sprite->runAction(RepeatForever::create(Sequence::create(
                {MoveBy::create(1.0f, {kSwing, 0.0f}), MoveBy::create(1.0f, {-kSwing, 0.0f})})));
            // A full turn in 2 seconds, which is kSpin degrees a second as in drawPlain().
            if (i % kSpinEvery == 0) sprite->runAction(RepeatForever::create(RotateBy::create(2.0f, 2.0f * kSpin)));
            // Depths run from 105 for the top row (y = 535) to 600 for the bottom one (y = 40),
            // which fits between the background at -1 and the labels at 1000.
            scene->addChild(sprite, 640 - static_cast<int>(homeOf(i).y));  // depth by feet, as the field does
        }
        for (int i = 0; i < kLabels; ++i) {
            Label* label = Label::create(kTexts[i], font, 24);
            label->setPosition(labelHome(i));
            scene->addChild(label, 1000);
        }
        Director::getInstance()->runWithScene(scene);
        // One drawn frame here keeps first-frame work out of the timed loops.
        Director::getInstance()->mainLoop(kFrame, true);
    }

    // Renders each label once into a texture, with the same font file and size as the scene's
    // labels, so drawPlain() only has to copy it.
    void buildPlainLabels() {
        TTF_Font* ttf = font.empty() ? nullptr : TTF_OpenFont(font.c_str(), 24);
        for (const char* text : kTexts) {
            SDL_Surface* s = ttf ? TTF_RenderUTF8_Blended(ttf, text, SDL_Color{255, 255, 255, 255}) : nullptr;
            // A failed label is stored as null to keep the indices in step with labelHome();
            // drawPlain() skips it. The texture has its own copy of the pixels, so the surface can
            // be freed.
            plainLabels.push_back(s ? SDL_CreateTextureFromSurface(sdl, s) : nullptr);
            if (s) SDL_FreeSurface(s);
        }
        if (ttf) TTF_CloseFont(ttf);
    }

    // The plain version of one frame at time t: the same textures, places and turns.
    void drawPlain(float t) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_RenderCopy(sdl, background->sdlTexture(sdl), nullptr, nullptr);
        const float phase = std::fmod(t, 2.0f);
        // A triangle wave matching the two MoveBy steps: 15 points at t = 0.5, 30 at t = 1 and 15
        // again at t = 1.5.
        const float swing = phase < 1.0f ? kSwing * phase : kSwing * (2.0f - phase);
        for (int i = 0; i < kSprites; ++i) {
            Texture* texture = textureOf(i);
            const float w = static_cast<float>(texture->getPixelsWide());
            const float h = static_cast<float>(texture->getPixelsHigh());
            const Vec2 at = homeOf(i);
            // Turns a centre with y up into SDL's top left corner with y down: sprite 1, 50 x 50
            // at (150, 40), lands at (125, 575) when the swing is 0.
            const SDL_FRect dst{at.x + swing - w / 2, static_cast<float>(kHeight) - at.y - h / 2, w, h};
            if (i % kSpinEvery == 0) {
                // The null centre makes SDL turn the picture about the middle of dst, and fmod
                // keeps the angle below a full turn.
                SDL_RenderCopyExF(sdl, texture->sdlTexture(sdl), nullptr, &dst, std::fmod(kSpin * t, 360.0f), nullptr,
                                  SDL_FLIP_NONE);
            } else {
                SDL_RenderCopyF(sdl, texture->sdlTexture(sdl), nullptr, &dst);
            }
        }
        for (int i = 0; i < kLabels; ++i) {
            if (!plainLabels[i]) continue;
            int w = 0, h = 0;
            SDL_QueryTexture(plainLabels[i], nullptr, nullptr, &w, &h);
            const Vec2 at = labelHome(i);
            const SDL_Rect dst{static_cast<int>(at.x) - w / 2, kHeight - static_cast<int>(at.y) - h / 2, w, h};
            SDL_RenderCopy(sdl, plainLabels[i], nullptr, &dst);
        }
        SDL_RenderPresent(sdl);
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> renderer;
    RefPtr<Texture> background;
    std::vector<RefPtr<Texture>> figures;
    RefPtr<Texture> ball;
    std::string font;
    RefPtr<Scene> scene;
    // Raw textures owned by the stage, one for each entry of kTexts and possibly null.
    std::vector<SDL_Texture*> plainLabels;
};

// Built on first use and shared by all benchmarks here, so the costly setup happens once and the
// scene runs on from one benchmark to the next.
Stage& stage() {
    static Stage instance;
    return instance;
}

void BM_EngineFrame(benchmark::State& state) {
    // Fetched before the loop so that building the stage is not timed.
    Stage& s = stage();
    for (auto _ : state) Director::getInstance()->mainLoop(kFrame, true);
    state.counters["draw calls"] = s.renderer->drawCalls();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

void BM_PlainSdlFrame(benchmark::State& state) {
    Stage& s = stage();
    float t = 0.0f;
    for (auto _ : state) {
        s.drawPlain(t);
        t += kFrame;
    }
}
BENCHMARK(BM_PlainSdlFrame)->Unit(benchmark::kMillisecond);

// Both frames in turn, so that a busy machine slows them alike: the ratio is the engine's own cost.
void BM_EngineOverPlain(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Stage& s = stage();
    float t = 0.0f;
    Clock::duration engine{}, plain{};
    for (auto _ : state) {
        const auto start = Clock::now();
        Director::getInstance()->mainLoop(kFrame, true);
        const auto middle = Clock::now();
        s.drawPlain(t);
        // The middle reading ends one interval and starts the other, and the sums are updated
        // outside both, so neither side pays for the bookkeeping.
        plain += Clock::now() - middle;
        engine += middle - start;
        t += kFrame;
    }
    const double frames = static_cast<double>(state.iterations());
    // Averages per iteration; the time the library itself reports for this benchmark covers both
    // frames together.
    const double engineMs = std::chrono::duration<double, std::milli>(engine).count() / frames;
    const double plainMs = std::chrono::duration<double, std::milli>(plain).count() / frames;
    state.counters["engine ms"] = engineMs;
    state.counters["plain ms"] = plainMs;
    state.counters["ratio"] = plainMs > 0.0 ? engineMs / plainMs : 0.0;
}
BENCHMARK(BM_EngineOverPlain)->Unit(benchmark::kMillisecond);

// The frame without drawing, as the headless host runs most frames.
void BM_EngineUpdateOnly(benchmark::State& state) {
    // Called for its effect only: it makes sure the Director has the scene to update.
    stage();
    for (auto _ : state) Director::getInstance()->mainLoop(kFrame, false);
}
BENCHMARK(BM_EngineUpdateOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
