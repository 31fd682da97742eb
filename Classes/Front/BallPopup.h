#pragma once
// "No tissue balls, go and buy some?", shown in the shop scene over a battle that ran out of
// balls, with a tick box that silences it for the rest of that battle.
#include "Front/MenuPopup.h"

class BallPopup : public ChoicePopup {
public:
    static BallPopup* create() { return engine::make<BallPopup>(); }
    BallPopup();

    void start();
    void no() override;
    void yes() override;
    void check();

    static constexpr engine::Color3B kMessageColor{249, 220, 53};

    engine::Sprite* checkBox = nullptr;
    engine::Sprite* checkMark = nullptr;
    engine::Label* checkLabel = nullptr;

protected:
    void otherTouched(engine::Vec2 point) override;

private:
    void refreshCheckMark();
    static void resumeBattleInput();
};
