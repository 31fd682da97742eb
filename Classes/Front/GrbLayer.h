#pragma once
// The rating notice shown first on the start-up scene.
#include "engine/Layer.h"

class GrbLayer : public engine::Layer {
public:
    static GrbLayer* create() { return engine::make<GrbLayer>(); }
    GrbLayer();
    void startGRB();
};
