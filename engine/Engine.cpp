/*
 * Starts the image and font libraries and tears down the engine's shared state. Shutdown releases
 * the scenes first, then the caches their nodes draw from.
 */
#include "engine/Engine.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace engine {

bool startLibraries() {
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        log("engine: cannot start the image library (%s)", IMG_GetError());
        return false;
    }
    // The fonts may already have started this library on their own, and TTF_Init counts its calls.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("engine: cannot start the font library (%s)", TTF_GetError());
        return false;
    }
    return true;
}

void shutdown() {
    Director::getInstance()->reset();
    SpriteFrameCache::getInstance().removeAll();
    TextureCache::getInstance().removeAllTextures();
    Label::closeFonts();
    Audio::getInstance().end();
    // Last, to release what the steps above left in the pool.
    AutoreleasePool::getInstance().drain();
}

}  // namespace engine
