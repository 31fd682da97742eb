#pragma once
// The battle's background: the picture of the running location.
#include "engine/Layer.h"
#include "engine/Sprite.h"

class BGLayer : public engine::Layer {
public:
    static BGLayer* create() { return engine::make<BGLayer>(); }
    BGLayer();
    void changeLocation(int location);

    static const char* pictureOf(int location);

    // No location is recorded at creation, so the first change reloads the picture.
    int location = 0;
    engine::Sprite* background = nullptr;
};
