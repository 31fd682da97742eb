// The shop panel on the stage map: how a new map shows it, its tabs, the handle, the back key and
// a touch beside the board, and the map's touches that it switches.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Data/Data.h"
#include "Shop/ItemLayer.h"
#include "Shop/MedalLayer.h"
#include "Shop/ShopLayer.h"
#include "Shop/ShopTestEnv.h"
#include "Shop/UpgradeLayer.h"
#include "Stage/MapLayer.h"
#include "Stage/StageScene.h"
#include "engine/Director.h"

using engine::Vec2;

namespace {

class ShopPanelTest : public ShopTestEnv {
protected:
    // The middle of each tab picture, inside the board's dimmed header strip.
    static constexpr Vec2 kTabPoints[3] = {{174.0f, 597.0f}, {455.0f, 597.0f}, {747.0f, 597.0f}};
    static constexpr Vec2 kHandleOpen{474.0f, 30.0f};
    static constexpr Vec2 kHandleClosed{474.0f, 595.0f};
    static constexpr Vec2 kOnBoard{300.0f, 290.0f};
    static constexpr Vec2 kBesideBoard{30.0f, 300.0f};

    void expectTab(int tab) const {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(panel()->tabSprites[i]->isVisible(), i == tab);
            EXPECT_EQ(panel()->tabLayer(i)->isVisible(), i == tab);
            EXPECT_EQ(panel()->tabLayer(i)->isTouchEnabled(), i == tab);
        }
        EXPECT_EQ(panel()->currentTab, tab);
    }

    void expectSettled(bool open) const {
        EXPECT_EQ(panel()->isOpen, open);
        EXPECT_EQ(panel()->getPosition(), open ? Vec2(0.0f, 0.0f) : Vec2(0.0f, 565.0f));
        EXPECT_EQ(panel()->topButton->isVisible(), open);
        EXPECT_EQ(panel()->bottomButton->isVisible(), !open);
        EXPECT_EQ(map_->mapLayer->isTouchEnabled(), !open) << "the map takes touches only with the panel away";
    }
};

TEST_F(ShopPanelTest, ANewMapShowsThePanelOpenOnTheUpgradeTabAndTheMapTakesNoTouch) {
    setWallet(1234);
    StageScene* scene = StageScene::create();
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"snd/btn_enter.ogg"}) << "the first tab is selected";
    map_ = scene;
    engine::Director::getInstance()->runWithScene(scene);
    frames(1);

    EXPECT_EQ(panel()->getParent(), scene);
    EXPECT_EQ(panel()->getZOrder(), 1);
    expectSettled(true);
    expectTab(0);
    EXPECT_EQ(panel()->medalLabel->getString(), "1234");

    // Stage 1 is open on a new game, but the panel lies over it.
    const Vec2 stage1 = scene->mapLayer->mapRoot->getPosition() +
                        scene->mapLayer->cellPositions[0][0] * MapLayer::kMapScale;
    tap(stage1);
    frames(1);
    EXPECT_EQ(topScene(), "StageScene");
    EXPECT_EQ(scene->mapLayer->touchCount, 0);
}

TEST_F(ShopPanelTest, TouchingAnotherTabSwapsTheLayerAndTheSelectedOneDoesNothing) {
    openMap();
    struct Step {
        int tab;
        bool sound;
    };
    const Step steps[] = {{0, false}, {1, true}, {1, false}, {2, true}, {0, true}, {2, true}};
    int expected = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tab);
        tap(kTabPoints[step.tab]);
        expected = step.tab;
        EXPECT_EQ(playedEffects(), step.sound ? std::vector<std::string>{"snd/btn_enter.ogg"}
                                              : std::vector<std::string>{});
        expectTab(expected);
        EXPECT_TRUE(panel()->isOpen);
    }
}

TEST_F(ShopPanelTest, TheHandleTheBackKeyAndATouchBesideTheBoardSlideThePanel) {
    openMap();
    struct Step {
        const char* what;
        Vec2 touch;  // (-1, -1) for the back key
        bool openAfter;
        bool sound;
    };
    const Step steps[] = {
        {"board touch while open", kOnBoard, true, false},
        {"touch beside the open board", kBesideBoard, false, true},
        {"touch beside while closed", kBesideBoard, false, false},
        {"handle while closed", kHandleClosed, true, true},
        {"handle while open", kHandleOpen, false, true},
        {"back key while closed", {-1.0f, -1.0f}, true, true},
        {"back key while open", {-1.0f, -1.0f}, false, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        map_->mapLayer->touchCount = 3;  // a gesture the map lost when the panel came down
        if (step.touch.x < 0.0f) {
            back();
        } else {
            tap(step.touch);
        }
        EXPECT_EQ(panel()->isOpen, step.openAfter);
        EXPECT_EQ(playedEffects(), step.sound ? std::vector<std::string>{"snd/popup_enter.ogg"}
                                              : std::vector<std::string>{});
        frames(13);
        expectSettled(step.openAfter);
        if (step.sound && !step.openAfter) {
            EXPECT_EQ(map_->mapLayer->touchCount, 0);
        }
        playedEffects();
    }
}

// The closed panel's handle hangs over the map; a touch it takes opens the panel and nothing else:
// the map beneath neither selects the cell there, nor scrolls, nor counts a finger.
TEST_F(ShopPanelTest, ATouchOnTheClosedHandleNeverReachesTheMap) {
    Data* data = Data::getInstance();
    data->reachedLocation = 3;
    data->clearedStages = 9;  // every cell may be entered
    data->selectedLocation = 2;
    data->selectedStage = 5;
    openMap();
    tap(kHandleOpen);
    frames(13);
    ASSERT_FALSE(panel()->isOpen);
    MapLayer* map = map_->mapLayer;
    ASSERT_TRUE(map->isTouchEnabled());
    // Stage 1-1 right under the handle.
    map->mapRoot->setPosition(kHandleClosed - map->cellPositions[0][0] * MapLayer::kMapScale);
    const Vec2 scrolled = map->mapRoot->getPosition();
    playedEffects();

    down(kHandleClosed);
    frames(1);
    engine::Director::getInstance()->touchMoved(0, kHandleClosed + Vec2{0.0f, -40.0f});
    up(kHandleClosed + Vec2{0.0f, -40.0f});
    frames(13);
    EXPECT_TRUE(panel()->isOpen) << "the handle opens the panel";
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"snd/popup_enter.ogg"}) << "and starts no stage";
    EXPECT_EQ(data->selectedLocation, 2) << "the selection stays where it was";
    EXPECT_EQ(data->selectedStage, 5);
    EXPECT_FALSE(map->tapPending);
    EXPECT_EQ(map->touchCount, 0);
    EXPECT_EQ(map->mapRoot->getPosition(), scrolled);
    EXPECT_EQ(topScene(), "StageScene");

    // Beside the handle the same cell is the map's as before.
    tap(kHandleOpen);
    frames(13);
    const Vec2 besideHandle = kHandleClosed + Vec2{0.0f, -100.0f};
    map->mapRoot->setPosition(besideHandle - map->cellPositions[0][0] * MapLayer::kMapScale);
    tap(besideHandle);
    EXPECT_EQ(data->selectedLocation, 1);
    EXPECT_EQ(data->selectedStage, 1);
}

// The panel coming down switches the map's touches off under a finger: the map forgets that finger,
// and lifting it later starts nothing.
TEST_F(ShopPanelTest, AFingerOnTheMapWhenThePanelComesDownIsForgotten) {
    openMap();
    tap(kHandleOpen);
    frames(13);
    MapLayer* map = map_->mapLayer;
    const Vec2 stage1 = map->mapRoot->getPosition() + map->cellPositions[0][0] * MapLayer::kMapScale;
    down(stage1);
    ASSERT_TRUE(map->tapPending);
    back();
    EXPECT_TRUE(panel()->isOpen);
    EXPECT_FALSE(map->tapPending);
    EXPECT_EQ(map->touchCount, 0);
    up(stage1);
    back();
    frames(13);
    EXPECT_EQ(topScene(), "StageScene") << "no stage starts";
    tap(stage1);
    EXPECT_NE(topScene(), "StageScene") << "the next tap on the cell is the map's again: off to the battle";
}

TEST_F(ShopPanelTest, TheMapLockSwitchesThePanelAndItsSelectedTabOnly) {
    openMap();
    tap(kTabPoints[1]);
    map_->setInputLock(true);
    EXPECT_FALSE(panel()->isTouchEnabled());
    EXPECT_FALSE(panel()->isKeypadEnabled());
    EXPECT_FALSE(panel()->itemLayer->isTouchEnabled());
    EXPECT_FALSE(map_->mapLayer->isTouchEnabled());
    back();
    tap(kTabPoints[2]);
    EXPECT_TRUE(panel()->isOpen);
    EXPECT_EQ(panel()->currentTab, 1);

    map_->setInputLock(false);
    EXPECT_TRUE(panel()->isTouchEnabled());
    EXPECT_TRUE(panel()->isKeypadEnabled());
    EXPECT_TRUE(panel()->itemLayer->isTouchEnabled());
    EXPECT_FALSE(panel()->upgradeLayer->isTouchEnabled());
    EXPECT_FALSE(panel()->medalLayer->isTouchEnabled());
}

}  // namespace
