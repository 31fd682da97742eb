#pragma once
// The after-battle screens over the packaged pictures and tables: a director with a software
// renderer (the screens show captures), the battle scene as the scene they come from, frames of
// 1/60 s, and touches in design points.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Data/DataTestEnv.h"
#include "engine/Renderer.h"
#include "engine/Types.h"

class GameScene;
class ResultScene;
class PauseScene;

namespace engine {
class Layer;
class Scene;
}  // namespace engine

// How the battle before the result ended, as the battle's outcome leaves the progress store.
struct Outcome {
    int location = 1;
    int stage = 1;
    bool lost = false;
    int stars = 0;  // stored for the stage played
    bool allCleared = false;
};

class ResultTestEnv : public DataTestEnv {
public:
    static void tap(engine::Vec2 point);
    static void backKey();

protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    void frames(int count) const;
    // Runs frames until `done` holds (checked before each frame); the frames run, or -1 past `limit`.
    int framesUntil(const std::function<bool()>& done, int limit = 600) const;

    // The battle scene as the running scene, without a stage laid out.
    GameScene* runBattleScene();
    // The packaged stage started from the battle scene and past its opening.
    GameScene* playBattle(int location, int stage);
    // Writes the outcome into the progress store and lets the battle hand over to the result.
    ResultScene* handOverToResult(const Outcome& outcome);
    // Runs the frame that puts the scene on the screen.
    void expectShownNextFrame(const engine::Scene* scene) const;

    // The layer's touch handler is registered: it is offered touches now.
    static bool takesTouches(engine::Layer* layer);
    static engine::Scene* runningScene();
    // Class of the scene coming in through a fade, or of the scene on top.
    static std::string sceneInFront();
    static std::vector<std::string> takeSounds();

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
