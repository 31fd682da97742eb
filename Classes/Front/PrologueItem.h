/*
 * Declares a list page that takes its cell size from the list it is created for.
 */
#pragma once
// One page of the prologue: a full-cell picture.
#include "Common/ListItem.h"
#include "engine/Sprite.h"

class ListView;

class PrologueItem : public ListItem {
public:
    static PrologueItem* create(ListView* list, int pageNo) { return engine::make<PrologueItem>(list, pageNo); }
    PrologueItem(ListView* list, int pageNo);

    // Zero-padded to two digits: page 5 gives img/prologue_05.png.
    static constexpr const char* kPictureFormat = "img/prologue_%02d.png";

    ListView* list = nullptr;
    float cellWidth = 0.0f;
    float cellHeight = 0.0f;
    engine::Sprite* picture = nullptr;
};
