#pragma once
// One help page: either a picture page, or an obstacle with its name, picture and description.
#include "Common/ListItem.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

class DB_Hurdle;
class ListView;

class HelpItem : public ListItem {
public:
    static HelpItem* create(ListView* list, int pictureNo) { return engine::make<HelpItem>(list, pictureNo); }
    static HelpItem* create(ListView* list, const DB_Hurdle* hurdle) { return engine::make<HelpItem>(list, hurdle); }
    // Picture page pictureNo (0-based).
    HelpItem(ListView* list, int pictureNo);
    HelpItem(ListView* list, const DB_Hurdle* hurdle);

    static constexpr const char* kPictureFormat = "img/half_%02d.png";

    ListView* list = nullptr;
    float cellWidth = 0.0f;
    float cellHeight = 0.0f;
    engine::Sprite* picture = nullptr;
    engine::Sprite* frame = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* descLabel = nullptr;

private:
    explicit HelpItem(ListView* list);
};
