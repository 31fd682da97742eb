/*
 * Builds one help page in two stages. A constructor only notes the cell size and the page's
 * subject; showContent later makes the sprites and labels, using the obstacle layout when a hurdle
 * record was given and the picture layout otherwise. Positions are worked out from the cell size
 * the list reports.
 */
#include "Front/HelpItem.h"

#include <cstdio>
#include <string>

#include "Common/ListView.h"
#include "Common/TextTable.h"
#include "Front/MenuPopup.h"

using namespace engine;

HelpItem::HelpItem(ListView* list_) : list(list_) {
    cellWidth = list->getCellWidth();
    cellHeight = list->getCellHeight();
}

HelpItem::HelpItem(ListView* list_, int pictureNo_) : HelpItem(list_) { pictureNo = pictureNo_; }

HelpItem::HelpItem(ListView* list_, const DB_Hurdle* hurdle_) : HelpItem(list_) { hurdle = hurdle_; }

void HelpItem::showContent() {
    // The flag is set before any child is made, so later calls add nothing twice.
    if (contentShown_) return;
    contentShown_ = true;
    if (hurdle) showObstaclePage(); else showPicturePage();
}

void HelpItem::showPicturePage() {
    char file[32];
    // File numbers are one higher than pictureNo and padded to two digits: 0 gives
    // img/half_01.png, 4 gives img/half_05.png.
    std::snprintf(file, sizeof file, kPictureFormat, pictureNo + 1);
    picture = Sprite::create(file);
    picture->setPosition(cellWidth / 2.0f, cellHeight / 2.0f - 3.0f);
    addChild(picture);
}

std::string HelpItem::obstacleText(const char* part, const char* korean) const {
    // With UID 3 and part "name" the key is obstacle.3.name.
    return TextTable::localised("obstacle." + std::to_string(hurdle->UID) + "." + part, korean);
}

void HelpItem::showObstaclePage() {
    const float centre = cellWidth / 2.0f;
    nameLabel = Label::create(obstacleText("name", hurdle->NAME), MenuPopup::kFont, 40.0f);
    nameLabel->setPosition(centre, cellHeight - 23.0f);
    addChild(nameLabel);

    frame = Sprite::create("img/half_board_02.png");
    frame->setPosition(centre, cellHeight / 2.0f + 35.0f);
    addChild(frame);

    picture = Sprite::create(hurdle->PNG);
    picture->setPosition(centre, cellHeight / 2.0f + 30.0f);
    addChild(picture);

    descLabel = Label::create(obstacleText("description", hurdle->DESC), MenuPopup::kFont, 25.0f, Size{460.0f, 0.0f},
                              TextHAlignment::Center);
    descLabel->setPosition(centre, 80.0f);
    addChild(descLabel);
}
