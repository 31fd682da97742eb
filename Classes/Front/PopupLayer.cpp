/*
 * Creates all five popups as children when the host is built and forwards each start call to the
 * matching one. Scenes reach the host through their own pointer or through findIn.
 */
#include "Front/PopupLayer.h"

#include "Front/BallPopup.h"
#include "Front/CreditPopup.h"
#include "Front/ExitPopup.h"
#include "Front/HelpPopup.h"
#include "Front/MedalPopup.h"

PopupLayer::PopupLayer(PopupOwner ownerCode_) : ownerCode(ownerCode_) {
    helpPopup = HelpPopup::create();
    addChild(helpPopup, 0);
    creditPopup = CreditPopup::create();
    addChild(creditPopup, 0);
    exitPopup = ExitPopup::create();
    addChild(exitPopup, 0);
    medalPopup = MedalPopup::create();
    addChild(medalPopup, 0);
    ballPopup = BallPopup::create();
    addChild(ballPopup, 0);
}

PopupLayer* PopupLayer::findIn(const engine::Node* scene) {
    if (!scene) return nullptr;
    // Only direct children are searched, and the first host found wins.
    for (engine::Node* child : scene->getChildren()) {
        if (auto* popups = dynamic_cast<PopupLayer*>(child)) return popups;
    }
    return nullptr;
}

void PopupLayer::startHelp() { helpPopup->start(); }
void PopupLayer::startCredit() { creditPopup->start(); }
void PopupLayer::startExit() { exitPopup->start(); }
// The medal popup alone is told the owner, because its no and yes branch on which scene must get
// its back key again.
void PopupLayer::startMedal() { medalPopup->start(ownerCode); }
void PopupLayer::startBall() { ballPopup->start(); }
