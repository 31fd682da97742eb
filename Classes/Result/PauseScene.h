#pragma once
// The pause screen, pushed over a still image of the battle: the panel slides in, and resuming
// slides it out before the battle takes input again.
#include "Result/CaptureScene.h"

class PauseLayer;
class PopupLayer;

class PauseScene : public CaptureScene {
public:
    static PauseScene* getInstance();
    static bool hasInstance() { return m_inst != nullptr; }
    static void destroyInstance();
    ~PauseScene() override;

    void setInputLock(bool lock);
    bool getInputLock() const { return inputLock; }

    void startInAni();
    void startInAniCB();
    void startOutAni();
    void startOutAniCB();

    void runResume();
    void runMenu();
    void startRetryAni();

    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kFadeSeconds = 0.7f;

    bool inputLock = false;
    PauseLayer* pauseLayer = nullptr;
    PopupLayer* popupLayer = nullptr;

private:
    PauseScene();

    static PauseScene* m_inst;
};
