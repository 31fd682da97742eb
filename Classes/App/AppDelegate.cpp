#include "App/AppDelegate.h"

#include <cinttypes>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "Data/DB.h"
#include "Data/Data.h"
#include "Front/GrbLayer.h"
#include "Front/LogoScene.h"
#include "Front/TitleScene.h"
#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace {
std::optional<long> seedOverride;
}

void AppDelegate::setSeedOverride(long seed) { seedOverride = seed; }

bool AppDelegate::applicationInit() {
    setItemProvideCB(iAPPurchaseResult);
    setQorAPICB(endQuorvixAPI);
    return true;
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // The animation interval is 1/60 s in single precision, widened.
    director->setAnimationInterval(static_cast<double>(1.0f / 60.0f));
    srand48(seedOverride ? *seedOverride : static_cast<long>(std::time(nullptr)));

    // The progress store reads the init table when it is made, so the table store comes first.
    DB::getInstance();
    Data::getInstance()->loadData();
    engine::Audio::getInstance().preloadEffect("snd/popup_enter.ogg");
    engine::Audio::getInstance().preloadEffect("snd/throw.ogg");
    TitleScene::getInstance();

    director->runWithScene(LogoScene::create());
    startQorAPI();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->pause();
    Data::getInstance()->enterBackground();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->resume();
    Data::getInstance()->enterForeground();
}

void iAPPurchaseResult(long long productId, int count) {
    engine::log("itemUID=%lld", productId);
    engine::log("itemEA=%d", count);
    Data::getInstance()->purchaseResult(productId, count);
}

void endQuorvixAPI() {
    engine::Director* director = engine::Director::getInstance();
    // A report that comes before the first frame finds the start-up scene still waiting to run.
    engine::Scene* running = director->getRunningScene();
    if (!running && !director->getSceneStack().empty()) running = director->getSceneStack().back().get();
    auto* scene = dynamic_cast<LogoScene*>(running);
    // Only the start-up scene waits for the service; a late or repeated report changes nothing.
    if (!scene || scene->hasStarted()) return;
    scene->markStarted();
    GrbLayer* grb = scene->getGrbLayer();
    grb->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.1f), engine::CallFunc::create([grb] { grb->startGRB(); })}));
}
