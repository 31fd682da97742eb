#pragma once
// The scrolling campaign map: the road with a cell per stage, a few locked-looking cells with no
// stage behind them, the bobbing marker over the next stage and the back button. A tap on a cell
// the player may enter starts that stage; any other gesture scrolls the map.
#include <array>
#include <vector>

#include "engine/Layer.h"
#include "engine/Sprite.h"

class StageCell;

class MapLayer : public engine::Layer {
public:
    static MapLayer* create() { return engine::make<MapLayer>(); }
    MapLayer();

    void initStageCellPT();
    void init();
    void hereAni();
    void back();

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

    // The scroll position kept so the map never shows past any of its edges.
    engine::Vec2 clampMapPosition(engine::Vec2 position) const;
    // The cell of a stage; a selection outside the campaign gives the nearest cell.
    StageCell* cellOf(int location, int stage) const;

    static constexpr float kMapScale = 0.75f;
    static constexpr float kTapSlop = 10.0f;
    static constexpr int kTouchMargin = 30;
    static constexpr float kMarkerLift = 20.0f;
    static constexpr float kMarkerBob = 30.0f;

    engine::Node* mapRoot = nullptr;
    engine::Sprite* mapImage = nullptr;
    engine::Sprite* hereMarker = nullptr;
    std::vector<engine::RefPtr<StageCell>> stageCells;
    std::array<std::array<engine::Vec2, 10>, 3> cellPositions{};
    std::array<engine::Sprite*, 8> lockedDecor{};
    std::array<engine::Vec2, 8> lockedDecorPositions{};
    engine::Vec2 dragOffset;
    float scaledMapWidth = 0.0f;
    float scaledMapHeight = 0.0f;
    bool tapPending = false;
    engine::Vec2 tapStart;
    int touchCount = 0;
    engine::Sprite* backButton = nullptr;

private:
    void buildMap();
    void placeMarker();
    void buildCells();
    void buildDecor();
    void scrollToSelection();
    void dragTo(engine::Vec2 point);
    engine::Vec2 toMapPoint(engine::Vec2 screenPoint) const;
};
