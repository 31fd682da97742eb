#pragma once
// One help page: either a picture page, or an obstacle with its name, picture and description.
// A page makes its pictures and labels when it is first about to be seen, so that the title
// screen, which builds every help page at launch, does not decode two dozen pictures up front.
#include <string>

#include "Common/ListItem.h"
#include "Data/DB_Hurdle.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

class ListView;

class HelpItem : public ListItem {
public:
    static HelpItem* create(ListView* list, int pictureNo) { return engine::make<HelpItem>(list, pictureNo); }
    static HelpItem* create(ListView* list, const DB_Hurdle* hurdle) { return engine::make<HelpItem>(list, hurdle); }
    // Picture page pictureNo (0-based).
    HelpItem(ListView* list, int pictureNo);
    HelpItem(ListView* list, const DB_Hurdle* hurdle);

    // Makes the page's pictures and labels, once.
    void showContent();
    bool hasContent() const { return contentShown_; }

    static constexpr const char* kPictureFormat = "img/half_%02d.png";

    ListView* list = nullptr;
    float cellWidth = 0.0f;
    float cellHeight = 0.0f;
    int pictureNo = -1;
    const DB_Hurdle* hurdle = nullptr;  // the table store keeps its records for the whole run
    engine::Sprite* picture = nullptr;
    engine::Sprite* frame = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* descLabel = nullptr;

private:
    explicit HelpItem(ListView* list);
    void showPicturePage();
    void showObstaclePage();
    // The obstacle's name or description in the game's language.
    std::string obstacleText(const char* part, const char* korean) const;

    bool contentShown_ = false;
};
