#pragma once
// The screen after every battle: the result over the battle's still image, then either the stage
// map or, after a loss, the continue offer, which lives in the same scene.
#include "Result/CaptureScene.h"

class ContinueLayer;
class ResultLayer;

class ResultScene : public CaptureScene {
public:
    static ResultScene* getInstance();
    static bool hasInstance() { return m_inst != nullptr; }
    static void destroyInstance();
    ~ResultScene() override;

    void setInputLock(bool lock);
    bool getInputLock() const { return inputLock; }

    void startResultAni();
    void startResultAniCB();
    void startContinueAni();

    void runGame();
    void runStage();
    void runShop(int kind);

    // The stars shown for the stage just played: its stored stars held to 1..3.
    static int shownStars();

    static constexpr float kFadeSeconds = 0.7f;

    bool inputLock = false;
    ResultLayer* resultLayer = nullptr;
    ContinueLayer* continueLayer = nullptr;

private:
    ResultScene();

    static ResultScene* m_inst;
};
