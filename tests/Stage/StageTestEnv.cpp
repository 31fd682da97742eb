/*
 * Brings the engine to the same starting point for each stage test, then lets the test write
 * progress into the shared Data object, open a map and drive it by frames and touches. openMap
 * stores its scene in scene_, and map, cell and the coordinate helpers read through that pointer,
 * so it must be set before they are called. Touches and frames both go to the one Director, which
 * SetUp and TearDown reset.
 */
#include "Stage/StageTestEnv.h"

#include "Battle/GameScene.h"
#include "Data/Data.h"
#include "Front/TitleScene.h"
#include "Shop/ShopLayer.h"
#include "Shop/ShopScene.h"
#include "Stage/MapLayer.h"
#include "Stage/StageCell.h"
#include "Stage/StageScene.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

using namespace engine;

void StageTestEnv::SetUp() {
    DataTestEnv::SetUp();
    ASSERT_TRUE(startLibraries());
    // Packaged pictures and tables; the save goes to this test's own writable directory.
    FileUtils::getInstance().setResourceRoot(TB_RESOURCES_DIR);
    rebuildStores();
    Data::getInstance();
    Director::getInstance()->reset();
    // Drops sounds left from before, so the first playedEffects of a test holds only its own.
    Audio::getInstance().takePlayedEffects();
    takeLog();
}

void StageTestEnv::TearDown() {
    // scene_ is a plain pointer that keeps nothing alive, so it is cleared before the director
    // lets go of its scenes.
    scene_ = nullptr;
    Director::getInstance()->reset();
    AutoreleasePool::getInstance().drain();
    GameScene::destroyInstance();
    if (ShopScene::hasInstance()) ShopScene::destroyInstance();
    if (TitleScene::hasInstance()) TitleScene::destroyInstance();
    SpriteFrameCache::getInstance().removeAll();
    TextureCache::getInstance().removeAllTextures();
    Audio::getInstance().takePlayedEffects();
    DataTestEnv::TearDown();
}

void StageTestEnv::setProgress(const Progress& progress) {
    Data* data = Data::getInstance();
    data->reachedLocation = progress.reachedLocation;
    data->clearedStages = progress.clearedStages;
    data->allCleared = progress.allCleared ? 1 : 0;
    // Fills stages not yet reached as well, which lets a test check that their stars stay hidden.
    // The selection follows the progress: {2, 4} selects 2-4, and {1, 0} leaves selectedStage at
    // 0.
    for (auto& location : data->stars) location.fill(progress.stars);
    data->selectedLocation = progress.reachedLocation;
    data->selectedStage = progress.clearedStages;
}

StageScene* StageTestEnv::openMap() {
    scene_ = StageScene::create();
    Director::getInstance()->runWithScene(scene_);
    frames(1);
    // A new map comes with the shop panel down over it; slid away at once, it leaves the map its
    // touches and only its handle at the top edge.
    scene_->shopLayer->outAni();
    // Must follow outAni: the slide it started would otherwise go on moving the panel in later
    // frames.
    scene_->shopLayer->stopAllActions();
    scene_->shopLayer->setPosition(ShopLayer::kClosedPosition);
    Audio::getInstance().takePlayedEffects();
    return scene_;
}

void StageTestEnv::frames(int count) const {
    // Each step passes 1/60 s, so 45 frames make 0.75 s, enough to outlast a 0.7 s fade.
    for (int i = 0; i < count; ++i) Director::getInstance()->mainLoop(kFrame, false);
}

MapLayer* StageTestEnv::map() const { return scene_->mapLayer; }

StageCell* StageTestEnv::cell(int location, int stage) const {
    // Both numbers count from 1: 3-2 is index 21 and 3-10 is 29, the last of 30. at() throws
    // beyond the list, but checks only the combined index, so stage 11 of location 1 would give
    // 2-1.
    return map()->stageCells.at(static_cast<std::size_t>((location - 1) * 10 + stage - 1));
}

Vec2 StageTestEnv::screenPointOf(int location, int stage) const {
    // Cells are placed in the root's unscaled space. With the root at (-100, 0) and a scale of
    // 0.75, a cell at (400, 200) comes out at (200, 150). Ask again after a scroll.
    return mapPosition() + cell(location, stage)->getPosition() * MapLayer::kMapScale;
}

Vec2 StageTestEnv::mapPosition() const { return map()->mapRoot->getPosition(); }

void StageTestEnv::down(Vec2 point, int id) { Director::getInstance()->touchBegan(id, point); }
void StageTestEnv::move(Vec2 point, int id) { Director::getInstance()->touchMoved(id, point); }
void StageTestEnv::up(Vec2 point, int id) { Director::getInstance()->touchEnded(id, point); }

void StageTestEnv::tap(Vec2 point) {
    down(point);
    up(point);
}

std::string StageTestEnv::sceneInFront() {
    Director* director = Director::getInstance();
    if (director->getSceneStack().empty()) return {};
    Scene* scene = director->getSceneStack().back();
    // During a transition the fade itself is on top of the stack, so look through it to the scene
    // it brings in.
    if (const auto* fade = dynamic_cast<TransitionFade*>(scene)) scene = fade->getInScene();
    if (dynamic_cast<GameScene*>(scene)) return "GameScene";
    if (dynamic_cast<StageScene*>(scene)) return "StageScene";
    return "other";
}

std::vector<std::string> StageTestEnv::playedEffects() { return Audio::getInstance().takePlayedEffects(); }
