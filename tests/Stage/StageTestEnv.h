#pragma once
// The stage map over the packaged pictures and tables, with the progress set by each test, run on a
// clean director so touches can be driven through it as a player would.
#include <string>
#include <vector>

#include "Data/DataTestEnv.h"
#include "engine/Types.h"

class MapLayer;
class StageCell;
class StageScene;

struct Progress {
    int reachedLocation = 1;
    int clearedStages = 0;
    bool allCleared = false;
    int stars = 0;  // on every stage
};

class StageTestEnv : public DataTestEnv {
protected:
    static constexpr float kFrame = static_cast<float>(1.0 / 60.0);

    void SetUp() override;
    void TearDown() override;

    // Writes the progress and, as a load would, points the selection at the last cleared stage.
    static void setProgress(const Progress& progress);
    // A new map as the running scene, after one frame.
    StageScene* openMap();
    void frames(int count) const;

    MapLayer* map() const;
    StageCell* cell(int location, int stage) const;
    // Where a cell is on the screen now.
    engine::Vec2 screenPointOf(int location, int stage) const;
    engine::Vec2 mapPosition() const;

    static void down(engine::Vec2 point, int id = 0);
    static void move(engine::Vec2 point, int id = 0);
    static void up(engine::Vec2 point, int id = 0);
    static void tap(engine::Vec2 point);

    // Class name of the scene coming in (through a fade) or running.
    static std::string sceneInFront();
    static std::vector<std::string> playedEffects();

    StageScene* scene_ = nullptr;
};
