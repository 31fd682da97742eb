/*
 * Plays the logo fade and then picks the next screen from the saved prologueSeen flag. The layer
 * is built hidden; startEnterAni shows it and ends its sequence in next, which waits for that
 * screen's resources before asking the parent LogoScene to change scenes.
 */
#include "Front/LogoLayer.h"

#include "Common/CommonUtil.h"
#include "Data/Data.h"
#include "Front/LogoScene.h"
#include "engine/Action.h"

using namespace engine;

LogoLayer::LogoLayer() {
    background = LogoScene::makeWhiteBackground();
    addChild(background, 1);
    logo = LogoScene::makeAspectKept("img/logo.png", {0.5f, 0.5f}, {480.0f, 320.0f});
    addChild(logo, 2);

    setVisible(false);
}

void LogoLayer::startEnterAni() {
    setVisible(true);
    logo->setOpacity(0);
    // The steps add up to 3.01 seconds before next runs.
    logo->runAction(Sequence::create({FadeIn::create(1.0f), DelayTime::create(1.0f), FadeOut::create(1.0f),
                                      DelayTime::create(0.01f), CallFunc::create([this] { next(); })}));
}

void LogoLayer::next() {
    // A downloading host may still bring the next screen's pictures: the logo's last frame waits.
    const bool seen = Data::getInstance()->prologueSeen == 1;
    // The captured flag decides both the resource group waited for and the screen opened, so the
    // two agree even after a long wait.
    CommonUtil::whenResourcesArrived(this, seen ? "title" : "prologue", [this, seen] {
        if (seen) startTitle(); else startPrologue();
    });
}

void LogoLayer::startPrologue() {
    logo->setVisible(false);
    if (auto* scene = dynamic_cast<LogoScene*>(getParent())) scene->runPrologue();
}

void LogoLayer::startTitle() {
    logo->setVisible(false);
    if (auto* scene = dynamic_cast<LogoScene*>(getParent())) scene->runTitle();
}
