#pragma once
// The start-up scene: the rating notice layer and the logo layer, both hidden until the host's
// start-up service reports completion.
#include "engine/Scene.h"

class GrbLayer;
class LogoLayer;

class LogoScene : public engine::Scene {
public:
    static LogoScene* create() { return engine::make<LogoScene>(); }
    LogoScene();

    GrbLayer* getGrbLayer() const { return grbLayer_; }
    LogoLayer* getLogoLayer() const { return logoLayer_; }
    bool hasStarted() const { return started_; }
    void markStarted() { started_ = true; }

private:
    GrbLayer* grbLayer_;
    LogoLayer* logoLayer_;
    bool started_ = false;
};
