#pragma once
// The splash where a ball hits a man, in the thrower's colours.
#include "Battle/DeliveryMan.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

class EffAttacked : public engine::Node {
public:
    static EffAttacked* create(Team team) { return engine::make<EffAttacked>(team); }
    explicit EffAttacked(Team team);
    void ani();

    engine::Sprite* sprite = nullptr;

private:
    engine::RefPtr<engine::Animation> animation_;
};
