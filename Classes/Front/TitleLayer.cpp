/*
 * Holds the title pictures and the separate steps of the intro, which TitleScene calls on a timed
 * sequence. Each entry onto the stage resets the pictures to a hidden start state; from there
 * either the intro steps bring them in one by one, or reenter puts them all in place at once. The
 * last intro step, loadingAni, leads on to preloading, which makes the long-lived scenes, takes
 * the loading mark away, starts the menu and finally checks for a banner.
 */
#include "Front/TitleLayer.h"

#include "Battle/GameScene.h"
#include "Common/CommonUtil.h"
#include "Data/Data.h"
#include "Front/BannerLayer.h"
#include "Front/TitleScene.h"
#include "Result/PauseScene.h"
#include "Result/ResultScene.h"
#include "Shop/ShopScene.h"
#include "engine/Action.h"

using namespace engine;

namespace {
// The sliding pictures start this far above their place.
constexpr float kSlideRise = 30.0f;
}  // namespace

TitleLayer* TitleLayer::m_inst = nullptr;

TitleLayer* TitleLayer::getInstance() {
    if (!m_inst) m_inst = new TitleLayer();  // the singleton's own reference, dropped by destroyInstance
    return m_inst;
}

void TitleLayer::destroyInstance() {
    TitleLayer* layer = m_inst;
    // The pointer is cleared before the release, so the destructor finds nothing left to reset.
    m_inst = nullptr;
    if (layer) layer->release();
}

TitleLayer::~TitleLayer() {
    // Covers a layer deleted by another route than destroyInstance; the comparison leaves a newer
    // instance's pointer alone.
    if (m_inst == this) m_inst = nullptr;
}

Sprite* TitleLayer::addPicture(const char* file, Vec2 anchor, Vec2 position, int z) {
    Sprite* sprite = Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    // The position is that of the anchor point: {0, 1} places the picture's top left corner, {0.5,
    // 0.5} its centre.
    sprite->setPosition(position);
    addChild(sprite, z);
    return sprite;
}

TitleLayer::TitleLayer() {
    blueTeam = addPicture("img/blue_team.png", {0.0f, 1.0f}, {221.0f, 585.0f}, 0);
    redTeam = addPicture("img/rad_team.png", {0.0f, 1.0f}, {523.0f, 585.0f}, 0);
    versusMark = addPicture("img/title_vs.png", {0.5f, 0.5f}, {490.0f, 519.0f}, 1);
    titleBoard = addPicture("img/title_background.png", {0.5f, 1.0f}, {480.0f, 481.0f}, 2);
    titleTissue = addPicture("img/title_tissue.png", {0.0f, 1.0f}, {278.0f, 493.0f}, 3);
    tissueBall = addPicture("img/tissue_ball.png", {1.0f, 1.0f}, {674.0f, 449.0f}, 4);
    dust = addPicture("img/dust.png", {1.0f, 0.0f}, {329.0f, 332.0f}, 5);
    titleBall = addPicture("img/title_ball.png", {0.0f, 1.0f}, {428.0f, 416.0f}, 6);
    rightsLine = addPicture("img/copyright.png", {0.5f, 0.5f}, {480.0f, 15.0f}, 7);
    loadingMark = addPicture("img/loading.png", {0.5f, 0.5f}, {495.0f, 170.0f}, 7);

    const auto place = [](Sprite* sprite, float rise) {
        // The position set by addPicture becomes the finished place, and the start lies rise above
        // it: the blue team ends at y 585 and starts at 615, while the rights line ends at 15 and
        // starts at -15.
        const Vec2 finished = sprite->getPosition();
        return Placement{sprite, finished, {finished.x, finished.y + rise}};
    };
    // Every Slider value needs an entry here, as putStartState and reenter use the sprite of each
    // slot without a null check.
    sliders_[kBlueTeam] = place(blueTeam, kSlideRise);
    sliders_[kRedTeam] = place(redTeam, kSlideRise);
    sliders_[kTitleBoard] = place(titleBoard, kSlideRise);
    sliders_[kTitleTissue] = place(titleTissue, kSlideRise);
    sliders_[kTitleBall] = place(titleBall, kSlideRise);
    // The rights line rises from below the bottom edge instead.
    sliders_[kRightsLine] = place(rightsLine, -kSlideRise);
}

void TitleLayer::onEnter() {
    Layer::onEnter();
    // Runs on every entry, so anything that shows the finished title has to come after it, or it
    // would be hidden again.
    putStartState();
}

void TitleLayer::putStartState() {
    for (const Placement& slider : sliders_) {
        // Actions left from an earlier visit are stopped first; otherwise they would go on moving
        // or fading the picture after the reset.
        slider.sprite->stopAllActions();
        slider.sprite->setPosition(slider.start);
        slider.sprite->setOpacity(0);
    }
    // These four pop up in place, so they are hidden by scale and keep their position and opacity.
    for (Sprite* sprite : {versusMark, tissueBall, dust, loadingMark}) {
        sprite->stopAllActions();
        sprite->setScale(0.0f);
    }
}

void TitleLayer::slideIn(Slider slider) const {
    CommonUtil::commonInAni(sliders_[slider].sprite, sliders_[slider].finished);
}

void TitleLayer::titleInAni() {
    Data::getInstance()->playEffect("snd/popup_enter.ogg");
    slideIn(kTitleBoard);
    slideIn(kTitleTissue);
    slideIn(kTitleBall);
    slideIn(kRightsLine);
}

void TitleLayer::charInAni() {
    slideIn(kBlueTeam);
    slideIn(kRedTeam);
}

void TitleLayer::vsEnterAni() { CommonUtil::commonEnterAni(versusMark); }

void TitleLayer::ballAni() {
    Data::getInstance()->playEffect("snd/throw.ogg");
    // Grows from the zero scale of the start state. The 0.3 seconds equal the pause TitleScene
    // leaves before dustAni, so the dust follows as the ball reaches full size.
    tissueBall->runAction(ScaleTo::create(0.3f, 1.0f));
}

void TitleLayer::dustAni() { CommonUtil::commonEnterAni(dust); }

void TitleLayer::loadingAni() {
    CommonUtil::commonEnterAni(loadingMark);
    // The loading mark stays up while a downloading host still brings what preloading reads.
    runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([this] {
                                    // The mark gets 0.2 seconds to appear before the wait for the
                                    // "game" resources begins, and preloading runs only when that
                                    // wait ends.
                                    CommonUtil::whenResourcesArrived(this, "game", [this] { preloading(); });
                                })}));
}

void TitleLayer::loadingAniCB() { CommonUtil::commonExitAni(loadingMark); }

void TitleLayer::preloading() {
    // The sounds and scenes are requested before the closing sequence is queued, so the loading
    // mark goes and the menu starts only after those calls return.
    Data* data = Data::getInstance();
    data->sndPreloading();
    data->bgmPreloading();
    // Made now, so that the first scene changes to them do not stall.
    GameScene::getInstance();
    PauseScene::getInstance();
    ResultScene::getInstance();
    ShopScene::getInstance();
    // The menu starts 0.1 seconds after this work, right behind the mark's exit, and the banner
    // check follows one second later.
    runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([this] { loadingAniCB(); }),
                                CallFunc::create([] { TitleScene::getInstance()->startMenuAni(); }),
                                DelayTime::create(1.0f), CallFunc::create([this] { checkBanner(); })}));
}

void TitleLayer::checkBanner() {
    // The banner is set up only if its file is already in private storage; otherwise nothing
    // happens.
    if (CommonUtil::isPrivateFileExist(BannerLayer::kBannerFile)) BannerLayer::getInstance()->initBanner();
}

void TitleLayer::reenter() {
    for (const Placement& slider : sliders_) {
        slider.sprite->stopAllActions();
        slider.sprite->setPosition(slider.finished);
        slider.sprite->setOpacity(255);
    }
    // The loading mark is left out and so keeps the zero scale that onEnter gave it.
    for (Sprite* sprite : {versusMark, tissueBall, dust}) {
        sprite->stopAllActions();
        sprite->setScale(1.0f);
    }
}
