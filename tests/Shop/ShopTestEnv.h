#pragma once
// The shop over the packaged tables and pictures: the stage map with its panel, the shop scene over
// the map, a battle or the result screen, a stand-in application whose host records store
// purchases, and SDL's software renderer so that screen captures work as on a device.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Data/DataTestEnv.h"
#include "engine/Types.h"

class Application;
class ItemBuy;
class ShopLayer;
class ShopScene;
class StageScene;

namespace engine {
class Node;
class Renderer;
}

class ShopTestEnv : public DataTestEnv {
protected:
    ShopTestEnv();
    ~ShopTestEnv() override;

    static constexpr float kFrame = static_cast<float>(1.0 / 60.0);
    // Frames until a freshly opened shop scene takes input (0.2 s, counted from the frame it comes in, and one to spare).
    static constexpr int kUnlockFrames = 16;

    void SetUp() override;
    void TearDown() override;

    // The host's market code, asked by the store product table and by each store purchase.
    void setMarketCode(int code);
    // Writes the progress the panel shows: medals and owned items.
    static void setWallet(int medals, int balls = 0, int immunities = 0, int men = 0, int fullGauges = 0);

    // A new map as the running scene, after one frame, with its panel open on the upgrade tab.
    StageScene* openMap();
    // The purchase dialog over the map, open on `kind` and taking input, as the item tab opens it.
    ItemBuy* openDialogFromMap(int kind);
    void frames(int count) const;

    ShopLayer* panel() const;
    static ShopScene* shop();
    static ItemBuy* dialog();

    static void down(engine::Vec2 point, int id = 0);
    static void up(engine::Vec2 point, int id = 0);
    static void tap(engine::Vec2 point);
    static void back();
    // A point inside a node's box, in its parent's space.
    static engine::Vec2 centreOf(const engine::Node* node);

    // The running scene once the next frame has switched to it; the scene stack's top now.
    static std::string topScene();
    static std::vector<std::string> playedEffects();
    // Store purchases asked of the host since the last call: {product id, flag}.
    static std::vector<std::vector<int64_t>> purchases();
    // The saved file, as ints at its offsets.
    int savedInt(int offset) const;

    StageScene* map_ = nullptr;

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
    std::unique_ptr<Application> app_;
    int marketCode_ = 0;
};
