#pragma once
// The age-rating notice on white: the first thing shown once the host's start-up service is done.
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

class GrbLayer : public engine::Layer {
public:
    static GrbLayer* create() { return engine::make<GrbLayer>(); }
    GrbLayer();

    void startGRB();
    // Hands over to the logo, once.
    void startLogo();

    engine::Sprite* background = nullptr;
    engine::Sprite* ratingMark = nullptr;
    engine::Label* ratingText = nullptr;
    bool logoStarted = false;
};
