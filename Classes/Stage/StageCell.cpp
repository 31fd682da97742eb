/*
 * Draws one stage of the campaign map and tells whether it is cleared or may be entered. The
 * constructor adds its pictures hidden, and refresh then chooses which to show from the progress
 * in Data. isCleared and isEnterable read that progress anew on each call, while the picture
 * changes only when refresh runs.
 */
#include "Stage/StageCell.h"

#include <algorithm>

#include "Data/Data.h"

using namespace engine;

namespace {

struct StarPlace {
    Vec2 position;
    float rotation;
};

// Stars form a small arc above the cell, the outer ones tilted outwards; row n-1 is for n stars.
constexpr StarPlace kStarPlaces[3][3] = {
    {{{25.0f, 60.0f}, 0.0f}},
    {{{11.0f, 59.0f}, -15.0f}, {{39.0f, 59.0f}, 15.0f}},
    {{{-1.0f, 55.0f}, -15.0f}, {{25.0f, 60.0f}, 0.0f}, {{51.0f, 55.0f}, 15.0f}},
};

constexpr float kPictureScale = 0.9f;

}  // namespace

StageCell::StageCell(int location_, int stage_) : location(location_), stage(stage_) {
    lockedImage = addPicture("img/stage_cell_d.png");
    openImage = addPicture("img/stage_cell_e.png");
    saveMark = addPicture("img/save_button.png");
    for (Sprite*& star : starImages) {
        star = Sprite::create("img/stage_star.png");
        star->setAnchorPoint({0.5f, 0.5f});
        star->setVisible(false);
        addChild(star, 1);
    }
    setContentSize({kSize, kSize});
    refresh();
}

Sprite* StageCell::addPicture(const char* file) {
    Sprite* picture = Sprite::create(file);
    picture->setAnchorPoint({0.0f, 0.0f});
    picture->setPosition(0.0f, 0.0f);
    picture->setScale(kPictureScale);
    picture->setVisible(false);
    addChild(picture, 0);
    return picture;
}

void StageCell::refresh() {
    lockedImage->setVisible(false);
    openImage->setVisible(false);
    saveMark->setVisible(false);
    showStars(0);

    // The mark depends on the stage number alone, so it shows on a locked cell as well.
    if (stage == 10) saveMark->setVisible(true);
    const bool cleared = isCleared();
    if (cleared) showStars(Data::getInstance()->getStar(location, stage));
    const bool locked = !cleared && !isEnterable();
    lockedImage->setVisible(locked);
    openImage->setVisible(!locked);
}

void StageCell::showStars(int count) {
    // Keeps shown - 1 a valid row of kStarPlaces: a count of 5 is drawn as 3 stars, and at 0 or
    // less the table isn't read.
    const int shown = std::clamp(count, 0, 3);
    for (int i = 0; i < 3; ++i) {
        Sprite* star = starImages[i];
        star->setRotation(0.0f);
        star->setVisible(i < shown);
        if (i < shown) {
            const StarPlace& place = kStarPlaces[shown - 1][i];
            star->setPosition(place.position);
            star->setRotation(place.rotation);
        }
    }
}

bool StageCell::isCleared() const {
    const Data* data = Data::getInstance();
    // With location 2 reached and 4 stages cleared, this holds for the whole of location 1 and for
    // stages 1 to 4 of location 2.
    return location < data->reachedLocation || (location == data->reachedLocation && stage <= data->clearedStages);
}

int StageCell::getStageOrder() const { return Data::getInstance()->getStageOrder(location, stage); }

// With a progress order of 13, the stage of order 14 may be entered and that of order 15 may not.
bool StageCell::isEnterable() const { return getStageOrder() <= getProgressOrder() + 1; }

int StageCell::getProgressOrder() {
    const Data* data = Data::getInstance();
    return data->getStageOrder(data->reachedLocation, data->clearedStages);
}
