/*
 * Keeps one stateless listener for the help lists, which plays a sound on a page turn and
 * refreshes the help popup of each screen that exists; clicks on a page do nothing.
 */
#include "Front/HelpItemListener.h"

#include "Data/Data.h"
#include "Front/HelpPopup.h"
#include "Front/PopupLayer.h"
#include "Front/TitleScene.h"
#include "Result/PauseScene.h"

HelpItemListener& HelpItemListener::shared() {
    static HelpItemListener listener;
    return listener;
}

void HelpItemListener::onClick(int, ListItem*) {}

void HelpItemListener::onPaging() {
    Data::getInstance()->playEffect("snd/btn_ok.ogg");
    if (TitleScene::hasInstance()) TitleScene::getInstance()->popupLayer->helpPopup->refresh();
    if (PauseScene::hasInstance()) {
        if (PopupLayer* popups = PopupLayer::findIn(PauseScene::getInstance())) popups->helpPopup->refresh();
    }
}
