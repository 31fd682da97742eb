/*
 * Shows the rating mark and text on white, fades them out and hands over to the parent scene's
 * logo. The layer stays hidden until startGRB, whose timer leads to startLogo.
 */
#include "Front/GrbLayer.h"

#include "Common/TextTable.h"
#include "Front/LogoScene.h"
#include "engine/Action.h"

using namespace engine;

GrbLayer::GrbLayer() {
    background = LogoScene::makeWhiteBackground();
    addChild(background, 1);
    ratingMark = LogoScene::makeAspectKept("img/grb_mark.png", {1.0f, 1.0f}, {955.0f, 635.0f});
    addChild(ratingMark, 2);

    ratingText = Label::create(TextTable::get("front.rating"), "font/heumnemo162.smf", 30.0f);
    ratingText->setAnchorPoint({0.5f, 0.5f});
    ratingText->setPosition(480.0f, 300.0f);
    ratingText->setColor(Color3B::black());
    addChild(ratingText, 3);

    setVisible(false);
}

void GrbLayer::startGRB() {
    setVisible(true);
    ratingMark->runAction(Sequence::create({DelayTime::create(1.5f), FadeOut::create(1.0f)}));
    ratingText->runAction(Sequence::create({DelayTime::create(1.5f), FadeOut::create(1.0f)}));
    // Waits 1.5 + 1.0 = 2.5 seconds, the length of the fades above; change them together.
    runAction(Sequence::create({DelayTime::create(2.5f), CallFunc::create([this] { startLogo(); })}));
}

void GrbLayer::startLogo() {
    // Lets the logo start only once, however often this is called.
    if (logoStarted) return;
    ratingMark->setVisible(false);
    ratingText->setVisible(false);
    if (auto* scene = dynamic_cast<LogoScene*>(getParent())) scene->runLogo();
    logoStarted = true;
}
