#pragma once
// The swirl over a man stunned by an obstacle.
#include "engine/Node.h"
#include "engine/Sprite.h"

class EffHold : public engine::Node {
public:
    static EffHold* create() { return engine::make<EffHold>(); }
    EffHold();
    void ani();

    engine::Sprite* sprite = nullptr;
};
