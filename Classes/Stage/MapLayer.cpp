/*
 * Builds the campaign map under one scaled node, mapRoot, and turns touches into scrolling or a
 * stage start. Cells, marker and decor are placed in the picture's own points, so moving mapRoot
 * moves them together. touchBegan notes a possible tap and stores its stage in Data, touchMoved
 * drops the tap once the finger strays, and touchEnded starts the stage if the tap still stands.
 * The position tables must be filled before the marker and cells are placed, and the cells must
 * exist before the first scroll.
 */
#include "Stage/MapLayer.h"

#include <algorithm>

#include "Common/CommonUtil.h"
#include "Data/Data.h"
#include "Shop/ShopLayer.h"
#include "Stage/StageCell.h"
#include "Stage/StageScene.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"

using namespace engine;

namespace {

// These two must match the 3 by 10 cellPositions array, because initStageCellPT copies whole rows
// into it without a bounds check.
constexpr int kLocations = 3;
constexpr int kStages = 10;

// Where each stage sits on the road, in the map picture's own points.
constexpr Vec2 kCellPositions[kLocations][kStages] = {
    {{195, 293}, {273, 247}, {383, 309}, {506, 389}, {622, 371},
     {719, 291}, {871, 276}, {1004, 225}, {1029, 99}, {1206, 145}},
    {{1420, 205}, {1514, 290}, {1514, 403}, {1387, 436}, {1433, 516},
     {1359, 568}, {1235, 564}, {1144, 620}, {1095, 700}, {984, 736}},
    {{880, 735}, {778, 731}, {667, 741}, {556, 735}, {411, 743},
     {464, 805}, {601, 814}, {728, 830}, {859, 825}, {976, 890}},
};

constexpr Vec2 kLockedDecorPositions[8] = {
    {1447, 120}, {1564, 85}, {1717, 98}, {1079, 887}, {1141, 852}, {1262, 854}, {1353, 794}, {1475, 804},
};

// The size the map picture is drawn at; the scroll range falls back to it if the picture is missing.
constexpr Size kMapPictureSize{1920.0f, 1280.0f};

// The cast gives null when some other scene is running; back and touchEnded then only log.
StageScene* runningStageScene() {
    return dynamic_cast<StageScene*>(Director::getInstance()->getRunningScene());
}

}  // namespace

MapLayer::MapLayer() {
    initStageCellPT();
    init();
    setTouchPriority(0);
    setSwallowsTouches(false);
    setTouchEnabled(false);  // the shop panel switches it
}

void MapLayer::initStageCellPT() {
    for (int location = 0; location < kLocations; ++location) {
        std::copy(std::begin(kCellPositions[location]), std::end(kCellPositions[location]),
                  cellPositions[location].begin());
    }
    std::copy(std::begin(kLockedDecorPositions), std::end(kLockedDecorPositions), lockedDecorPositions.begin());
}

void MapLayer::init() {
    buildMap();
    placeMarker();
    buildCells();
    buildDecor();
    // With the origin in the lower left corner, a map point p appears at the root's position +
    // 0.75 * p. scrollToSelection and toMapPoint both build on this.
    mapRoot->setAnchorPoint({0.0f, 0.0f});
    mapRoot->setScale(kMapScale);

    backButton = Sprite::create("img/back_button.png");
    backButton->setAnchorPoint({1.0f, 1.0f});
    backButton->setPosition(955.0f, 635.0f);
    addChild(backButton, 2);

    scrollToSelection();
}

void MapLayer::buildMap() {
    mapRoot = Node::create();
    addChild(mapRoot, 0);
    mapImage = Sprite::create("img/map.png");
    mapImage->setAnchorPoint({0.0f, 0.0f});
    mapImage->setPosition(0.0f, 0.0f);
    mapRoot->addChild(mapImage, 0);

    Size size = mapImage->getContentSize();
    if (size.width <= 0.0f || size.height <= 0.0f) {
        log("stage map: img/map.png has no size; scrolling as if it were %gx%g", kMapPictureSize.width,
            kMapPictureSize.height);
        size = kMapPictureSize;
    }
    // clampMapPosition needs the size as drawn on the screen: 1920 by 1280 becomes 1440 by 960.
    scaledMapWidth = size.width * kMapScale;
    scaledMapHeight = size.height * kMapScale;
}

// clearedStages counts within the reached location, so the next stage is one further and may roll
// over. Location 1 with 10 cleared gives stage 11, which turns into stage 1 of location 2.
// Location 3 with 10 cleared rolls over to location 4, which doesn't exist, so the marker is
// hidden.
void MapLayer::placeMarker() {
    hereMarker = Sprite::create("img/here.png");
    hereMarker->setAnchorPoint({0.5f, 0.0f});
    mapRoot->addChild(hereMarker, 1);

    const Data* data = Data::getInstance();
    int location = data->reachedLocation;
    int stage = data->clearedStages + 1;
    if (stage > kStages) {
        stage = 1;
        location += 1;
    }
    // Past the last location there is no next stage, whatever the flag says.
    const bool finished = data->allCleared || location < 1 || location > kLocations || stage < 1;
    hereMarker->setVisible(!finished);
    if (finished) return;

    const Vec2 cell = cellPositions[location - 1][stage - 1];
    hereMarker->setPosition(cell.x, cell.y + kMarkerLift);
    hereMarker->runAction(CallFunc::create([this] { hereAni(); }));
}

// Cells are appended location by location and, within each, stage by stage. cellOf computes its
// index from this order, so the loops can't be swapped.
void MapLayer::buildCells() {
    stageCells.clear();
    for (int location = 1; location <= kLocations; ++location) {
        for (int stage = 1; stage <= kStages; ++stage) {
            StageCell* cell = StageCell::create(location, stage);
            stageCells.emplace_back(cell);
            cell->setAnchorPoint({0.5f, 0.5f});
            cell->setPosition(cellPositions[location - 1][stage - 1]);
            mapRoot->addChild(cell, 0);
        }
    }
}

// These sprites are not put in stageCells, so touchBegan doesn't test them for a tap.
void MapLayer::buildDecor() {
    for (std::size_t i = 0; i < lockedDecor.size(); ++i) {
        Sprite* decor = Sprite::create("img/stage_cell_d.png");
        decor->setAnchorPoint({0.5f, 0.5f});
        decor->setPosition(lockedDecorPositions[i]);
        mapRoot->addChild(decor, 0);
        lockedDecor[i] = decor;
    }
}

// Brings the selected cell to 480, 320, the middle of a 960 by 640 view, as far as the map's edges
// allow. A cell at x = 195 would need the root at 480 - 146.25 = 333.75, which is clamped to 0. A
// selected stage of 0 counts as 1.
void MapLayer::scrollToSelection() {
    const Data* data = Data::getInstance();
    const Vec2 cell = cellOf(data->selectedLocation, std::max(data->selectedStage, 1))->getPosition();
    mapRoot->setPosition(clampMapPosition({480.0f - kMapScale * cell.x, 320.0f - kMapScale * cell.y}));
}

StageCell* MapLayer::cellOf(int location, int stage) const {
    // Once everything is cleared the selection points past the last stage: that is the last cell.
    const int order = std::clamp((location - 1) * kStages + stage, 1, kLocations * kStages);
    return stageCells[order - 1];
}

Vec2 MapLayer::clampMapPosition(Vec2 position) const {
    // The second bound wins when the map is smaller than the screen.
    if (position.x > 0.0f) position.x = 0.0f;
    // For a drawn size of 1440 by 960, x stays between -480 and 0 and y between -320 and 0, so a
    // position of 100, -500 becomes 0, -320.
    if (position.x <= 960.0f - scaledMapWidth) position.x = 960.0f - scaledMapWidth;
    if (position.y > 0.0f) position.y = 0.0f;
    if (position.y <= 640.0f - scaledMapHeight) position.y = 640.0f - scaledMapHeight;
    return position;
}

// The last action calls this method again, so the bobbing repeats. The two moves cancel out within
// each one-second round, which keeps the marker from drifting off its stage.
void MapLayer::hereAni() {
    hereMarker->runAction(Sequence::create({MoveBy::create(0.5f, {0.0f, kMarkerBob}),
                                            MoveBy::create(0.5f, {0.0f, -kMarkerBob}),
                                            CallFunc::create([this] { hereAni(); })}));
}

void MapLayer::back() {
    Data::getInstance()->playEffect("snd/btn_ok.ogg");
    if (StageScene* scene = runningStageScene()) {
        scene->runMenu();
    } else {
        log("stage map: the running scene is not the stage map; back ignored");
    }
}

// Undoes the root's offset first and its scale second. With the root at -480, 0, the point 480,
// 150 becomes 1280, 200 on the map.
Vec2 MapLayer::toMapPoint(Vec2 screenPoint) const {
    const Vec2 root = mapRoot->getPosition();
    return {(screenPoint.x - root.x) / kMapScale, (screenPoint.y - root.y) / kMapScale};
}

bool MapLayer::touchBegan(Touch* touch) {
    // The shop panel lies above the map: what it takes (its handle, while closed) is not the map's.
    const auto* scene = dynamic_cast<const StageScene*>(getParent());
    if (scene && scene->shopLayer && scene->shopLayer->takesTouchAt(touch->getLocation())) return false;
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    if (CommonUtil::isTouchInside(backButton, point)) {
        dragOffset = point - mapRoot->getPosition();  // the rest of this touch leaves the map where it is
        back();
        return true;
    }
    touchCount += 1;
    // While the count is above 1, touchMoved returns at once, so the map holds still.
    if (touchCount >= 2) return true;  // a second finger is ignored

    tapPending = false;
    const Vec2 mapPoint = toMapPoint(point);
    for (const RefPtr<StageCell>& cell : stageCells) {
        if (!CommonUtil::isTouchInside(cell.get(), mapPoint, true, true, kTouchMargin)) continue;
        // A locked cell is passed over and the search goes on. The first enterable cell hit, in
        // stage order, takes the tap.
        if (!cell->isEnterable()) continue;
        tapPending = true;
        tapStart = point;
        Data* data = Data::getInstance();
        data->selectedLocation = cell->location;
        data->selectedStage = cell->stage;
        break;
    }
    // The offset from the map's corner to the finger stays fixed during a drag. A finger at 500
    // over a map at -200 gives 700; moving it to 450 puts the map at -250.
    dragOffset = point - mapRoot->getPosition();
    return true;
}

void MapLayer::dragTo(Vec2 point) { mapRoot->setPosition(clampMapPosition(point - dragOffset)); }

void MapLayer::touchMoved(Touch* touch) {
    if (touchCount > 1) return;
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    // Exactly 10 points still count as a tap. Once the tap is dropped, moving back to the start
    // doesn't restore it.
    if (tapPending && CommonUtil::getDistanceBetweenTwoPoint(tapStart, point) > kTapSlop) tapPending = false;
    dragTo(point);
}

void MapLayer::touchEnded(Touch* touch) {
    // When two fingers were down, this lift only clears the count: it neither scrolls nor starts a
    // stage.
    if (touchCount > 1) {
        touchCount = 0;
        return;
    }
    touchCount = 0;
    dragTo(convertToNodeSpace(touch->getLocation()));
    if (!tapPending) return;
    Data::getInstance()->playEffect("snd/btn_ok.ogg");
    if (StageScene* scene = runningStageScene()) {
        scene->runGame();
    } else {
        log("stage map: the running scene is not the stage map; stage %d-%d not started",
            Data::getInstance()->selectedLocation, Data::getInstance()->selectedStage);
    }
}

void MapLayer::touchCancelled(Touch*) {
    // A gesture the system took away neither scrolls nor starts anything.
    touchCount = 0;
    tapPending = false;
}
