/*
 * Loads images from disk, uploads them to the renderer when first needed and shares them by path.
 * TextureCache decodes a file into a surface and wraps it in a Texture; sdlTexture later turns
 * that surface into a renderer texture, and does so again after invalidate or for a different
 * renderer. Once a file's pixels are uploaded the surface is freed, so a remake reads the file
 * again.
 */
#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {

// Decodes the picture at path, read as a bounded regular file; null, with problem set, when it is not one.
SDL_Surface* loadImage(const std::string& path, std::string& problem) {
    const FileContents file = FileUtils::readRegularFile(FileUtils::getInstance().fullPathForFilename(path),
                                                         FileUtils::kMaxResourceBytes);
    if (!file.bytes) {
        problem = file.problem;
        return nullptr;
    }
    // The memory stream reads the file's bytes in place, so they must stay alive until decoding
    // ends; the final 1 makes SDL_image close the stream. The caller owns the returned surface.
    SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(file.bytes->data(), static_cast<int>(file.bytes->size())), 1);
    if (!surface) problem = IMG_GetError();
    return surface;
}

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // A failed query counts as not software, which sends opaque pictures through the alpha
    // conversion.
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// An opaque picture goes up with an alpha channel on a GPU renderer: drawn into a render target
// (the capture) SDL's GLES2 renderer (WebGL) reads the padding byte of an alpha-less texture as
// its alpha, and that byte is 0, so the captured field came out transparent. The software
// renderer keeps the faster opaque copy.
SDL_Texture* upload(SDL_Renderer* renderer, SDL_Surface* surface) {
    const bool opaque = surface->format->Amask == 0 && surface->format->BytesPerPixel >= 3 && !SDL_HasColorKey(surface);
    if (!opaque || isSoftware(renderer)) return SDL_CreateTextureFromSurface(renderer, surface);
    SDL_Surface* withAlpha = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!withAlpha) return SDL_CreateTextureFromSurface(renderer, surface);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, withAlpha);
    SDL_FreeSurface(withAlpha);
    return texture;
}

}  // namespace

Texture::Texture(SDL_Surface* surface, std::string path) : surface_(surface), path_(std::move(path)) {
    if (surface_) {
        width_ = surface_->w;
        height_ = surface_->h;
    }
}

Texture::~Texture() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Texture* Texture::sdlTexture(SDL_Renderer* renderer) {
    // A renderer texture works only with the renderer that made it, so a different renderer forces
    // a remake.
    if (texture_ && owner_ == renderer) return texture_;
    if (texture_) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (!surface_ && !path_.empty()) {
        std::string problem;
        surface_ = loadImage(path_, problem);
        if (!surface_) log("texture: cannot reload image %s (%s)", path_.c_str(), problem.c_str());
    }
    if (!surface_ || !renderer) return nullptr;
    texture_ = upload(renderer, surface_);
    owner_ = renderer;
    if (!texture_) {
        log("texture: cannot upload %s (%s)", path_.empty() ? "an image" : path_.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, nearest_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    // File pixels can be read again through path_, so their memory is given back. A made image has
    // no other source and keeps its surface.
    if (!path_.empty()) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    return texture_;
}

void Texture::setAliasTexParameters() {
    // Remembered as well as applied, because sdlTexture sets the scale mode afresh on each texture
    // it makes.
    nearest_ = true;
    if (texture_) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
}

void Texture::rereadFile() {
    // A made image has no file to read, and dropping its surface would lose the picture for good.
    if (path_.empty()) return;
    invalidate();
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

void Texture::invalidate() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    owner_ = nullptr;
}

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

Texture* TextureCache::addImage(const std::string& path) {
    if (const auto it = textures_.find(path); it != textures_.end()) return it->second.get();
    std::string problem;
    SDL_Surface* surface = loadImage(path, problem);
    if (!surface) {
        // Only the first failure for a path is logged, but the load itself is tried on each call,
        // so a file that appears later is picked up.
        if (!reportedMissing_[path]) log("texture: cannot load image %s (%s)", path.c_str(), problem.c_str());
        reportedMissing_[path] = true;
        return nullptr;
    }
    RefPtr<Texture> texture(make<Texture>(surface, path));
    textures_[path] = texture;
    return texture.get();
}

void TextureCache::reloadAllTextures() {
    // Nothing is remade here: each texture is rebuilt when sdlTexture next asks for it, and
    // pointers held by sprites stay valid.
    for (auto& [path, texture] : textures_) texture->invalidate();
}

void TextureCache::rereadFile(const std::string& path) {
    if (const auto it = textures_.find(path); it != textures_.end()) it->second->rereadFile();
}

// Textures still held by sprites or frames live on, but a later addImage for the same path makes a
// separate object.
void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace engine
