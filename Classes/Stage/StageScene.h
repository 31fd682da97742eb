#pragma once
// The stage selection screen: the map, the shop panel over it and the popup host over both.
// Built anew on every entry, so it always shows the progress of that moment.
#include "engine/Scene.h"

class MapLayer;
class PopupLayer;
class ShopLayer;

class StageScene : public engine::Scene {
public:
    static StageScene* create() { return engine::make<StageScene>(); }
    StageScene();

    // The way in from the title and the result screen: a new map through a black fade.
    static StageScene* runStageMap();

    void setInputLock(bool lock);
    bool getInputLock() const { return inputLock; }
    void startShopAni();
    void startShopAniCB();
    void runGame();
    void runMenu();
    void runShop(int item);

    static constexpr float kFadeSeconds = 0.7f;
    static constexpr float kShopLockSeconds = 0.2f;

    bool inputLock = false;
    MapLayer* mapLayer = nullptr;
    ShopLayer* shopLayer = nullptr;
    PopupLayer* popupLayer = nullptr;
};
