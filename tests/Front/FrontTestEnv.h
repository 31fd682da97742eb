#pragma once
// The front end over the packaged pictures and tables, launched as the host launches the game: the
// application object runs the launch sequence, the test plays the host's start-up report, frames
// of 1/60 s, touches in design points and the back key.
#include <memory>
#include <string>
#include <vector>

#include "App/AppDelegate.h"
#include "Data/DataTestEnv.h"
#include "engine/Types.h"

namespace engine {
class Layer;
class Scene;
}  // namespace engine

class FrontTestEnv : public DataTestEnv {
protected:
    static constexpr float kFrame = static_cast<float>(1.0 / 60.0);

    void SetUp() override;
    void TearDown() override;

    // The launch sequence, up to the blank start-up scene on the screen.
    void launch();
    // The host reports its start-up service complete.
    void completeStartup() const;
    // A player who has seen the prologue: launch, start-up report, logo and the title intro, up to
    // the menu taking touches.
    void launchToTitleMenu();
    // The application goes away (nothing is saved on the way) and is launched again on the same save.
    void quitAndRelaunch();
    // Back to the built title screen as the map and the pause screen return to it.
    static void returnToTitle();

    static void frames(int count);
    static void wait(float seconds);
    static void down(engine::Vec2 point, int id = 0);
    static void move(engine::Vec2 point, int id = 0);
    static void up(engine::Vec2 point, int id = 0);
    static void tap(engine::Vec2 point);
    // A drag over `seconds`, one move a frame, as the headless host makes it.
    static void drag(engine::Vec2 from, engine::Vec2 to, float seconds = 0.2f);
    static void backKey();

    // The scene on the screen or coming in through a fade, by class name.
    static std::string sceneInFront();
    static engine::Scene* runningScene();
    // The colour of the fade running now, or null when none runs.
    static const engine::Scene* runningFade();
    // The layer's touch handler is registered: it is offered touches now.
    static bool takesTouches(const engine::Layer* layer);

    static bool contains(const std::vector<std::string>& list, const std::string& item);
    static std::vector<std::string> playedEffects();
    static std::vector<std::string> hostCalls();
    // A byte of the save file as it is on disk.
    int savedByte(std::size_t offset) const;

    std::unique_ptr<AppDelegate> app_;
};
