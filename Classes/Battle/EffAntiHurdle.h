#pragma once
// The shield shown when an obstacle-immunity item is used up.
#include "engine/Node.h"
#include "engine/Sprite.h"

class EffAntiHurdle : public engine::Node {
public:
    static EffAntiHurdle* create() { return engine::make<EffAntiHurdle>(); }
    EffAntiHurdle();
    void ani();

    engine::Sprite* sprite = nullptr;
};
