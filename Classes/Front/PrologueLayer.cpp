/*
 * Sets up the prologue's page list and switches the hint, the next button and the layer's own
 * touch input according to the current page. The list starts with touch off until PrologueScene
 * turns it on. After that exitAni brings everything in line with the page, and a press on the next
 * button on the last page hands control to the running PrologueScene.
 */
#include "Front/PrologueLayer.h"

#include "Common/CommonUtil.h"
#include "Common/ListView.h"
#include "Common/TextTable.h"
#include "Data/Data.h"
#include "Front/PrologueItem.h"
#include "Front/PrologueItemListener.h"
#include "Front/PrologueScene.h"
#include "engine/Action.h"
#include "engine/Director.h"

using namespace engine;

namespace {
constexpr const char* kFont = "font/heumnemo162.smf";
}

PrologueLayer::PrologueLayer() : LayerColor(kColor, 960.0f, 640.0f) {
    // A one-by-one grid over the full 960 by 640 area, so each picture fills a page of its own.
    pageList = make<ListView>(ListView::kPagedGrid, 1.0f, 1.0f, Rect{0.0f, 0.0f, 960.0f, 640.0f});
    pageList->setTouchEnabled(false);
    addChild(pageList, 0);

    hint = Label::create(TextTable::get("front.prologueHint"), kFont, 24.0f);
    hint->setAnchorPoint({0.5f, 0.5f});
    hint->setPosition(480.0f, 420.0f);
    hint->setOpacity(0);
    addChild(hint, 2);

    nextButton = Sprite::create("img/right_button.png");
    nextButton->setAnchorPoint({0.5f, 0.5f});
    nextButton->setPosition(870.0f, 125.0f);
    nextButton->setOpacity(0);
    addChild(nextButton, 1);

    pageList->registerItemClickListener(&PrologueItemListener::shared());
    // Page numbers handed to the items run from 1 to kPages, while getCrtPage counts from 0.
    for (int page = 1; page <= kPages; ++page) pageList->addChild(PrologueItem::create(pageList, page));

    setTouchPriority(0);
    setSwallowsTouches(true);
    // touchBegan claims every touch it gets, so this layer's input stays off until exitAni finds
    // the last page.
    setTouchEnabled(false);
}

// With five pages, index 4 gives 5 >= 5 and is the last; index 3 gives 4 and is not.
bool PrologueLayer::isOnLastPage() const { return pageList->getCrtPage() + 1 >= pageList->getMaxPage(); }

// The next button fades from wherever it is, so a hidden button never flashes up on a page turn.
void PrologueLayer::exitAni() {
    const int page = pageList->getCrtPage();
    if (!isOnLastPage()) {
        if (page == 0) {
            // Stopping the earlier run first keeps two fades from working on the hint at once. A
            // full showing takes 2.5 seconds, half a second of it waiting.
            hint->stopAllActions();
            hint->runAction(Sequence::create({DelayTime::create(0.5f), FadeIn::create(0.5f), DelayTime::create(1.0f),
                                              FadeOut::create(0.5f)}));
        }
        setTouchEnabled(false);
        nextButton->stopAllActions();
        nextButton->runAction(FadeTo::create(1.0f, 0));
        return;
    }
    setTouchEnabled(true);
    nextButton->stopAllActions();
    nextButton->runAction(FadeTo::create(0.5f, 255));
}

bool PrologueLayer::touchBegan(Touch* touch) {
    // The page is checked as well as the position, so a press counts only where the button is
    // meant to show.
    if (CommonUtil::isTouchInside(nextButton, touch->getLocation()) && isOnLastPage()) {
        Data::getInstance()->playEffect("snd/btn_ok.ogg");
        // One press ends the prologue; the scene is on its way out.
        setTouchEnabled(false);
        if (auto* scene = dynamic_cast<PrologueScene*>(Director::getInstance()->getRunningScene())) {
            scene->startPrologueAniCB();
        }
    }
    return true;
}
