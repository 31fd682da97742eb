/*
 * Holds the rating and logo layers and carries out the moves between them and the scenes that
 * follow. Each layer calls back through its parent when done: the rating layer into runLogo, the
 * logo layer into runPrologue or runTitle. The static helpers build sprites for both layers.
 */
#include "Front/LogoScene.h"

#include <algorithm>

#include "Front/GrbLayer.h"
#include "Front/LogoLayer.h"
#include "Front/PrologueScene.h"
#include "Front/TitleScene.h"
#include "engine/Director.h"

using namespace engine;

LogoScene::LogoScene() {
    grbLayer = GrbLayer::create();
    addChild(grbLayer, 1);
    logoLayer = LogoLayer::create();
    addChild(logoLayer, 2);
}

// Undoes the uneven stretch of the design area onto the frame by shrinking the more stretched
// axis. A 1920x1080 frame over a 960x640 design stretches by 2 and 1.6875, so the result is
// {0.84375, 1}, and both axes end at 1.6875.
Vec2 LogoScene::aspectKeptScale() {
    const Director* director = Director::getInstance();
    const Size frame = director->getFrameSize();
    const Size design = director->getWinSize();
    const float w = frame.width / design.width;
    const float h = frame.height / design.height;
    // A frame without a usable size would lead to a division by zero below, so sprites keep their
    // plain scale.
    if (w <= 0.0f || h <= 0.0f) return {1.0f, 1.0f};
    const float m = std::min(w, h);
    return {m / w, m / h};
}

Sprite* LogoScene::makeWhiteBackground() {
    Sprite* background = Sprite::create("img/white_bg.png");
    background->setAnchorPoint({0.0f, 0.0f});
    background->setPosition(0.0f, 0.0f);
    background->setScaleX(960.0f);
    background->setScaleY(640.0f);
    return background;
}

Sprite* LogoScene::makeAspectKept(const char* file, Vec2 anchor, Vec2 position) {
    Sprite* sprite = Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    const Vec2 scale = aspectKeptScale();
    sprite->setScaleX(scale.x);
    sprite->setScaleY(scale.y);
    return sprite;
}

void LogoScene::runLogo() { logoLayer->startEnterAni(); }

void LogoScene::runPrologue() {
    PrologueScene* prologue = PrologueScene::create();
    Director::getInstance()->replaceScene(TransitionFade::create(kFadeSeconds, prologue, Color3B::white()));
    prologue->startPrologueAni();
}

void LogoScene::runTitle() {
    TitleScene* title = TitleScene::getInstance();
    Director::getInstance()->replaceScene(TransitionFade::create(kFadeSeconds, title, Color3B::white()));
    title->startTitleAni();
}
