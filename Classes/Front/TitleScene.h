#pragma once
// The home screen, alive for the whole run: the title art, the main menu, the host's banner and
// the menu popups. The first showing plays the intro, during which sounds are preloaded and the
// other long-lived scenes are made; later returns show the finished screen at once.
#include "engine/Scene.h"

class BannerLayer;
class MenuLayer;
class PopupLayer;
class TitleLayer;

class TitleScene : public engine::Scene {
public:
    static TitleScene* getInstance();
    static bool hasInstance() { return m_inst != nullptr; }
    static void destroyInstance();
    ~TitleScene() override;

    void setInputLock(bool lock);
    bool getInputLock() const { return inputLock; }

    void startTitleAni();
    void startMenuAni();
    void restartMenuAni();
    void runStage();
    void runPrologue();

    static constexpr float kFadeSeconds = 0.7f;

    bool inputLock = false;
    MenuLayer* menuLayer = nullptr;
    TitleLayer* titleLayer = nullptr;
    BannerLayer* bannerLayer = nullptr;
    PopupLayer* popupLayer = nullptr;

private:
    TitleScene();

    static TitleScene* m_inst;
};
