/*
 * Runs the real scenes without a window: a software renderer draws into a surface in memory, and
 * frames advance only when a test asks for them. SetUp builds this from the surface up, and
 * TearDown lets go of the scenes first and the surface last. The remaining methods either act as
 * the player, with taps and the back key, or bring a battle or a result on screen, or report what
 * is there. The waits rest on framesUntil, which counts the frames it ran.
 */
#include "Result/ResultTestEnv.h"

#include "Battle/GameScene.h"
#include "Battle/ObjLayer.h"
#include "Data/Data.h"
#include "Result/ContinueLayer.h"
#include "Result/PauseLayer.h"
#include "Result/PauseScene.h"
#include "Result/ResultLayer.h"
#include "Result/ResultScene.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/NodeTree.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

using namespace engine;

void ResultTestEnv::SetUp() {
    DataTestEnv::SetUp();
    ASSERT_TRUE(startLibraries());
    // The surface is as large as the screen whose coordinates the tests use, 960 by 640.
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_NE(surface_, nullptr) << SDL_GetError();
    sdlRenderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    ASSERT_NE(sdlRenderer_, nullptr) << SDL_GetError();
    renderer_ = std::make_unique<Renderer>(sdlRenderer_.get());

    // Packaged pictures and tables; the save goes to this test's own writable directory.
    FileUtils::getInstance().setResourceRoot(TB_RESOURCES_DIR);
    rebuildStores();
    Data* data = Data::getInstance();
    data->manCount = 3;
    data->ballCount = 30;
    data->fullPowerCount = 0;

    Director* director = Director::getInstance();
    // Clears whatever the director still held before it gets the new renderer.
    director->reset();
    director->setRenderer(renderer_.get());
    // A fixed seed gives the same random numbers from this family in every run.
    srand48(20240601);
    // Throws away sounds and log lines from the setup, so a test starts with empty lists.
    takeSounds();
    takeLog();
}

void ResultTestEnv::TearDown() {
    Director* director = Director::getInstance();
    // The order counts: the director lets go of its scenes, the pool frees what that left behind,
    // and only then do the single instances go. The second drain frees what they released in turn.
    director->reset();
    AutoreleasePool::getInstance().drain();
    ResultScene::destroyInstance();
    PauseScene::destroyInstance();
    // The battle's outcome may have made the result layer without its scene.
    ResultLayer::destroyInstance();
    ContinueLayer::destroyInstance();
    PauseLayer::destroyInstance();
    GameScene::destroyInstance();
    AutoreleasePool::getInstance().drain();
    SpriteFrameCache::getInstance().removeAll();
    // Pictures have to go while the SDL renderer still exists, since its textures end with it.
    TextureCache::getInstance().removeAllTextures();
    director->setRenderer(nullptr);
    renderer_.reset();
    // The software renderer draws into the surface, so it is destroyed before the surface.
    sdlRenderer_.reset();
    surface_.reset();
    takeSounds();
    DataTestEnv::TearDown();
}

void ResultTestEnv::frames(int count) const {
    // The step is fixed, so times measured in frames do not depend on the speed of the machine.
    for (int i = 0; i < count; ++i) Director::getInstance()->mainLoop(kFrame, false);
}

int ResultTestEnv::framesUntil(const std::function<bool()>& done, int limit) const {
    // Looks before it runs anything, so a condition that already holds gives 0. After a failure it
    // returns -1, with limit + 1 frames gone by.
    for (int run = 0; run <= limit; ++run) {
        if (done()) return run;
        frames(1);
    }
    return -1;
}

GameScene* ResultTestEnv::runBattleScene() {
    GameScene* game = GameScene::getInstance();
    Director::getInstance()->runWithScene(game);
    // The director switches to the scene in its next frame, so one is run before returning.
    frames(1);
    return game;
}

GameScene* ResultTestEnv::playBattle(int location, int stage) {
    Data* data = Data::getInstance();
    data->selectedLocation = location;
    data->selectedStage = stage;
    GameScene* game = runBattleScene();
    game->start(location, stage);
    // Waits out the opening until the fight itself runs. A failure is noted with EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    const int opening = framesUntil([] { return ObjLayer::getInstance()->isGoProcRunning(); });
    EXPECT_GE(opening, 0) << "the battle never started";
    takeSounds();
    return game;
}

ResultScene* ResultTestEnv::handOverToResult(const Outcome& outcome) {
    Data* data = Data::getInstance();
    data->selectedLocation = outcome.location;
    data->selectedStage = outcome.stage;
    data->battleLost = outcome.lost ? 1 : 0;
    // Locations and stages count from 1 and the table from 0, so stage 5 of location 2 is written
    // to [1][4]. Both must be at least 1.
    data->stars[outcome.location - 1][outcome.stage - 1] = outcome.stars;
    data->allCleared = outcome.allCleared ? 1 : 0;
    // A battle already on screen is kept, as starting the scene again would disturb it.
    if (Director::getInstance()->getRunningScene() != GameScene::getInstance()) runBattleScene();
    takeSounds();
    GameScene::getInstance()->runResult();
    return ResultScene::getInstance();
}

void ResultTestEnv::expectShownNextFrame(const Scene* scene) const {
    // Exactly 1: not running at the first look, running after one frame. That frame has been used
    // up, so a caller's count begins with the first frame shown.
    EXPECT_EQ(framesUntil([&] { return Director::getInstance()->getRunningScene() == scene; }, 3), 1);
}

void ResultTestEnv::tap(Vec2 point) {
    // Press and release without a frame in between, so whatever needs a frame to happen shows only
    // after the caller runs one.
    Director::getInstance()->touchBegan(0, point);
    Director::getInstance()->touchEnded(0, point);
}

void ResultTestEnv::backKey() { Director::getInstance()->backKey(); }

bool ResultTestEnv::takesTouches(Layer* layer) {
    return Director::getInstance()->getTouchDispatcher().hasDelegate(layer);
}

Scene* ResultTestEnv::runningScene() { return Director::getInstance()->getRunningScene(); }

std::string ResultTestEnv::sceneInFront() {
    // The last entry is the top of the stack. During a fade that is the transition, so the scene
    // it leads to is named instead; an empty stack gives an empty name.
    const auto& stack = Director::getInstance()->getSceneStack();
    if (stack.empty()) return {};
    Scene* scene = stack.back();
    if (const auto* fade = dynamic_cast<TransitionFade*>(scene)) scene = fade->getInScene();
    return classNameOf(*scene);
}

// Hands over the effects played so far and empties the list, so the next call reports only newer
// ones.
std::vector<std::string> ResultTestEnv::takeSounds() { return Audio::getInstance().takePlayedEffects(); }
