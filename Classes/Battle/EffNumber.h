/*
 * Declares a node with one picture, chosen at creation, that stays still until ani() is called.
 */
#pragma once
// A floating label for a loss.
#include "engine/Node.h"
#include "engine/Sprite.h"

class EffNumber : public engine::Node {
public:
    // The values index the picture table.
    enum class Kind { OneHitPoint = 0, TwoHitPoints = 1, OneBall = 2 };

    static EffNumber* create(Kind kind) { return engine::make<EffNumber>(kind); }
    explicit EffNumber(Kind kind);
    void ani();

    engine::Sprite* sprite = nullptr;
};
