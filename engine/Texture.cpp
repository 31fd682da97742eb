#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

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
    if (texture_ && owner_ == renderer) return texture_;
    if (texture_) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (!surface_ && !path_.empty()) surface_ = IMG_Load(FileUtils::getInstance().fullPathForFilename(path_).c_str());
    if (!surface_ || !renderer) return nullptr;
    texture_ = SDL_CreateTextureFromSurface(renderer, surface_);
    owner_ = renderer;
    if (!texture_) {
        log("texture: cannot upload %s (%s)", path_.empty() ? "an image" : path_.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, nearest_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    if (!path_.empty()) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    return texture_;
}

void Texture::setAliasTexParameters() {
    nearest_ = true;
    if (texture_) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
}

void Texture::rereadFile() {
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
    SDL_Surface* surface = IMG_Load(FileUtils::getInstance().fullPathForFilename(path).c_str());
    if (!surface) {
        if (!reportedMissing_[path]) log("texture: cannot load image %s (%s)", path.c_str(), IMG_GetError());
        reportedMissing_[path] = true;
        return nullptr;
    }
    RefPtr<Texture> texture(make<Texture>(surface, path));
    textures_[path] = texture;
    return texture.get();
}

void TextureCache::reloadAllTextures() {
    for (auto& [path, texture] : textures_) texture->invalidate();
}

void TextureCache::rereadFile(const std::string& path) {
    if (const auto it = textures_.find(path); it != textures_.end()) it->second->rereadFile();
}

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace engine
