/*
 * Holds both result boards, the medal count and three stars, built once and kept hidden, and
 * reveals them in three separate steps: board, medals, stars. onEnter hides them again, so one
 * long-lived layer can serve battle after battle. Win or loss is read from Data when it is needed
 * and not stored here. A touch hands control to ResultScene, for the continue offer or the stage
 * map.
 */
#include "Result/ResultLayer.h"

#include "Common/CommonUtil.h"
#include "Common/TextTable.h"
#include "Data/Data.h"
#include "Result/ResultScene.h"
#include "engine/Action.h"

using namespace engine;

ResultLayer* ResultLayer::m_inst = nullptr;

namespace {

Sprite* addPicture(Node* parent, const char* file, Vec2 anchor, Vec2 position) {
    Sprite* sprite = Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    parent->addChild(sprite);
    return sprite;
}

constexpr Vec2 kTopLeft{0.0f, 1.0f};
constexpr Vec2 kTitleAt{288.0f, 555.0f};
constexpr Vec2 kMedalIconAt{378.0f, 220.0f};
constexpr float kMedalIconScale = 0.7f;

}  // namespace

ResultLayer* ResultLayer::getInstance() {
    if (!m_inst) {
        m_inst = new ResultLayer();  // the singleton's own reference, dropped by destroyInstance
    }
    return m_inst;
}

void ResultLayer::destroyInstance() {
    ResultLayer* layer = m_inst;
    m_inst = nullptr;
    if (layer) layer->release();
}

ResultLayer::~ResultLayer() {
    if (m_inst == this) m_inst = nullptr;
}

// Siblings with the same z are drawn in the order they were added, so titleUnderBack decides
// whether the back picture covers the title (the loss board) or the title lies over it (the win
// board). The board starts hidden until enterAni shows it.
Node* ResultLayer::addBoard(const char* back, Vec2 backAt, const char* banner, Vec2 bannerAt, bool titleUnderBack) {
    Node* board = Node::create();
    addChild(board, 0);
    if (titleUnderBack) addPicture(board, "img/result.png", kTopLeft, kTitleAt);
    addPicture(board, back, kTopLeft, backAt);
    if (!titleUnderBack) addPicture(board, "img/result.png", kTopLeft, kTitleAt);
    addPicture(board, banner, kTopLeft, bannerAt);
    addPicture(board, "img/medal.png", kTopLeft, kMedalIconAt)->setScale(kMedalIconScale);
    board->setVisible(false);
    return board;
}

ResultLayer::ResultLayer() {
    winNode = addBoard("img/win_back.png", {245.0f, 605.0f}, "img/win.png", {372.0f, 551.0f}, false);
    loseNode = addBoard("img/lose_back.png", {357.0f, 458.0f}, "img/lose.png", {363.0f, 556.0f}, true);

    // The atlas image is cut into cells of 40 by 58, the first one being the character 0, so the
    // label is meant for digits.
    medalLabel = LabelAtlas::create("", "img/medal_num.png", 40, 58, '0');
    medalLabel->setAnchorPoint({0.5f, 0.5f});
    medalLabel->setPosition(520.0f, 180.0f);
    addChild(medalLabel, 1);

    // The loop variable is a reference to the pointer, because the new sprite must be stored in
    // the array itself.
    for (Sprite*& star : starSprites) {
        star = Sprite::create("img/win_star.png");
        star->setAnchorPoint({0.5f, 0.5f});
        star->setOpacity(0);
        addChild(star, 1);
    }

    saveNote = Label::create(TextTable::get("result.saveNote"), kFont, 30.0f);
    saveNote->setAnchorPoint({0.5f, 0.5f});
    saveNote->setPosition(480.0f, 80.0f);
    saveNote->setVisible(false);
    addChild(saveNote, 1);

    setTouchPriority(0);
    setSwallowsTouches(false);
    setTouchEnabled(true);
}

// Also on the way back from the shop scene: the boards stay hidden under the continue offer.
void ResultLayer::onEnter() {
    Layer::onEnter();
    winNode->setVisible(false);
    loseNode->setVisible(false);
    medalLabel->setScale(0.0f);
    // Stars are hidden by opacity because starAni brings them back with a fade. After a three-star
    // win, a one-star win would otherwise still show two old stars.
    for (Sprite* star : starSprites) star->setOpacity(0);
}

bool ResultLayer::touchBegan(Touch*) {
    Data* data = Data::getInstance();
    data->playEffect("snd/btn_ok.ogg");
    ResultScene* scene = ResultScene::getInstance();
    // The offer needs a loss while allCleared is not 1; a loss with it set goes straight to the
    // map, as a win does.
    if (data->battleLost == 1 && data->allCleared != 1) {
        scene->startContinueAni();
    } else {
        scene->runStage();
    }
    return true;
}

void ResultLayer::enterAni() {
    Data* data = Data::getInstance();
    const bool lost = data->battleLost == 1;
    data->playEffect(lost ? "snd/lose01.ogg" : "snd/win01.ogg");
    data->playEffect(lost ? "snd/lose02.ogg" : "snd/win02.ogg");
    (lost ? loseNode : winNode)->setVisible(true);
}

void ResultLayer::medalAni() {
    Data::getInstance()->playEffect("snd/result_medal.ogg");
    CommonUtil::commonEnterAni(medalLabel);
}

// Row n - 1 holds the layout for n stars, so starPosition(2, 1) gives {530, 383}. The empty cells
// are only padding, so k must stay below n.
Vec2 ResultLayer::starPosition(int n, int k) {
    static constexpr Vec2 kPlaces[3][3] = {
        {{480.0f, 380.0f}, {}, {}},
        {{430.0f, 383.0f}, {530.0f, 383.0f}, {}},
        {{400.0f, 380.0f}, {480.0f, 364.0f}, {560.0f, 380.0f}},
    };
    return kPlaces[n - 1][k];
}

void ResultLayer::starAni() {
    Data* data = Data::getInstance();
    if (data->battleLost == 1) return;
    data->playEffect("snd/result_star.ogg");
    // The count is held to 1..3, which keeps it inside both the position table and the three
    // sprites.
    const int n = ResultScene::shownStars();
    for (int k = 0; k < n; ++k) {
        Sprite* star = starSprites[static_cast<std::size_t>(k)];
        star->setPosition(starPosition(n, k));
        // Each star starts 0.15 seconds after the one before and takes 0.2 seconds, so the third
        // starts at 0.3 and lands at 0.5. It shrinks from four times its size, and the full turn
        // leaves it upright for the next showing.
        star->setScale(4.0f);
        star->runAction(Sequence::create(
            {DelayTime::create(static_cast<float>(k) * 0.15f),
             Spawn::create({FadeIn::create(0.2f), RotateBy::create(0.2f, 360.0f), ScaleTo::create(0.2f, 1.0f)})}));
    }
}
