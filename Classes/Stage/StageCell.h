#pragma once
// One stage on the map: open or locked, the stars earned on it, and the save mark on a
// location's last stage. The look is worked out once, from the progress, when the cell is made.
#include <array>

#include "engine/Node.h"
#include "engine/Sprite.h"

class StageCell : public engine::Node {
public:
    static StageCell* create(int location, int stage) { return engine::make<StageCell>(location, stage); }
    StageCell(int location, int stage);

    void refresh();

    // Won already: an earlier location, or a stage of the reached one up to the cleared count.
    bool isCleared() const;
    int getStageOrder() const;
    // Cleared, or the one stage after the last cleared: the player may start it.
    bool isEnterable() const;
    // Order of the last stage the player has cleared (0 for a new game, 30 when all is cleared).
    static int getProgressOrder();

    static constexpr float kSize = 50.0f;

    const int location;
    const int stage;
    engine::Sprite* lockedImage = nullptr;
    engine::Sprite* openImage = nullptr;
    engine::Sprite* saveMark = nullptr;
    std::array<engine::Sprite*, 3> starImages{};

private:
    engine::Sprite* addPicture(const char* file);
    void showStars(int count);
};
