#include "Front/LogoLayer.h"

#include "Data/Data.h"
#include "Front/LogoScene.h"
#include "engine/Action.h"

using namespace engine;

LogoLayer::LogoLayer() {
    background = Sprite::create("img/white_bg.png");
    background->setAnchorPoint({0.0f, 0.0f});
    background->setPosition(0.0f, 0.0f);
    background->setScaleX(960.0f);
    background->setScaleY(640.0f);
    addChild(background, 1);

    logo = Sprite::create("img/logo.png");
    logo->setAnchorPoint({0.5f, 0.5f});
    logo->setPosition(480.0f, 320.0f);
    const Vec2 scale = LogoScene::aspectKeptScale();
    logo->setScaleX(scale.x);
    logo->setScaleY(scale.y);
    addChild(logo, 2);

    setVisible(false);
}

void LogoLayer::startEnterAni() {
    setVisible(true);
    logo->setOpacity(0);
    logo->runAction(Sequence::create({FadeIn::create(1.0f), DelayTime::create(1.0f), FadeOut::create(1.0f),
                                      DelayTime::create(0.01f), CallFunc::create([this] { next(); })}));
}

void LogoLayer::next() {
    if (Data::getInstance()->prologueSeen == 1) startTitle(); else startPrologue();
}

void LogoLayer::startPrologue() {
    logo->setVisible(false);
    if (auto* scene = dynamic_cast<LogoScene*>(getParent())) scene->runPrologue();
}

void LogoLayer::startTitle() {
    logo->setVisible(false);
    if (auto* scene = dynamic_cast<LogoScene*>(getParent())) scene->runTitle();
}
