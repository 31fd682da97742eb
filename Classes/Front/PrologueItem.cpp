/*
 * Builds a page by formatting its number into a file name, so 1 loads img/prologue_01.png, and
 * centring that picture in the list's cell.
 */
#include "Front/PrologueItem.h"

#include <cstdio>

#include "Common/ListView.h"

PrologueItem::PrologueItem(ListView* list_, int pageNo) : list(list_) {
    cellWidth = list->getCellWidth();
    cellHeight = list->getCellHeight();
    char file[32];
    std::snprintf(file, sizeof file, kPictureFormat, pageNo);
    picture = engine::Sprite::create(file);
    picture->setAnchorPoint({0.5f, 0.5f});
    picture->setPosition(cellWidth / 2.0f, cellHeight / 2.0f);
    addChild(picture);
}
