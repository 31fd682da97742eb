#pragma once
// The shop scene: pushed over whatever runs (battle, stage map, result screen) to buy one kind of
// thing, over a still image of the scene beneath. Closing it pops it and hands control back
// according to who opened it.
#include "Result/CaptureScene.h"

class ItemBuy;
class PopupLayer;

class ShopScene : public CaptureScene {
public:
    // Who opened the scene: what closing it hands control back to.
    enum Origin { kNoOrigin = -1, kStageMap = 3, kBattle = 4 };

    static ShopScene* getInstance();
    static bool hasInstance() { return m_inst != nullptr; }
    static void destroyInstance();
    ~ShopScene() override;

    void setInputLock(bool lock);
    bool getInputLock() const { return inputLock; }
    void startInAni(Origin origin, int kind);
    void startInAni(int kind);
    void startInAniCB();
    void runResume();

    static constexpr float kInputLockSeconds = 0.2f;

    bool inputLock = false;
    Origin origin = kNoOrigin;
    ItemBuy* dialog = nullptr;
    PopupLayer* popupLayer = nullptr;

private:
    ShopScene();
    void resumeBattle();
    void resumeStageMap();

    static ShopScene* m_inst;
};
