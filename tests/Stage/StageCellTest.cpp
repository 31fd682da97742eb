// A stage cell's look: open or locked by the progress, the stars of a cleared stage with their
// places and tilts, and the save mark on every location's last stage.
#include <string>

#include <gtest/gtest.h>

#include "Data/Data.h"
#include "Stage/StageCell.h"
#include "Stage/StageTestEnv.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

using engine::Vec2;

namespace {

class StageCellTest : public StageTestEnv {};

int visibleStars(const StageCell& cell) {
    int shown = 0;
    for (const engine::Sprite* star : cell.starImages) shown += star->isVisible() ? 1 : 0;
    return shown;
}

TEST_F(StageCellTest, TheLookFollowsTheProgress) {
    struct Case {
        Progress progress;
        int location, stage;
        int starsEarned;
        bool open;
        int starsShown;
    };
    const Case cases[] = {
        // A new game: the first stage open without stars, the rest locked.
        {{1, 0}, 1, 1, 0, true, 0},
        {{1, 0}, 1, 2, 0, false, 0},
        {{1, 0}, 3, 10, 0, false, 0},
        // Location 1 done: its cells open with their stars, the next location's first open and bare.
        {{2, 0}, 1, 1, 3, true, 3},
        {{2, 0}, 1, 10, 2, true, 2},
        {{2, 0}, 2, 1, 3, true, 0},
        {{2, 0}, 2, 2, 3, false, 0},
        // Mid-location: cleared, next, and after.
        {{2, 4}, 2, 4, 1, true, 1},
        {{2, 4}, 2, 5, 3, true, 0},
        {{2, 4}, 2, 6, 3, false, 0},
        {{2, 4}, 3, 1, 3, false, 0},
        // A cleared stage without stars is open and bare.
        {{1, 5}, 1, 3, 0, true, 0},
        // Ten cleared before the location moves on.
        {{1, 10}, 1, 10, 3, true, 3},
        {{1, 10}, 2, 1, 3, true, 0},
        // Everything cleared, either way it is recorded.
        {{4, 0, true}, 3, 10, 2, true, 2},
        {{4, 0, true}, 1, 1, 1, true, 1},
        {{3, 10, true}, 3, 10, 3, true, 3},
        {{3, 10, true}, 2, 5, 2, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.progress.reachedLocation) + "/" + std::to_string(c.progress.clearedStages) +
                     " cell " + std::to_string(c.location) + "-" + std::to_string(c.stage));
        setProgress({c.progress.reachedLocation, c.progress.clearedStages, c.progress.allCleared, c.starsEarned});
        const engine::RefPtr<StageCell> cell = StageCell::create(c.location, c.stage);
        EXPECT_EQ(cell->openImage->isVisible(), c.open);
        EXPECT_NE(cell->lockedImage->isVisible(), cell->openImage->isVisible()) << "exactly one picture";
        EXPECT_EQ(cell->isEnterable(), c.open) << "the map lets in exactly what looks open";
        EXPECT_EQ(visibleStars(*cell), c.starsShown);
        EXPECT_EQ(cell->saveMark->isVisible(), c.stage == 10);
    }
}

TEST_F(StageCellTest, StarsFormAnArcTiltedOutwards) {
    struct Place {
        Vec2 position;
        float rotation;
    };
    struct Case {
        int stars;
        Place places[3];
    };
    const Case cases[] = {
        {1, {{{25, 60}, 0}}},
        {2, {{{11, 59}, -15}, {{39, 59}, 15}}},
        {3, {{{-1, 55}, -15}, {{25, 60}, 0}, {{51, 55}, 15}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        setProgress({2, 0, false, c.stars});
        const engine::RefPtr<StageCell> cell = StageCell::create(1, 7);
        for (int i = 0; i < 3; ++i) {
            const engine::Sprite* star = cell->starImages[i];
            ASSERT_EQ(star->isVisible(), i < c.stars) << "star " << i;
            if (i >= c.stars) {
                EXPECT_EQ(star->getRotation(), 0.0f);
                continue;
            }
            EXPECT_EQ(star->getPosition(), c.places[i].position) << "star " << i;
            EXPECT_EQ(star->getRotation(), c.places[i].rotation) << "star " << i;
            EXPECT_EQ(star->getZOrder(), 1);
        }
    }
}

TEST_F(StageCellTest, TheBoxIsFiftyPointsWithPicturesFromItsCorner) {
    setProgress({1, 0});
    const engine::RefPtr<StageCell> cell = StageCell::create(2, 10);
    EXPECT_EQ(cell->getContentSize(), engine::Size(50.0f, 50.0f));
    for (const engine::Sprite* picture : {cell->lockedImage, cell->openImage, cell->saveMark}) {
        EXPECT_EQ(picture->getAnchorPoint(), Vec2(0.0f, 0.0f));
        EXPECT_EQ(picture->getPosition(), Vec2(0.0f, 0.0f));
        EXPECT_FLOAT_EQ(picture->getScale(), 0.9f);
        EXPECT_GT(picture->getContentSize().width, 0.0f) << "the picture is packaged";
    }
}

}  // namespace
