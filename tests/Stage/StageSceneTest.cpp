// The stage selection scene: the way in, its short input lock, and the way into a battle.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Battle/GameScene.h"
#include "Data/Data.h"
#include "Front/PopupLayer.h"
#include "Shop/ShopLayer.h"
#include "Stage/MapLayer.h"
#include "Stage/StageCell.h"
#include "Stage/StageScene.h"
#include "Stage/StageTestEnv.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using engine::Director;
using engine::TransitionFade;

namespace {

class StageSceneTest : public StageTestEnv {
protected:
    // The scene on top of the stack, seen through a fade if one runs.
    static TransitionFade* fadeInFront() {
        return dynamic_cast<TransitionFade*>(Director::getInstance()->getSceneStack().back().get());
    }
};

TEST_F(StageSceneTest, EnteringBuildsANewMapThroughABlackFadeAndLocksInputBriefly) {
    setProgress({1, 2, false, 1});
    Director::getInstance()->runWithScene(engine::Scene::create());
    frames(1);

    StageScene* first = StageScene::runStageMap();
    // The new panel selects its first tab as it is built, before the scene change.
    EXPECT_EQ(playedEffects(), (std::vector<std::string>{"snd/btn_enter.ogg", "snd/change_scene.ogg"}));
    ASSERT_NE(fadeInFront(), nullptr);
    EXPECT_EQ(fadeInFront()->getInScene(), first);
    EXPECT_FLOAT_EQ(fadeInFront()->getDuration(), 0.7f);
    EXPECT_TRUE(first->getInputLock());
    frames(6);
    EXPECT_TRUE(first->getInputLock()) << "locked for 0.2 s";
    frames(10);
    EXPECT_FALSE(first->getInputLock());
    EXPECT_EQ(first->mapLayer->stageCells[1]->starImages[0]->isVisible(), true);
    EXPECT_EQ(first->mapLayer->stageCells[1]->starImages[1]->isVisible(), false);

    // Every entry is a new map, so it shows the progress of that moment.
    frames(40);
    Data::getInstance()->stars[0][1] = 3;
    Data::getInstance()->clearedStages = 3;
    StageScene* second = StageScene::runStageMap();
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->mapLayer->stageCells[1]->starImages[2]->isVisible());
    EXPECT_TRUE(second->mapLayer->stageCells[3]->isEnterable());
    frames(45);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), second);

    // The map takes touches once the shop panel has slid away.
    scene_ = second;
    tap(screenPointOf(1, 4));
    EXPECT_EQ(sceneInFront(), "StageScene");
    second->shopLayer->outAni();
    frames(13);
    tap(screenPointOf(1, 4));
    EXPECT_EQ(sceneInFront(), "GameScene");
}

TEST_F(StageSceneTest, RunGameFadesToTheBattleOfTheSelectedStage) {
    setProgress({3, 4});
    StageScene* scene = openMap();
    Data::getInstance()->selectedLocation = 3;
    Data::getInstance()->selectedStage = 2;
    scene->runGame();
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"snd/change_scene.ogg"});
    ASSERT_NE(fadeInFront(), nullptr);
    EXPECT_EQ(fadeInFront()->getInScene(), GameScene::getInstance());
    EXPECT_FLOAT_EQ(fadeInFront()->getDuration(), 0.7f);
    EXPECT_EQ(GameScene::getInstance()->location, 3);
    EXPECT_EQ(GameScene::getInstance()->stage, 2);
    frames(50);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), GameScene::getInstance());
}

TEST_F(StageSceneTest, TheMapSitsUnderThePanelAndThePopups) {
    setProgress({1, 0});
    StageScene* scene = openMap();
    ASSERT_NE(scene->mapLayer, nullptr);
    EXPECT_EQ(scene->mapLayer->getZOrder(), 0);
    EXPECT_EQ(scene->mapLayer->getParent(), scene);
    MapLayer* map = scene->mapLayer;
    EXPECT_EQ(map->mapRoot->getScale(), 0.75f);
    EXPECT_EQ(map->mapRoot->getAnchorPoint(), engine::Vec2(0.0f, 0.0f));
    EXPECT_EQ(map->backButton->getParent(), map) << "the back button does not scroll";
    EXPECT_EQ(map->backButton->getZOrder(), 2);
    ASSERT_EQ(map->stageCells.size(), 30u);
    for (const auto& cell : map->stageCells) EXPECT_EQ(cell->getParent(), map->mapRoot);
    for (const engine::Sprite* decor : map->lockedDecor) {
        ASSERT_NE(decor, nullptr);
        EXPECT_EQ(decor->getParent(), map->mapRoot);
    }
    EXPECT_EQ(map->lockedDecor[2]->getPosition(), engine::Vec2(1717.0f, 98.0f));

    // The shop panel over the map and the popup host over both.
    ASSERT_NE(scene->shopLayer, nullptr);
    EXPECT_EQ(scene->shopLayer->getZOrder(), 1);
    ASSERT_NE(scene->popupLayer, nullptr);
    EXPECT_EQ(scene->popupLayer->getZOrder(), 2);
    EXPECT_EQ(scene->popupLayer->ownerCode, PopupOwner::StageMap);
    scene->setInputLock(true);
    EXPECT_TRUE(scene->getInputLock());
    EXPECT_TRUE(map->isTouchEnabled()) << "the lock leaves the map to the shop panel";
    scene->setInputLock(false);
    EXPECT_TRUE(map->isTouchEnabled());
}

}  // namespace
