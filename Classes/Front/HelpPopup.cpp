/*
 * Runs the help popup around a paged list of HelpItem pages. The arrows only ask the list to turn;
 * the list reports the turn to HelpItemListener, which calls refresh to update label, arrows and
 * page contents. The list takes touches only while the popup is open. Closing restores the keypad
 * of whichever screen lies beneath and may go on to the stage map.
 */
#include "Front/HelpPopup.h"

#include <cstdio>

#include "Common/CommonUtil.h"
#include "Common/ListView.h"
#include "Data/DB.h"
#include "Data/Data.h"
#include "Front/HelpItem.h"
#include "Front/HelpItemListener.h"
#include "Front/MenuLayer.h"
#include "Front/TitleScene.h"
#include "Result/PauseLayer.h"

using namespace engine;

HelpPopup::HelpPopup() {
    board = addPicture("img/half_board_01.png", {490.0f, 320.0f}, 0);
    closeButton = addPicture("img/x_button.png", {805.0f, 570.0f}, 2);
    leftButton = addPicture("img/left_button.png", {170.0f, 320.0f}, 4);
    rightButton = addPicture("img/right_button.png", {790.0f, 320.0f}, 4);
    pageLabel = addText("", 20.0f, {480.0f, 65.0f}, Color3B::white(), 3);
    pageList = make<ListView>(ListView::kPagedGrid, 1.0f, 1.0f, Rect{205.0f, 70.0f, 550.0f, 510.0f},
                              Rect{127.0f, 70.0f, 708.0f, 510.0f});
    // Stays off until start, so that a hidden popup does not react to drags.
    pageList->setTouchEnabled(false);
    addChild(pageList, 1);
    pageList->registerItemClickListener(&HelpItemListener::shared());
    addPages();
}

// The picture pages, then every obstacle that appears somewhere in the campaign, by UID.
void HelpPopup::addPages() {
    for (int n = 0; n < kPicturePages; ++n) pageList->addChild(HelpItem::create(pageList, n));
    for (const auto& [uid, hurdle] : DB::getInstance()->hurdles) {
        // An obstacle with 0 for either number has no place in the campaign and gets no page.
        if (hurdle && hurdle->LOCATION_NO > 0 && hurdle->STAGE_NO > 0) {
            pageList->addChild(HelpItem::create(pageList, hurdle.get()));
        }
    }
}

// The label, the arrows and the pages near the current one are brought up to date on every opening.
void HelpPopup::start() {
    refresh();
    open();
    pageList->setTouchEnabled(true);
}

bool HelpPopup::touchBegan(Touch* touch) {
    const Vec2 point = touch->getLocation();
    const auto pressed = [point](const Node* button) {
        return CommonUtil::isTouchInside(button, point, true, true, kButtonMargin);
    };
    // The buttons are tested before the board, because a touch outside the board closes the popup
    // and the buttons' margins may reach beyond its edge.
    if (pressed(closeButton)) {
        close();
    } else if (pressed(leftButton)) {
        left();
    } else if (pressed(rightButton)) {
        right();
    } else if (!CommonUtil::isTouchInside(board, point)) {
        close();
    }
    return true;
}

void HelpPopup::left() { pageList->leftPaging(); }

void HelpPopup::right() { pageList->rightPaging(); }

void HelpPopup::refresh() {
    const int page = pageList->getCrtPage();
    const int pages = pageList->getMaxPage();
    // The page shown and those a drag can reveal on either side.
    for (int near = page - 1; near <= page + 1; ++near) {
        // On the first page near starts at -1, and on the last it runs one past the end; the null
        // test covers neighbours that do not exist. The cast holds because addPages puts nothing
        // but HelpItem in the list.
        if (auto* item = static_cast<HelpItem*>(pageList->getChild(near))) item->showContent();
    }
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", page + 1, pages);
    pageLabel->setString(text);
    // On the first of 12 pages the label reads 1/12 and the left arrow is hidden; on page index 11
    // it reads 12/12 and the right one is.
    leftButton->setVisible(page > 0);
    rightButton->setVisible(page + 1 < pages);
}

void HelpPopup::hidePopup() {
    hide();
    pageList->setTouchEnabled(false);
}

void HelpPopup::close() {
    click();
    hidePopup();
    // The popup serves both the title and the pause screen, so each keypad is restored if its
    // layer exists.
    if (MenuLayer::hasInstance()) MenuLayer::getInstance()->setKeypadEnabled(true);
    if (PauseLayer::hasInstance()) PauseLayer::getInstance()->setKeypadEnabled(true);
    Data* data = Data::getInstance();
    if (data->startAfterHelp == 1) {
        // Cleared before moving on, so that later closings of the help just return to the screen
        // below.
        data->startAfterHelp = 0;
        TitleScene::getInstance()->runStage();
    }
}
