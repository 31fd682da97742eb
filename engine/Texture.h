#pragma once
// Images on the renderer. A texture keeps its pixels until it is first drawn, so it can be made
// before there is a renderer (tests) and remade when the graphics context is restored.
#include <map>
#include <string>

#include "engine/Ref.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class Texture : public Ref {
public:
    // Takes ownership of surface. path is the file it came from (empty for made images).
    Texture(SDL_Surface* surface, std::string path);
    ~Texture() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    const std::string& getPath() const { return path_; }
    // The renderer's texture, made on first use; null when it cannot be made.
    SDL_Texture* sdlTexture(SDL_Renderer* renderer);
    // Drops the renderer's copy, so the next draw makes it again from the source.
    void invalidate();
    // Nearest-neighbour filtering when scaled (crisp bars), instead of linear.
    void setAliasTexParameters();
    // The file changed under the texture (a downloading host put the real picture where a
    // stand-in of the same size was): it is read again at the next draw.
    void rereadFile();

private:
    SDL_Surface* surface_ = nullptr;  // kept for made images, dropped after upload for files
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* owner_ = nullptr;
    std::string path_;
    int width_ = 0;
    int height_ = 0;
    bool nearest_ = false;
};

class TextureCache {
public:
    static TextureCache& getInstance();
    // Resource-relative or absolute path; null (and one log line) when the file is missing or broken.
    Texture* addImage(const std::string& path);
    void reloadAllTextures();
    // The texture made from this file, if any, reads it again at its next draw.
    void rereadFile(const std::string& path);
    void removeAllTextures();

private:
    std::map<std::string, RefPtr<Texture>> textures_;
    std::map<std::string, bool> reportedMissing_;
};

}  // namespace engine
