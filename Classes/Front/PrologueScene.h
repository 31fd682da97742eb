#pragma once
// The five-page picture story: played once before the first title screen, and again from the
// menu. Built anew every time.
#include "engine/Scene.h"

class PrologueLayer;

class PrologueScene : public engine::Scene {
public:
    static PrologueScene* create() { return engine::make<PrologueScene>(); }
    PrologueScene();

    void startPrologueAni();
    // The end of the prologue: the first time into the title intro, later back to the menu.
    void startPrologueAniCB();
    void runTitle();
    void runMenu();

    static constexpr float kFadeSeconds = 0.7f;

    PrologueLayer* prologueLayer = nullptr;

private:
    void leave();
};
