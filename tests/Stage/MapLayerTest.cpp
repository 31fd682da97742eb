// The stage map: what the player's progress opens, the marker, the scroll and its bounds, and the
// touch rules that tell a tap on a stage from a drag of the map.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Battle/GameScene.h"
#include "Data/Data.h"
#include "Front/TitleScene.h"
#include "Stage/MapLayer.h"
#include "Stage/StageCell.h"
#include "Stage/StageScene.h"
#include "Stage/StageTestEnv.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using engine::Vec2;

namespace {

class MapLayerTest : public StageTestEnv {
protected:
    // Names the cells the player may enter as "location-stage", in the order the map holds them,
    // so a test can compare the whole list or look at its last entry.
    std::vector<std::string> enterableCells() const {
        std::vector<std::string> open;
        for (const auto& c : map()->stageCells) {
            if (c->isEnterable()) open.push_back(std::to_string(c->location) + "-" + std::to_string(c->stage));
        }
        return open;
    }

    // The map stays inside its bounds: the 1920x1280 picture at 0.75 against the 960x640 screen.
    static void expectInBounds(Vec2 position) {
        // The position is that of the map's lower left corner. It may run from 0 down to 960 -
        // 1440 = -480 across, and down to 640 - 960 = -320 in height.
        EXPECT_LE(position.x, 0.0f);
        EXPECT_GE(position.x, 960.0f - 1440.0f);
        EXPECT_LE(position.y, 0.0f);
        EXPECT_GE(position.y, 640.0f - 960.0f);
    }
};

TEST_F(MapLayerTest, ANewGameOpensOnlyTheFirstStageWithTheMarkerOverIt) {
    // The first number is the location reached, the second the stages cleared in it.
    setProgress({1, 0});
    openMap();
    EXPECT_EQ(enterableCells(), std::vector<std::string>{"1-1"});
    EXPECT_FLOAT_EQ(map()->scaledMapWidth, 1440.0f);
    EXPECT_FLOAT_EQ(map()->scaledMapHeight, 960.0f);

    ASSERT_TRUE(map()->hereMarker->isVisible());
    EXPECT_FLOAT_EQ(map()->hereMarker->getPositionX(), 195.0f);
    // The cell is at (195, 293) and the marker rests 20 above it. The tolerance of one point
    // allows for the bobbing, which has already begun after the first frame.
    EXPECT_NEAR(map()->hereMarker->getPositionY(), 313.0f, 1.0f);
    // Centring on stage 1 would show past the left and bottom edges: the map stops at its corner.
    EXPECT_EQ(mapPosition(), Vec2(0.0f, 0.0f));
}

TEST_F(MapLayerTest, TheMarkerBobsThirtyPointsOnceASecondForever) {
    setProgress({1, 4});
    openMap();
    const engine::Sprite* marker = map()->hereMarker;
    const float base = 371.0f + 20.0f;  // above stage 1-5
    // Ten seconds pass first, so a bob that ran only a few times would be over by now and low and
    // high would be equal.
    frames(600);
    float low = 1e9f, high = -1e9f;
    // Seventy frames are a little more than one period of 60, so both ends of the movement fall
    // inside them wherever it starts.
    for (int frame = 0; frame < 70; ++frame) {
        frames(1);
        low = std::min(low, marker->getPositionY());
        high = std::max(high, marker->getPositionY());
    }
    // The marker moves up and down only; its x stays that of the cell.
    EXPECT_FLOAT_EQ(marker->getPositionX(), 622.0f);
    EXPECT_NEAR(low, base, 1.0f);
    EXPECT_NEAR(high, base + 30.0f, 1.0f);
}

TEST_F(MapLayerTest, TheMarkerStandsOnTheNextStageOrIsGone) {
    struct Case {
        Progress progress;
        bool shown;
        Vec2 cell;
    };
    // The cells are in map points, before the scale of 0.75. With nine stages cleared the marker
    // stands on the tenth; with ten it goes on to the next location, if there is one.
    const Case cases[] = {
        {{1, 0}, true, {195, 293}},
        {{1, 9}, true, {1206, 145}},
        {{1, 10}, true, {1420, 205}},  // ten cleared, the flag not yet set: the next location's first
        {{2, 0}, true, {1420, 205}},
        {{2, 10}, true, {880, 735}},
        {{3, 9}, true, {976, 890}},
        {{3, 10, true}, false, {}},
        {{4, 0, true}, false, {}},
        {{3, 10, false}, false, {}},  // inconsistent, but there is no stage after the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.progress.reachedLocation) + "/" + std::to_string(c.progress.clearedStages));
        setProgress(c.progress);
        openMap();
        // The marker's position is looked at only when it should be shown, since a hidden marker
        // has no cell to stand on.
        ASSERT_EQ(map()->hereMarker->isVisible(), c.shown);
        if (c.shown) {
            EXPECT_FLOAT_EQ(map()->hereMarker->getPositionX(), c.cell.x);
            EXPECT_NEAR(map()->hereMarker->getPositionY(), c.cell.y + 20.0f, 1.0f);
        }
    }
}

TEST_F(MapLayerTest, TenStagesClearedOpenTheFirstStageOfTheNextLocation) {
    // Location 1 is finished but location 2 is not yet recorded as reached.
    setProgress({1, 10, false, 2});
    openMap();
    const std::vector<std::string> open = enterableCells();
    // The ten stages of location 1 and one of location 2. The size is asserted because back() on
    // an empty list is undefined.
    ASSERT_EQ(open.size(), 11u);
    EXPECT_EQ(open.back(), "2-1");
}

TEST_F(MapLayerTest, EverythingClearedOpensEveryCellAndCentresOnTheLastStage) {
    // Two records of a finished campaign: one past the last location, the other on its tenth stage
    // with the flag set. Both must give the same map.
    for (const Progress progress : {Progress{4, 0, true, 3}, Progress{3, 10, true, 3}}) {
        SCOPED_TRACE(std::to_string(progress.reachedLocation));
        setProgress(progress);
        openMap();
        // Three locations of ten stages each.
        EXPECT_EQ(enterableCells().size(), 30u);
        EXPECT_FALSE(map()->hereMarker->isVisible());
        // 480 - 0.75 * 976 across; 320 - 0.75 * 890 would show past the top, so the top edge.
        EXPECT_EQ(mapPosition(), Vec2(-252.0f, -320.0f));

        // An older stage picked at random from the middle: it is neither the last one nor the one
        // the map is centred on, and it must still start.
        tap(screenPointOf(2, 7));
        EXPECT_EQ(Data::getInstance()->selectedLocation, 2);
        EXPECT_EQ(Data::getInstance()->selectedStage, 7);
        EXPECT_EQ(sceneInFront(), "GameScene");
    }
}

TEST_F(MapLayerTest, TheMapOpensCentredOnTheSelectedStageAsFarAsItsEdgesAllow) {
    struct Case {
        int location, stage;
        Vec2 expected;
    };
    // Each offset is half the screen less 0.75 times the cell's position, then cut to the bounds.
    // For 1-7 that gives 480 - 653.25 = -173.25 across, while its height would come out above zero
    // and stays at 0.
    const Case cases[] = {
        {1, 0, {0.0f, 0.0f}},                 // no stage chosen yet: stage 1
        {1, 7, {480.0f - 653.25f, 0.0f}},     // across only
        {2, 5, {-480.0f, 320.0f - 387.0f}},   // up only, right edge
        {3, 6, {0.0f, 320.0f - 603.75f}},  // left edge
        {3, 10, {-252.0f, -320.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.location) + "-" + std::to_string(c.stage));
        // The same finished campaign for every row, so that only the selected stage changes the
        // result.
        setProgress({3, 10, true});
        // The selection must be in place before openMap(), because the map works out its position
        // as it opens.
        Data::getInstance()->selectedLocation = c.location;
        Data::getInstance()->selectedStage = c.stage;
        openMap();
        EXPECT_EQ(mapPosition(), c.expected);
    }
}

TEST_F(MapLayerTest, ATapOnAnEnterableCellStartsItOnRelease) {
    setProgress({2, 3, false, 1});
    openMap();
    // With three stages of location 2 cleared, 2-2 lies behind the player and can be played again.
    const Vec2 point = screenPointOf(2, 2);
    down(point);
    EXPECT_EQ(sceneInFront(), "StageScene") << "nothing starts before the finger lifts";
    // The touch has been noted as a tap on a cell; the release is what acts on it.
    EXPECT_TRUE(map()->tapPending);
    up(point);
    // The first sound confirms the cell, the second belongs to the change of scene.
    EXPECT_EQ(playedEffects(), (std::vector<std::string>{"snd/btn_ok.ogg", "snd/change_scene.ogg"}));
    EXPECT_EQ(sceneInFront(), "GameScene");
    EXPECT_EQ(GameScene::getInstance()->location, 2);
    EXPECT_EQ(GameScene::getInstance()->stage, 2);
}

TEST_F(MapLayerTest, ACellIsReachedThirtyPointsAroundItsBox) {
    setProgress({1, 0});
    openMap();
    const Vec2 centre = screenPointOf(1, 1);
    // The 50x50 box widened by 30 is 55 map points each way from the centre; on screen 41.25.
    struct Case {
        Vec2 offset;
        bool starts;
    };
    // On each axis 41 is still inside 41.25 and 42 is outside. The third row is about 58 points
    // from the centre and still counts, so the reach is a box and not a circle.
    const Case cases[] = {
        {{41.0f, 0.0f}, true}, {{0.0f, -41.0f}, true}, {{-41.0f, 41.0f}, true},
        {{42.0f, 0.0f}, false}, {{0.0f, 42.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset.x) + "," + std::to_string(c.offset.y));
        down(centre + c.offset);
        EXPECT_EQ(map()->tapPending, c.starts);
        // Clearing the flag lets the release below bring the finger count back without leaving the
        // map, which the next row uses again.
        map()->tapPending = false;  // lift without starting
        up(centre + c.offset);
    }
}

TEST_F(MapLayerTest, ATouchOnALockedCellScrollsAndStartsNothing) {
    // Two stages cleared open 1-1 to 1-3, so the cell 1-5 touched below is locked.
    setProgress({1, 2});
    Data::getInstance()->selectedStage = 2;
    openMap();
    const Vec2 start = mapPosition();
    const Vec2 locked = screenPointOf(1, 5);
    down(locked);
    EXPECT_FALSE(map()->tapPending);
    // Three points are within the ten that a tap may stray. On an open cell this would still be a
    // tap; here it only scrolls.
    move(locked + Vec2(-3.0f, 0.0f));
    up(locked + Vec2(-3.0f, 0.0f));
    EXPECT_EQ(mapPosition(), start + Vec2(-3.0f, 0.0f));
    EXPECT_EQ(sceneInFront(), "StageScene");
    // A touch on a locked cell must not change the selection either.
    EXPECT_EQ(Data::getInstance()->selectedStage, 2);
    EXPECT_TRUE(playedEffects().empty());
}

TEST_F(MapLayerTest, ADragThatStraysMoreThanTenPointsStartsNothingEvenBackOnTheCell) {
    struct Case {
        Vec2 stray;
        bool starts;
    };
    // The limit is the straight distance and includes 10 itself: {6, 8} is sqrt(36 + 64) = 10 and
    // still starts, 10.5 does not.
    const Case cases[] = {
        {{10.0f, 0.0f}, true},
        {{6.0f, 8.0f}, true},  // exactly 10 away
        {{0.0f, -10.5f}, false},
        {{200.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stray.x) + "," + std::to_string(c.stray.y));
        setProgress({1, 5});
        // A different stage from the one touched, so the last check can see the selection move
        // from 5 to 3.
        Data::getInstance()->selectedStage = 5;
        // A new map for each row, because a row that starts a battle leaves the map behind.
        openMap();
        const Vec2 point = screenPointOf(1, 3);
        down(point);
        move(point + c.stray);
        // Back on the starting point, the finger is at distance zero when it lifts. The map must
        // therefore judge the stray while the finger moves, not at the release.
        move(point);
        up(point);
        // Both outcomes are read from the scene in front right after the release.
        EXPECT_EQ(sceneInFront(), c.starts ? "GameScene" : "StageScene");
        EXPECT_EQ(Data::getInstance()->selectedLocation, 1);
        EXPECT_EQ(Data::getInstance()->selectedStage, 3) << "the cell touched first stays selected";
    }
}

TEST_F(MapLayerTest, ASecondFingerIsIgnoredAndTheFirstReleaseOnlyResetsTheCount) {
    setProgress({1, 0});
    openMap();
    map()->mapRoot->setPosition(-100.0f, -100.0f);  // room to scroll every way
    const Vec2 stage1 = screenPointOf(1, 1);
    // The first finger is on an enterable cell, so by itself it would start stage 1-1 when lifted.
    down(stage1, 0);
    down({700.0f, 300.0f}, 1);
    EXPECT_EQ(map()->touchCount, 2);
    // Each finger moves once; with two down, neither may scroll the map.
    move({720.0f, 320.0f}, 1);
    move(stage1 + Vec2(5.0f, 5.0f), 0);
    EXPECT_EQ(mapPosition(), Vec2(-100.0f, -100.0f)) << "no scrolling with two fingers down";

    up({720.0f, 320.0f}, 1);
    // The count goes straight to zero and not to one, although the first finger is still on the
    // screen.
    EXPECT_EQ(map()->touchCount, 0);
    EXPECT_EQ(mapPosition(), Vec2(-100.0f, -100.0f)) << "the first release does not scroll";
    EXPECT_EQ(sceneInFront(), "StageScene") << "the first release starts nothing";
    EXPECT_TRUE(playedEffects().empty());
}

TEST_F(MapLayerTest, TheBackButtonLeavesAtOnceOnTouchBegan) {
    setProgress({1, 3});
    openMap();
    const Vec2 before = mapPosition();
    const Vec2 button{930.0f, 610.0f};
    // Only the press has happened when the scene is checked: unlike a cell, the button does not
    // wait for the release.
    down(button);
    const std::vector<std::string> played = playedEffects();
    ASSERT_FALSE(played.empty());
    // Only the first sound is compared, so others may follow the click.
    EXPECT_EQ(played.front(), "snd/btn_ok.ogg");
    // The menu comes in through a fade: the title scene is under it on the stack at once.
    const auto& stack = engine::Director::getInstance()->getSceneStack();
    ASSERT_FALSE(stack.empty());
    const auto* fade = dynamic_cast<engine::TransitionFade*>(stack.back().get());
    // Stops the test here when the scene in front is no fade, as the next line looks inside it.
    ASSERT_NE(fade, nullptr);
    EXPECT_NE(dynamic_cast<TitleScene*>(fade->getInScene()), nullptr);
    // The press is not counted as a finger on the map, so the release below finds no touch to
    // finish.
    EXPECT_EQ(map()->touchCount, 0) << "the back button is no finger on the map";
    up(button);
    EXPECT_EQ(mapPosition(), before) << "lifting the finger does not throw the map";
}

TEST_F(MapLayerTest, TheMapNeverShowsPastItsEdgesWhateverTheDrag) {
    struct Drag {
        Vec2 from, to;
        Vec2 expected;  // from a map at (-240, -160)
    };
    // The first row moves by (-100, -50) and stays within bounds: (-240, -160) becomes (-340,
    // -210). The others are longer and end in a corner, except the one without movement. The
    // second would reach (560, 340) and is stopped at (0, 0).
    const Drag drags[] = {
        {{500, 300}, {400, 250}, {-340, -210}},
        {{100, 100}, {900, 600}, {0, 0}},
        {{850, 600}, {10, 10}, {-480, -320}},
        {{300, 300}, {800, 100}, {0, -320}},
        {{800, 100}, {100, 600}, {-480, 0}},
        {{480, 320}, {480, 320}, {-240, -160}},
        {{0, 0}, {2000, -2000}, {0, -320}},
    };
    for (const Drag& drag : drags) {
        SCOPED_TRACE(std::to_string(drag.from.x) + "," + std::to_string(drag.from.y) + " -> " +
                     std::to_string(drag.to.x) + "," + std::to_string(drag.to.y));
        setProgress({1, 0});
        openMap();
        // Half way between the bounds on both axes, which leaves 240 points of room across and 160
        // in height on either side.
        map()->mapRoot->setPosition(-240.0f, -160.0f);
        down(drag.from);
        // The drag is cut into twenty equal moves and the bounds are checked after each, so a map
        // that strays outside on the way and returns at the end is caught too.
        for (int step = 1; step <= 20; ++step) {
            move(drag.from + (drag.to - drag.from) * (static_cast<float>(step) / 20.0f));
            expectInBounds(mapPosition());
        }
        up(drag.to);
        // Checked after the finger is up: the release must neither add a movement nor undo one.
        EXPECT_EQ(mapPosition(), drag.expected);
    }
}

TEST_F(MapLayerTest, TheFarBoundWinsForAMapSmallerThanTheScreen) {
    setProgress({1, 0});
    openMap();
    MapLayer* layer = map();
    // With the real size each axis is cut to its nearer bound: -1000 becomes -480 and 500 becomes
    // 0.
    EXPECT_EQ(layer->clampMapPosition({-1000.0f, 500.0f}), Vec2(-480.0f, 0.0f));
    // Now the bounds cross: the far one is 960 - 600 = 360 across and 640 - 400 = 240 in height,
    // both above the near bound of 0.
    layer->scaledMapWidth = 600.0f;
    layer->scaledMapHeight = 400.0f;
    // No position satisfies both bounds, so the order in which they are applied decides. The far
    // bound has the last word and gives (360, 240), not (0, 0).
    EXPECT_EQ(layer->clampMapPosition({-50.0f, 20.0f}), Vec2(360.0f, 240.0f));
}

}  // namespace
