#pragma once
// The popup host a scene puts over its own layers: it builds the five menu popups hidden, and the
// scene opens one at a time. The host itself takes no input.
#include "Front/PopupOwner.h"
#include "engine/Layer.h"

class BallPopup;
class CreditPopup;
class ExitPopup;
class HelpPopup;
class MedalPopup;

class PopupLayer : public engine::Layer {
public:
    static PopupLayer* create(PopupOwner ownerCode) { return engine::make<PopupLayer>(ownerCode); }
    explicit PopupLayer(PopupOwner ownerCode);

    // The popup host among a scene's children, or null.
    static PopupLayer* findIn(const engine::Node* scene);

    void startHelp();
    void startCredit();
    void startExit();
    void startMedal();
    void startBall();

    PopupOwner ownerCode;
    HelpPopup* helpPopup = nullptr;
    CreditPopup* creditPopup = nullptr;
    ExitPopup* exitPopup = nullptr;
    MedalPopup* medalPopup = nullptr;
    BallPopup* ballPopup = nullptr;
};
