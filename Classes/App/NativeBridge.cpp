/*
 * Owns the application and the engine's renderer wrapper, and steps the game one frame at a time.
 * Host events posted from other threads wait in a queue guarded by a mutex, and frame() hands them
 * to the application before the director's main loop runs. nativeInit() launches the game once;
 * later calls only refresh textures and sizes. The host keeps ownership of the SDL renderer.
 */
#include "App/NativeBridge.h"

#include <SDL.h>
#include <SDL_image.h>

#include "App/AppDelegate.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

NativeBridge& NativeBridge::getInstance() {
    static NativeBridge instance;
    return instance;
}

void NativeBridge::setRenderer(void* sdlRenderer) {
    renderer_ = sdlRenderer ? std::make_unique<engine::Renderer>(static_cast<SDL_Renderer*>(sdlRenderer)) : nullptr;
    engine::Director::getInstance()->setRenderer(renderer_.get());
}

void NativeBridge::nativeInit(int width, int height) {
    if (app_) {
        // The host made a new graphics context: pictures are uploaded again, nothing is rebuilt.
        engine::TextureCache::getInstance().reloadAllTextures();
        resize(width, height);
        return;
    }
    // The size is set before run(), because the launch already creates scenes.
    resize(width, height);
    engine::startLibraries();
    engine::Audio::getInstance().open();
    app_ = std::make_unique<AppDelegate>();
    app_->run();
}

void NativeBridge::resize(int width, int height) {
    engine::Director::getInstance()->setFrameSize(width, height);
    if (renderer_) renderer_->setOutputSize(width, height);
}

void NativeBridge::postItemProvide(int64_t productId, int count) {
    const std::lock_guard lock(eventsMutex_);
    events_.emplace_back(ItemProvided{productId, count});
}

void NativeBridge::postQorAPIComplete() {
    const std::lock_guard lock(eventsMutex_);
    events_.emplace_back(QorAPICompleted{});
}

void NativeBridge::deliverHostEvents() {
    std::vector<HostEvent> pending;
    {
        const std::lock_guard lock(eventsMutex_);
        // The swap keeps the lock short and lets callbacks run without it, so a callback may post
        // a new event without deadlock; that event waits for the next delivery.
        pending.swap(events_);
    }
    // Events drained before launch or after shutdown are dropped.
    if (!app_) return;
    for (const HostEvent& event : pending) {
        if (const auto* item = std::get_if<ItemProvided>(&event)) {
            app_->itemProvide(item->productId, item->count);
        } else {
            app_->qorAPIComplete();
        }
    }
}

void NativeBridge::frame(float dt, bool draw) {
    deliverHostEvents();
    // Without a renderer the game still advances but isn't asked to draw.
    engine::Director::getInstance()->mainLoop(dt, draw && renderer_);
}

void NativeBridge::pause() {
    if (app_) app_->applicationDidEnterBackground();
}

void NativeBridge::resume() {
    if (app_) app_->applicationWillEnterForeground();
}

bool NativeBridge::screenshot(const std::string& pngPath) {
    if (!renderer_) return false;
    engine::Director::getInstance()->drawScene();
    SDL_Renderer* sdl = renderer_->sdl();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl, &w, &h);
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!pixels) return false;
    bool ok = SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels->pixels, pixels->pitch) == 0;
    // The picture is opaque: the frame is drawn over black.
    if (ok) ok = IMG_SavePNG(pixels, pngPath.c_str()) == 0;
    if (!ok) engine::log("screenshot: cannot write %s (%s)", pngPath.c_str(), SDL_GetError());
    SDL_FreeSurface(pixels);
    return ok;
}

void NativeBridge::shutdown() {
    // The engine shuts down while the application and the renderer still exist; the application's
    // destructor then ends the audio.
    engine::shutdown();
    app_.reset();
    renderer_.reset();
    engine::Director::getInstance()->setRenderer(nullptr);
}
