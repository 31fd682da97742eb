// Launch, as a phone starts the game: from the renderer initialisation entry (tables, save file,
// title and start-up scenes) to the first drawn frame; and the title intro's loading step (every
// sound and music track, and the battle, pause and result scenes), which blocks one frame.
#include <SDL.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "App/TissueBallApi.h"
#include "Battle/GameScene.h"
#include "Data/DB.h"
#include "Data/Data.h"
#include "Front/BannerLayer.h"
#include "Front/TitleLayer.h"
#include "Front/TitleScene.h"
#include "Result/PauseScene.h"
#include "Result/ResultScene.h"
#include "Shop/ShopScene.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 640;
constexpr float kFrame = static_cast<float>(1.0 / 60.0);

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererFree {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// A software renderer on a plain surface, as the headless host draws, and a writable directory
// that keeps its save between runs, as a phone does after the first start.
class Host {
public:
    Host() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        writable_ = std::filesystem::temp_directory_path() / "tb-launch-bench";
        std::filesystem::create_directories(writable_);
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
        tb_set_resource_dir(TB_RESOURCES_DIR);
        tb_set_writable_dir((writable_.string() + "/").c_str());
        tb_set_random_seed(1);
    }
    ~Host() {
        dropGame();
        std::error_code ignored;
        std::filesystem::remove_all(writable_, ignored);
    }
    SDL_Renderer* renderer() const { return renderer_.get(); }

    // Everything the launch builds goes, so the next launch builds it all again.
    static void dropGame() {
        tb_shutdown();
        TitleScene::destroyInstance();
        BannerLayer::destroyInstance();
        GameScene::destroyInstance();
        PauseScene::destroyInstance();
        ResultScene::destroyInstance();
        ShopScene::destroyInstance();
        Data::destroyInstance();
        DB::destroyInstance();
        engine::AutoreleasePool::getInstance().drain();
    }

private:
    std::filesystem::path writable_;
    std::unique_ptr<SDL_Surface, SurfaceFree> surface_;
    std::unique_ptr<SDL_Renderer, RendererFree> renderer_;
};

void BM_LaunchToFirstFrame(benchmark::State& state) {
    Host host;
    for (auto _ : state) {
        tb_set_renderer(host.renderer());
        tb_native_init(kWidth, kHeight);
        tb_frame(kFrame, 1);
        state.PauseTiming();
        Host::dropGame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_TitlePreloading(benchmark::State& state) {
    Host host;
    tb_set_renderer(host.renderer());
    tb_native_init(kWidth, kHeight);
    tb_frame(kFrame, 1);
    engine::Audio& audio = engine::Audio::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        // As at the first intro: no sound but the launch's two, no battle scenes yet.
        GameScene::destroyInstance();
        PauseScene::destroyInstance();
        ResultScene::destroyInstance();
        ShopScene::destroyInstance();
        audio.end();
        audio.open();
        audio.preloadEffect("snd/popup_enter.ogg");
        audio.preloadEffect("snd/throw.ogg");
        engine::TextureCache::getInstance().removeAllTextures();
        engine::SpriteFrameCache::getInstance().removeAll();
        engine::AutoreleasePool::getInstance().drain();
        state.ResumeTiming();

        TitleLayer::getInstance()->preloading();

        state.PauseTiming();
        TitleLayer::getInstance()->stopAllActions();
        state.ResumeTiming();
    }
    state.counters["audio"] = audio.isOpen() ? 1 : 0;
}
BENCHMARK(BM_TitlePreloading)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
