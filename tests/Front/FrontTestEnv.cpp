/*
 * Runs the game under test control: it starts an AppDelegate, steps the Director in fixed frames
 * and feeds it touches and the back key. Tests then look at the scene stack, the played effects,
 * the host calls and the save file. Reading effects or host calls also empties their lists, so
 * each read covers only what happened since the last one. launch has to come before
 * completeStartup, which needs the app it creates.
 */
#include "Front/FrontTestEnv.h"

#include <algorithm>
#include <cmath>

#include "App/AppDelegate.h"
#include "Battle/GameScene.h"
#include "Data/Data.h"
#include "Front/BannerLayer.h"
#include "Front/TitleScene.h"
#include "Result/PauseScene.h"
#include "Result/ResultScene.h"
#include "Shop/ShopScene.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "engine/HostCalls.h"
#include "engine/Layer.h"
#include "engine/NodeTree.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

using namespace engine;

void FrontTestEnv::SetUp() {
    DataTestEnv::SetUp();
    ASSERT_TRUE(startLibraries());
    // Packaged pictures and tables; the save and the banner live in this test's writable directory.
    FileUtils::getInstance().setResourceRoot(TB_RESOURCES_DIR);
    // The base set-up pointed at an empty resource root, so the stores are rebuilt now that the
    // root has changed.
    rebuildStores();
    Director::getInstance()->reset();
    Director::getInstance()->setFrameSize(960, 640);
    HostCalls& host = HostCalls::getInstance();
    host.clear();
    // Host methods that do nothing; their signature has no result, so the returned zero carries no
    // meaning.
    for (const char* name : {"startQorAPI", "startBanner", "startGiftBox", "startQorStore"}) {
        host.registerMethod(name, "()V", [](const std::vector<int64_t>&) { return int64_t{0}; });
    }
    Audio::getInstance().takePlayedEffects();
    takeLog();
}

void FrontTestEnv::TearDown() {
    // The Director lets go of its scenes before their singletons are destroyed.
    Director::getInstance()->reset();
    AutoreleasePool::getInstance().drain();
    TitleScene::destroyInstance();
    BannerLayer::destroyInstance();
    GameScene::destroyInstance();
    PauseScene::destroyInstance();
    ResultScene::destroyInstance();
    ShopScene::destroyInstance();
    app_.reset();
    // Drained a second time for objects released into the pool by the destruction above.
    AutoreleasePool::getInstance().drain();
    SpriteFrameCache::getInstance().removeAll();
    TextureCache::getInstance().removeAllTextures();
    Audio::getInstance().takePlayedEffects();
    // Comes last because it restores the old paths and deletes the writable directory.
    DataTestEnv::TearDown();
}

void FrontTestEnv::launch() {
    app_ = std::make_unique<AppDelegate>();
    ASSERT_TRUE(app_->run());
    frames(1);
}

void FrontTestEnv::completeStartup() const { app_->qorAPIComplete(); }

void FrontTestEnv::launchToTitleMenu() {
    // The flag has to reach the save file, because the stores are thrown away and read again
    // before launch.
    Data::getInstance()->prologueSeen = 1;
    Data::getInstance()->saveData();
    rebuildStores();
    launch();
    completeStartup();
    // Rating notice and logo (5.61 s), then the intro: the menu flies in from 2.3 s to 2.7 s.
    wait(5.65f);
    // The waits are 339 and 180 frames, a little past the end of each sequence.
    wait(3.0f);
    // Both lists are emptied so that a test does not see the sounds and calls of the start.
    playedEffects();
    hostCalls();
}

// Unlike tear-down, this keeps the writable files and the registered host methods, so the new
// launch finds the progress saved by the old one.
void FrontTestEnv::quitAndRelaunch() {
    Director::getInstance()->reset();
    TitleScene::destroyInstance();
    GameScene::destroyInstance();
    PauseScene::destroyInstance();
    ResultScene::destroyInstance();
    ShopScene::destroyInstance();
    app_.reset();
    AutoreleasePool::getInstance().drain();
    rebuildStores();
    launch();
}

void FrontTestEnv::returnToTitle() {
    TitleScene* title = TitleScene::getInstance();
    // Only starts the fade; at 0.7 s the caller has to run about 42 frames to see it through.
    Director::getInstance()->replaceScene(TransitionFade::create(0.7f, title, Color3B::black()));
    title->restartMenuAni();
}

void FrontTestEnv::frames(int count) {
    for (int i = 0; i < count; ++i) Director::getInstance()->mainLoop(kFrame, false);
}

void FrontTestEnv::wait(float seconds) { frames(static_cast<int>(std::lround(seconds * 60.0f))); }

void FrontTestEnv::down(Vec2 point, int id) { Director::getInstance()->touchBegan(id, point); }
void FrontTestEnv::move(Vec2 point, int id) { Director::getInstance()->touchMoved(id, point); }
void FrontTestEnv::up(Vec2 point, int id) { Director::getInstance()->touchEnded(id, point); }

void FrontTestEnv::tap(Vec2 point) {
    down(point);
    // The frame in between lets the game see the touch held before it ends.
    frames(1);
    up(point);
    frames(1);
}

void FrontTestEnv::drag(Vec2 from, Vec2 to, float seconds) {
    // At least one step, so a drag of zero seconds still moves once, straight to the end point.
    // Half a second gives 30 moves, the last with t at exactly 1.
    const int steps = std::max(1, static_cast<int>(std::lround(seconds * 60.0f)));
    down(from);
    for (int i = 1; i <= steps; ++i) {
        frames(1);
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        move(from + (to - from) * t);
    }
    up(to);
    frames(1);
}

void FrontTestEnv::backKey() { Director::getInstance()->backKey(); }

Scene* FrontTestEnv::runningScene() { return Director::getInstance()->getRunningScene(); }

const Scene* FrontTestEnv::runningFade() { return dynamic_cast<TransitionFade*>(runningScene()); }

std::string FrontTestEnv::sceneInFront() {
    const auto& stack = Director::getInstance()->getSceneStack();
    if (stack.empty()) return {};
    Scene* scene = stack.back();
    // During a fade the top of the stack is the transition, so the scene coming in is named
    // instead.
    if (const auto* fade = dynamic_cast<TransitionFade*>(scene)) scene = fade->getInScene();
    return scene ? classNameOf(*scene) : std::string();
}

bool FrontTestEnv::takesTouches(const Layer* layer) {
    return Director::getInstance()->getTouchDispatcher().hasDelegate(layer);
}

bool FrontTestEnv::contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

std::vector<std::string> FrontTestEnv::playedEffects() { return Audio::getInstance().takePlayedEffects(); }

std::vector<std::string> FrontTestEnv::hostCalls() {
    std::vector<std::string> names;
    for (const HostCalls::Call& call : HostCalls::getInstance().takeCalls()) names.push_back(call.name);
    return names;
}

int FrontTestEnv::savedByte(std::size_t offset) const {
    const std::string save = readWritable("data.sav");
    // The cast keeps bytes above 127 positive, which leaves -1 free to mean that the save is
    // missing or too short.
    return offset < save.size() ? static_cast<unsigned char>(save[offset]) : -1;
}
