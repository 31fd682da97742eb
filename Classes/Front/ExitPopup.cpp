/*
 * Handles the quit question: no hides the popup and gives the title menu its keypad back, yes ends
 * the director.
 */
#include "Front/ExitPopup.h"

#include "Common/TextTable.h"
#include "Front/MenuLayer.h"
#include "engine/Director.h"

ExitPopup::ExitPopup() : ChoicePopup(TextTable::get("front.exitQuestion"), {480.0f, 355.0f}, engine::Color3B::white()) {}

void ExitPopup::no() {
    hide();
    if (MenuLayer::hasInstance()) MenuLayer::getInstance()->setKeypadEnabled(true);
}

void ExitPopup::yes() { engine::Director::getInstance()->end(); }
