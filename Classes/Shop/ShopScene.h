#pragma once
// The shop scene: pushed over whatever runs (battle, stage map, result screen) to buy one kind of
// thing, over a still image of the scene beneath. Closing it pops it and hands control back
// according to who opened it.
#include "Result/CaptureScene.h"

class ItemBuy;
class PopupLayer;

class ShopScene : public CaptureScene {
public:
    static ShopScene* getInstance();
    static bool hasInstance() { return m_inst != nullptr; }
    static void destroyInstance();
    ~ShopScene() override;

    void setInputLock(bool lock);
    bool getInputLock() const { return inputLock; }
    void startInAni(int origin, int kind);
    void startInAni(int kind);
    void startInAniCB();
    void runResume();

    // Who opened the scene.
    static constexpr int kNoOrigin = -1;
    static constexpr int kStageMap = 3;
    static constexpr int kBattle = 4;
    static constexpr float kInputLockSeconds = 0.2f;

    bool inputLock = false;
    int origin = kNoOrigin;
    ItemBuy* dialog = nullptr;
    PopupLayer* popupLayer = nullptr;

private:
    ShopScene();
    void resumeBattle();
    void resumeStageMap();

    static ShopScene* m_inst;
};
