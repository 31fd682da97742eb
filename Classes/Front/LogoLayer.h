#pragma once
// The maker's logo fading in and out on white, then on to the prologue or the title.
#include "engine/Layer.h"
#include "engine/Sprite.h"

class LogoLayer : public engine::Layer {
public:
    static LogoLayer* create() { return engine::make<LogoLayer>(); }
    LogoLayer();

    void startEnterAni();
    void next();
    void startPrologue();
    void startTitle();

    engine::Sprite* background = nullptr;
    engine::Sprite* logo = nullptr;
};
