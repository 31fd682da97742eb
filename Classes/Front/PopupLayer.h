#pragma once
// The popup host a scene puts over its own layers: it builds the five menu popups hidden, and the
// scene opens one at a time. The host itself takes no input.
#include "engine/Layer.h"

class BallPopup;
class CreditPopup;
class ExitPopup;
class HelpPopup;
class MedalPopup;

class PopupLayer : public engine::Layer {
public:
    // Owner codes: the scene that hosts the popups.
    static constexpr int kOwnerTitle = 2;
    static constexpr int kOwnerStageMap = 3;
    static constexpr int kOwnerPause = 5;
    static constexpr int kOwnerShop = 7;

    static PopupLayer* create(int ownerCode) { return engine::make<PopupLayer>(ownerCode); }
    explicit PopupLayer(int ownerCode);

    // The popup host among a scene's children, or null.
    static PopupLayer* findIn(const engine::Node* scene);

    void startHelp();
    void startCredit();
    void startExit();
    void startMedal();
    void startBall();

    int ownerCode = 0;
    HelpPopup* helpPopup = nullptr;
    CreditPopup* creditPopup = nullptr;
    ExitPopup* exitPopup = nullptr;
    MedalPopup* medalPopup = nullptr;
    BallPopup* ballPopup = nullptr;
};
