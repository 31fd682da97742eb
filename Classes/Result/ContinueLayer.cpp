/*
 * Builds the continue panel and acts on its two buttons. A touch leads to no, which sends the
 * result scene to the stage map, or, when the medals cover the price, to yes, which takes the
 * price, puts the kept progress back, saves and starts the battle. With too few medals the shop
 * opens at the medal packs instead. The layer switches no scene itself: it asks ResultScene, while
 * the player's state stays in Data.
 */
#include "Result/ContinueLayer.h"

#include <cstdio>

#include "Common/CommonUtil.h"
#include "Common/TextTable.h"
#include "Data/Data.h"
#include "Result/ResultScene.h"
#include "Shop/ItemBuy.h"

using namespace engine;

ContinueLayer* ContinueLayer::m_inst = nullptr;

namespace {

constexpr Vec2 kTopLeft{0.0f, 1.0f};

Sprite* addPicture(Layer* layer, const char* file, Vec2 anchor, Vec2 position, int z) {
    Sprite* sprite = Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    layer->addChild(sprite, z);
    return sprite;
}

std::string costText(int price) { return TextTable::formatted("result.continueCost", price); }

}  // namespace

ContinueLayer* ContinueLayer::getInstance() {
    if (!m_inst) {
        m_inst = new ContinueLayer();  // the singleton's own reference, dropped by destroyInstance
    }
    return m_inst;
}

// The static pointer is cleared before the release, so it never points at a layer being torn down.
// With no instance the call does nothing.
void ContinueLayer::destroyInstance() {
    ContinueLayer* layer = m_inst;
    m_inst = nullptr;
    if (layer) layer->release();
}

ContinueLayer::~ContinueLayer() {
    if (m_inst == this) m_inst = nullptr;
}

ContinueLayer::ContinueLayer() {
    noButton = addPicture(this, "img/no_button.png", kTopLeft, {250.0f, 210.0f}, 0);
    yesButton = addPicture(this, "img/yes_button.png", kTopLeft, {505.0f, 210.0f}, 0);
    board = addPicture(this, "img/continue_board.png", kTopLeft, {254.0f, 547.0f}, 1);
    title = addPicture(this, "img/continue.png", kTopLeft, {290.0f, 595.0f}, 2);
    medalIcon = addPicture(this, "img/medal.png", {0.5f, 0.5f}, {380.0f, 425.0f}, 2);

    costLabel = Label::create(costText(kPrice), kFont, 45.0f);
    costLabel->setAnchorPoint({0.0f, 0.5f});
    costLabel->setPosition(440.0f, 425.0f);
    addChild(costLabel, 2);

    noteLabel = Label::create(TextTable::get("result.continueNote"), kFont, 20.0f);
    noteLabel->setAnchorPoint({0.5f, 0.5f});
    noteLabel->setPosition(480.0f, 330.0f);
    noteLabel->setColor({127, 0, 0});
    addChild(noteLabel, 2);

    setTouchPriority(0);
    setSwallowsTouches(false);
    setTouchEnabled(true);
}

bool ContinueLayer::touchBegan(Touch* touch) {
    const Vec2 point = touch->getLocation();
    Data* data = Data::getInstance();
    if (CommonUtil::isTouchInside(noButton, point)) {
        data->playEffect("snd/btn_ok.ogg");
        no();
    } else if (CommonUtil::isTouchInside(yesButton, point)) {
        data->playEffect("snd/btn_ok.ogg");
        // Exactly 100 medals are enough and leave 0; with 99 nothing is taken and the shop opens.
        if (data->medals >= kPrice) {
            yes();
        } else {
            ResultScene::getInstance()->runShop(ItemBuy::kMedalKind);
        }
    }
    return true;
}

// Takes the price without checking it, so the caller must have compared the medals first, as
// touchBegan does. Payment and restored progress go into one save, made before the scene changes.
void ContinueLayer::yes() {
    Data* data = Data::getInstance();
    data->playEffect("snd/regenball_hit.ogg");
    data->medals -= kPrice;
    data->clearedStages = data->clearedStagesBeforeLoss;
    data->stars = data->starsBeforeLoss;
    data->saveData();
    ResultScene::getInstance()->runGame();
}

void ContinueLayer::no() { ResultScene::getInstance()->runStage(); }
