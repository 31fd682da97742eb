#pragma once
// The start-up scene: the rating notice layer and the logo layer, both hidden until the host's
// start-up service reports completion; then the notice, the logo, and the prologue on the first
// run or the title screen.
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Types.h"

class GrbLayer;
class LogoLayer;

class LogoScene : public engine::Scene {
public:
    static LogoScene* create() { return engine::make<LogoScene>(); }
    LogoScene();

    void runLogo();
    void runPrologue();
    void runTitle();

    GrbLayer* getGrbLayer() const { return grbLayer; }
    LogoLayer* getLogoLayer() const { return logoLayer; }
    // The start-up service's report is taken once.
    bool hasStarted() const { return started_; }
    void markStarted() { started_ = true; }

    // The scale that draws a picture with one factor on a screen stretched unevenly from the design.
    static engine::Vec2 aspectKeptScale();
    // The one-pixel white picture stretched over the whole screen.
    static engine::Sprite* makeWhiteBackground();
    // A picture drawn with one factor on the physical screen, so it keeps its proportions.
    static engine::Sprite* makeAspectKept(const char* file, engine::Vec2 anchor, engine::Vec2 position);

    static constexpr float kFadeSeconds = 0.3f;

    GrbLayer* grbLayer = nullptr;
    LogoLayer* logoLayer = nullptr;

private:
    bool started_ = false;
};
