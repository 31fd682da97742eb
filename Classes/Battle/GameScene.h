#pragma once
// The one scene every stage is fought in: background, field and display, the battle's input
// lock, and the four ways out (pause, result, the shop for one item, the out-of-balls popup).
#include "engine/Scene.h"

class BGLayer;
class ObjLayer;
class UILayer;

class GameScene : public engine::Scene {
public:
    static GameScene* getInstance();
    static bool hasInstance() { return m_inst != nullptr; }
    static void destroyInstance();
    ~GameScene() override;

    // Sets the battle up; false (logged, back to the stage map) when the tables cannot give it.
    bool start(int location, int stage);
    void ready();
    void go();
    void setInputLock(bool lock);
    bool getInputLock() const { return inputLock; }
    void runPause();
    void runResult();
    void runShop(int kind);
    // The popups the battle opens over itself.
    enum class Popup { NoBalls = 4 };
    void runPopup(Popup kind);

    int location = 0;
    int stage = 0;
    BGLayer* bgLayer = nullptr;
    ObjLayer* objLayer = nullptr;
    UILayer* uiLayer = nullptr;
    bool inputLock = false;

private:
    GameScene();
    void init();

    static GameScene* m_inst;
};
