/*
 * Declares a ball node that exposes its state number and sprite publicly and keeps counted
 * references to three animations, so that these live at least as long as the node.
 */
#pragma once
// A ball pick-up on the player's side of the field.
#include "engine/Node.h"
#include "engine/Sprite.h"

class RegenBall : public engine::Node {
public:
    enum State { New = 0, Available = 1, Taken = 2, Gaining = 3 };

    static RegenBall* create() { return engine::make<RegenBall>(); }
    RegenBall();

    void regen();
    void twinkle();
    void warning();
    void gain();

    int state = New;
    engine::Sprite* sprite = nullptr;

private:
    engine::RefPtr<engine::Animation> appearAni_;
    engine::RefPtr<engine::Animation> twinkleAni_;
    engine::RefPtr<engine::Animation> warningAni_;
};
