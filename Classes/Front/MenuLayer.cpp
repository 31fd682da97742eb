/*
 * Builds the title menu once, as a singleton, and brings its buttons in from positions off their
 * places. The constructor records a finished and a start position for each item in items_. onEnter
 * hides the items at their start positions, then either iconEnterAni animates them in or reenter
 * puts them in place at once. A touch is tried against the start button, the switches, the popup
 * and prologue buttons and the host buttons, in that order.
 */
#include "Front/MenuLayer.h"

#include "App/Application.h"
#include "Common/CommonUtil.h"
#include "Data/Data.h"
#include "Front/PopupLayer.h"
#include "Front/TitleScene.h"

using namespace engine;

namespace {

constexpr const char* kClick = "snd/btn_ok.ogg";
// Buttons wait this far below their place; the start button waits above.
constexpr float kDrop = -160.0f;
constexpr float kStartRise = 130.0f;
constexpr float kButtonScale = 0.8f;

void click() { Data::getInstance()->playEffect(kClick); }

PopupLayer* titlePopups() { return TitleScene::getInstance()->popupLayer; }

}  // namespace

MenuLayer* MenuLayer::m_inst = nullptr;

MenuLayer* MenuLayer::getInstance() {
    if (!m_inst) m_inst = new MenuLayer();  // the singleton's own reference, dropped by destroyInstance
    return m_inst;
}

void MenuLayer::destroyInstance() {
    MenuLayer* layer = m_inst;
    // Cleared before the release, so hasInstance() is already false while the layer is torn down.
    m_inst = nullptr;
    if (layer) layer->release();
}

MenuLayer::~MenuLayer() {
    // Guards a newer instance: if this layer outlived destroyInstance and getInstance has since
    // built another, the late delete must not clear the new pointer.
    if (m_inst == this) m_inst = nullptr;
}

// Records the sprite in items_ as well as adding it as a child, so the loops in onEnter,
// iconEnterAni and reenter reach it. The array has room for kItems = 15 entries, exactly the calls
// the constructor makes, so a new item needs a larger kItems. A rise of -160 on a button at y 77
// gives a start of -83, below the bottom edge.
Sprite* MenuLayer::addItem(const char* file, Vec2 anchor, float scale, int z, Vec2 finished, float rise,
                           float delay) {
    Sprite* sprite = Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    sprite->setScale(scale);
    sprite->setPosition(finished);
    addChild(sprite, z);
    items_[itemCount_++] = Item{sprite, finished, {finished.x, finished.y + rise}, delay};
    return sprite;
}

MenuLayer::MenuLayer() {
    background = Sprite::create("img/map.png");
    background->setAnchorPoint({0.5f, 0.5f});
    background->setScale(0.5f);
    background->setPosition(480.0f, 320.0f);
    addChild(background, 0);

    const Vec2 centre{0.5f, 0.5f};
    const Vec2 topLeft{0.0f, 1.0f};
    startButton = addItem("img/start_button.png", topLeft, 1.0f, 1, {402, 363}, kStartRise, 0.2f);
    rightPlate = addItem("img/butten_back_03.png", topLeft, 1.0f, 0, {675, 155}, kDrop, 0.05f);
    soundButton = addItem("img/speaker_button.png", centre, kButtonScale, 1, {736, 77}, kDrop, 0.05f);
    soundSlash = addItem("img/slash.png", centre, kButtonScale, 1, {736, 77}, kDrop, 0.05f);
    musicButton = addItem("img/music_button.png", centre, kButtonScale, 1, {815, 78}, kDrop, 0.05f);
    musicSlash = addItem("img/slash.png", centre, kButtonScale, 1, {815, 78}, kDrop, 0.05f);
    vibrationButton = addItem("img/vibration_button.png", centre, kButtonScale, 1, {893, 81}, kDrop, 0.05f);
    vibrationSlash = addItem("img/slash.png", centre, kButtonScale, 1, {893, 81}, kDrop, 0.05f);
    leftPlate = addItem("img/butten_back_01.png", topLeft, 1.0f, 0, {14, 150}, kDrop, 0.0f);
    helpButton = addItem("img/help_button.png", centre, kButtonScale, 1, {80, 84}, kDrop, 0.0f);
    prologueButton = addItem("img/prologue_button.png", centre, kButtonScale, 1, {159, 81}, kDrop, 0.0f);
    creditButton = addItem("img/credit_button.png", centre, kButtonScale, 1, {238, 80}, kDrop, 0.0f);
    middlePlate = addItem("img/butten_back_02.png", topLeft, 1.0f, 0, {387, 146}, kDrop, 0.1f);
    presentButton = addItem("img/present_button.png", centre, kButtonScale, 1, {453, 72}, kDrop, 0.1f);
    freeMedalButton = addItem("img/free_medal_button.png", centre, kButtonScale, 1, {544, 70}, kDrop, 0.1f);
    // Index 0 is the start button because it is added first; it waits at y 363 + 130 = 493.
    startButton->setPosition(items_[0].start);
    refreshSlashes();

    setTouchPriority(0);
    setSwallowsTouches(true);
}

void MenuLayer::refreshSlashes() {
    const Data* data = Data::getInstance();
    soundSlash->setVisible(data->soundOn == 0);
    musicSlash->setVisible(data->musicOn == 0);
    vibrationSlash->setVisible(data->vibrationOn == 0);
}

void MenuLayer::onEnter() {
    Layer::onEnter();
    background->setPosition(480.0f, 320.0f);
    background->setScale(0.5f);
    for (std::size_t i = 0; i < itemCount_; ++i) {
        // Stopped first, since an action left running would go on moving or fading the item after
        // the reset.
        items_[i].sprite->stopAllActions();
        items_[i].sprite->setPosition(items_[i].start);
        items_[i].sprite->setOpacity(0);
    }
    refreshSlashes();
}

void MenuLayer::iconEnterAni() {
    // Input is unlocked as the items start to move, not when they arrive. The delays bring in the
    // left group first, the right at 0.05 s, the middle at 0.1 s and the start button at 0.2 s.
    TitleScene::getInstance()->setInputLock(false);
    Data::getInstance()->playEffect("snd/btn_enter.ogg");
    for (std::size_t i = 0; i < itemCount_; ++i) {
        CommonUtil::commonInAni(items_[i].sprite, items_[i].finished, items_[i].delay);
    }
}

// Shows the finished menu without animation. It has to come after onEnter, which would hide the
// items again.
void MenuLayer::reenter() {
    background->setPosition(480.0f, 320.0f);
    background->setScale(0.5f);
    for (std::size_t i = 0; i < itemCount_; ++i) {
        items_[i].sprite->stopAllActions();
        items_[i].sprite->setPosition(items_[i].finished);
        items_[i].sprite->setOpacity(255);
    }
}

void MenuLayer::exit() {
    click();
    setKeypadEnabled(false);
    titlePopups()->startExit();
}

bool MenuLayer::touchBegan(Touch* touch) {
    const Vec2 point = touch->getLocation();
    if (CommonUtil::isTouchInside(startButton, point)) {
        startPressed();
    } else if (!toggleTouched(point) && !popupButtonTouched(point)) {
        hostButtonTouched(point);
    }
    // Claimed even when nothing was hit, so with swallowing on the touch goes no further.
    return true;
}

void MenuLayer::startPressed() {
    click();
    Data* data = Data::getInstance();
    if (data->helpSeen == 1) {
        TitleScene::getInstance()->runStage();
        return;
    }
    // A new player reads the help pages first; closing them goes on to the map.
    data->startAfterHelp = 1;
    // Set and saved before the pages open, so later presses take the direct route above.
    data->helpSeen = 1;
    data->saveData();
    // The help popup has the back key to itself, as when it is opened by its own button.
    setKeypadEnabled(false);
    titlePopups()->startHelp();
}

// Returns true when a switch was hit, which stops touchBegan from trying the remaining buttons.
// Each setter gets the opposite of the present state: with soundOn at 0, setSnd receives true.
bool MenuLayer::toggleTouched(Vec2 point) {
    Data* data = Data::getInstance();
    if (CommonUtil::isTouchInside(soundButton, point)) {
        data->setSnd(data->soundOn == 0);
    } else if (CommonUtil::isTouchInside(musicButton, point)) {
        data->setMsc(data->musicOn == 0);
    } else if (CommonUtil::isTouchInside(vibrationButton, point)) {
        data->setVib(data->vibrationOn == 0);
    } else {
        return false;
    }
    refreshSlashes();
    click();  // heard only when sound is on now
    return true;
}

bool MenuLayer::popupButtonTouched(Vec2 point) {
    if (CommonUtil::isTouchInside(helpButton, point)) {
        click();
        setKeypadEnabled(false);
        titlePopups()->startHelp();
    } else if (CommonUtil::isTouchInside(prologueButton, point)) {
        click();
        // This branch changes the scene instead of opening a popup, so it leaves the back key on.
        TitleScene::getInstance()->runPrologue();
    } else if (CommonUtil::isTouchInside(creditButton, point)) {
        click();
        setKeypadEnabled(false);
        titlePopups()->startCredit();
    } else {
        return false;
    }
    return true;
}

bool MenuLayer::hostButtonTouched(Vec2 point) {
    Application* app = Application::getInstance();
    if (CommonUtil::isTouchInside(presentButton, point)) {
        click();
        // Without an application object the press still clicks and counts as handled.
        if (app) app->startGiftBox();
    } else if (CommonUtil::isTouchInside(freeMedalButton, point)) {
        click();
        if (app) app->startQorStore();
    } else {
        return false;
    }
    return true;
}
