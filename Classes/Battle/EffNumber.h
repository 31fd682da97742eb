#pragma once
// A floating label for a loss: 0 one hit point, 1 two hit points, 2 one ball.
#include "engine/Node.h"
#include "engine/Sprite.h"

class EffNumber : public engine::Node {
public:
    static EffNumber* create(int kind) { return engine::make<EffNumber>(kind); }
    explicit EffNumber(int kind);
    void ani();

    engine::Sprite* sprite = nullptr;
};
