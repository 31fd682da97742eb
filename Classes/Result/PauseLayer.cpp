/*
 * Runs the sliding pause panel and sorts its touches into resume, replay, menu and setting
 * switches. Each sliding picture is recorded with its shown position, and the hidden one is
 * derived from it, so the slides and the reset are plain loops over one table. The settings
 * themselves live in Data; the slashes only mirror them and are refreshed after each switch.
 * PauseScene starts the slides and locks input while they run.
 */
#include "Result/PauseLayer.h"

#include "Common/CommonUtil.h"
#include "Data/Data.h"
#include "Result/PauseScene.h"

using namespace engine;

PauseLayer* PauseLayer::m_inst = nullptr;

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr float kButtonX = 875.0f;

// A button shown at x 875 hides at 1125, and the board's left edge moves from 750 to 1000; y stays
// the same.
Vec2 hiddenOf(Vec2 shown) { return {shown.x + PauseLayer::kSlide, shown.y}; }

}  // namespace

PauseLayer* PauseLayer::getInstance() {
    if (!m_inst) {
        m_inst = new PauseLayer();  // the singleton's own reference, dropped by destroyInstance
    }
    return m_inst;
}

void PauseLayer::destroyInstance() {
    PauseLayer* layer = m_inst;
    m_inst = nullptr;
    if (layer) layer->release();
}

PauseLayer::~PauseLayer() {
    if (m_inst == this) m_inst = nullptr;
}

Sprite* PauseLayer::addSlider(const char* file, Vec2 anchor, Vec2 shown, int z) {
    Sprite* sprite = Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(hiddenOf(shown));
    addChild(sprite, z);
    // The index is not checked: the constructor makes exactly nine calls for the nine places in
    // sliders_, so another sliding picture needs a larger array.
    sliders_[sliderCount_++] = {sprite, shown};
    return sprite;
}

PauseLayer::PauseLayer() {
    // The resume button is added directly, not through addSlider, which is why it stays in place
    // while the panel moves.
    backButton = Sprite::create("img/back_button.png");
    backButton->setAnchorPoint({1.0f, 1.0f});
    backButton->setPosition(955.0f, 635.0f);
    addChild(backButton, 1);

    board = addSlider("img/ui_wood.png", {0.0f, 0.5f}, {750.0f, 290.0f}, 0);
    replayButton = addSlider("img/replay_button.png", kCentre, {kButtonX, 500.0f}, 1);
    menuButton = addSlider("img/menu_button.png", kCentre, {kButtonX, 395.0f}, 1);
    soundButton = addSlider("img/speaker_button.png", kCentre, {kButtonX, 290.0f}, 1);
    // Each slash has the same shown position as its button, so the pair slides as one.
    soundSlash = addSlider("img/slash.png", kCentre, {kButtonX, 290.0f}, 1);
    musicButton = addSlider("img/music_button.png", kCentre, {kButtonX, 185.0f}, 1);
    musicSlash = addSlider("img/slash.png", kCentre, {kButtonX, 185.0f}, 1);
    vibrationButton = addSlider("img/vibration_button.png", kCentre, {kButtonX, 80.0f}, 1);
    vibrationSlash = addSlider("img/slash.png", kCentre, {kButtonX, 80.0f}, 1);

    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    refreshSlashes();
}

void PauseLayer::putHidden() {
    for (std::size_t i = 0; i < sliderCount_; ++i) sliders_[i].sprite->setPosition(hiddenOf(sliders_[i].shown));
}

void PauseLayer::refreshSlashes() {
    const Data* data = Data::getInstance();
    // A setting of 0 means off, and off shows the slash.
    soundSlash->setVisible(data->soundOn == 0);
    musicSlash->setVisible(data->musicOn == 0);
    vibrationSlash->setVisible(data->vibrationOn == 0);
}

void PauseLayer::onEnter() {
    Layer::onEnter();
    // The layer outlives each showing, so the panel may still stand where the last one left it,
    // and the settings may have changed since.
    putHidden();
    refreshSlashes();
}

void PauseLayer::inAni() {
    putHidden();
    for (std::size_t i = 0; i < sliderCount_; ++i) CommonUtil::commonInAni(sliders_[i].sprite, sliders_[i].shown);
}

void PauseLayer::outAni() {
    for (std::size_t i = 0; i < sliderCount_; ++i) {
        // Starting from the shown position gives the full slide even if a picture was not quite in
        // place.
        sliders_[i].sprite->setPosition(sliders_[i].shown);
        CommonUtil::commonOutAni(sliders_[i].sprite, hiddenOf(sliders_[i].shown));
    }
}

void PauseLayer::resume() {
    Data::getInstance()->playEffect("snd/btn_ok.ogg");
    PauseScene::getInstance()->startOutAni();
}

// The click comes before the change, so switching sound effects off is still heard.
bool PauseLayer::toggleTouched(Vec2 point) {
    Data* data = Data::getInstance();
    if (CommonUtil::isTouchInside(soundButton, point)) {
        data->playEffect("snd/btn_ok.ogg");
        // The comparison yields the opposite state: soundOn 1 passes false, soundOn 0 passes true.
        // The two other switches work the same way.
        data->setSnd(data->soundOn == 0);
    } else if (CommonUtil::isTouchInside(musicButton, point)) {
        data->playEffect("snd/btn_ok.ogg");
        data->setMsc(data->musicOn == 0);
    } else if (CommonUtil::isTouchInside(vibrationButton, point)) {
        data->playEffect("snd/btn_ok.ogg");
        data->setVib(data->vibrationOn == 0);
    } else {
        return false;
    }
    // Reached only when a switch was hit; a miss has already returned false and left the settings
    // alone.
    refreshSlashes();
    return true;
}

bool PauseLayer::touchBegan(Touch* touch) {
    const Vec2 point = touch->getLocation();
    PauseScene* scene = PauseScene::getInstance();
    // The buttons are tested before the board because they lie on top of it; a board test placed
    // first would take their touches.
    if (CommonUtil::isTouchInside(backButton, point)) {
        resume();
    } else if (CommonUtil::isTouchInside(replayButton, point)) {
        Data::getInstance()->playEffect("snd/btn_ok.ogg");
        scene->startRetryAni();
    } else if (CommonUtil::isTouchInside(menuButton, point)) {
        Data::getInstance()->playEffect("snd/btn_ok.ogg");
        // The order of the two tests matters: toggleTouched does the switching itself, and a hit
        // there ends the condition before the board is looked at.
        scene->runMenu();
    } else if (!toggleTouched(point) && !CommonUtil::isTouchInside(board, point)) {
        resume();  // beside the panel; between its buttons nothing happens
    }
    // Every touch is claimed, even one that did nothing, and with swallowing on it goes no
    // further.
    return true;
}
