/*
 * Builds the world around each engine test: an SDL surface in memory, a software renderer that
 * draws onto it, and the engine's Renderer on top, which is handed to the shared director. Tests
 * move time on with frames, which draw nothing, so they must call draw before pixelAt can read
 * fresh pixels from the surface. Director, caches, pool and log are singletons that outlive a
 * test, so set-up and tear-down empty them. The touch probes write the events they get into a
 * journal owned by the test.
 */
#include "engine/EngineFixture.h"

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

using namespace engine;

void EngineFixture::SetUp() {
    ASSERT_TRUE(startLibraries());
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_NE(surface_, nullptr) << SDL_GetError();
    sdlRenderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    ASSERT_NE(sdlRenderer_, nullptr) << SDL_GetError();
    renderer_ = std::make_unique<Renderer>(sdlRenderer_.get());
    Director* director = Director::getInstance();
    director->reset();
    director->setRenderer(renderer_.get());
    // Throws away lines logged up to here, so that they are not taken for the test's own.
    takeLog();
}

void EngineFixture::TearDown() {
    Director* director = Director::getInstance();
    // Scenes, cached frames, textures and pooled objects go while the renderer they were drawn
    // with still exists. After that the three layers are taken down in reverse order of their
    // creation, as each one uses the next.
    director->reset();
    SpriteFrameCache::getInstance().removeAll();
    TextureCache::getInstance().removeAllTextures();
    AutoreleasePool::getInstance().drain();
    director->setRenderer(nullptr);
    renderer_.reset();
    sdlRenderer_.reset();
    surface_.reset();
}

Scene* EngineFixture::startScene() {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    // This frame also drains the pool, so from here on the director keeps the scene alive; the
    // returned pointer holds no reference.
    frame();
    return scene;
}

void EngineFixture::frames(int count, float dt) {
    for (int i = 0; i < count; ++i) Director::getInstance()->mainLoop(dt, false);
}

void EngineFixture::draw() { Director::getInstance()->drawScene(); }

Color4B EngineFixture::pixelAt(float x, float y) const {
    SDL_Surface* s = surface_.get();
    const int column = static_cast<int>(x);
    // Surface rows count down from the top: y 638.5 gives row 1, and y 0 gives row 640, which is
    // outside and reads as transparent black.
    const int row = static_cast<int>(640.0f - y);
    if (column < 0 || column >= s->w || row < 0 || row >= s->h) return {0, 0, 0, 0};
    // The pitch is in bytes and may include padding, so the row is found in bytes before the
    // pixels are read as 32-bit values.
    const auto* line = static_cast<const uint8_t*>(s->pixels) + row * s->pitch;
    const Uint32 value = reinterpret_cast<const Uint32*>(line)[column];
    Color4B c;
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

Texture* EngineFixture::solidTexture(int width, int height, Color4B color) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, color.r, color.g, color.b, color.a));
    return make<Texture>(s, std::string());
}

std::vector<std::string> EngineFixture::takeLog() { return Log::getInstance().takeLines(); }

TouchProbe::TouchProbe(std::string name, std::vector<std::string>* journal, bool claims, int priority, bool swallows)
    : name_(std::move(name)), journal_(journal), claims_(claims) {
    setTouchPriority(priority);
    setSwallowsTouches(swallows);
    setTouchEnabled(true);
}

bool TouchProbe::touchBegan(Touch*) {
    journal_->push_back(name_ + ":began");
    // The answer to the began event says whether this layer claims the touch; the event is in the
    // journal either way.
    return claims_;
}

void TouchProbe::touchMoved(Touch*) { journal_->push_back(name_ + ":moved"); }
void TouchProbe::touchEnded(Touch*) { journal_->push_back(name_ + ":ended"); }
void TouchProbe::touchCancelled(Touch*) { journal_->push_back(name_ + ":cancelled"); }
