// The menu popups: the help pages from the pictures and the obstacle table, their arrows and label;
// the out-of-balls popup's tick box; opening and closing.
#include <gtest/gtest.h>

#include <cstring>

#include "Battle/GameScene.h"
#include "Battle/ObjLayer.h"
#include "Common/ListView.h"
#include "Data/DB.h"
#include "Data/Data.h"
#include "Front/BallPopup.h"
#include "Front/CreditPopup.h"
#include "Front/FrontTestEnv.h"
#include "Front/HelpItem.h"
#include "Front/HelpPopup.h"
#include "Front/MenuLayer.h"
#include "Front/PopupLayer.h"
#include "Front/TitleScene.h"
#include "Shop/ShopScene.h"
#include "engine/Director.h"

using namespace engine;

namespace {

class PopupTest : public FrontTestEnv {
protected:
    // The title scene on the screen with its menu ready.
    void SetUp() override {
        // The order matters: the title scene and its popup layer are fetched only after the launch
        // has brought the menu up.
        FrontTestEnv::SetUp();
        launchToTitleMenu();
        popups_ = TitleScene::getInstance()->popupLayer;
    }
    PopupLayer* popups_ = nullptr;
};

// Works out from the table how many obstacle pages to expect, independently of the popup. A record
// needs both a location and a stage above 0, so location 2 with stage 0 is not counted.
int listedObstacles() {
    int count = 0;
    for (const auto& [uid, hurdle] : DB::getInstance()->hurdles) {
        if (hurdle->LOCATION_NO > 0 && hurdle->STAGE_NO > 0) ++count;
    }
    return count;
}

TEST_F(PopupTest, HelpHasFivePicturePagesThenTheCampaignsObstaclesWithArrowsHiddenAtTheEnds) {
    HelpPopup* help = popups_->helpPopup;
    const int pages = 5 + listedObstacles();
    ASSERT_GT(pages, 5);
    help->start();
    wait(0.2f);
    EXPECT_EQ(help->pageList->getMaxPage(), pages);
    EXPECT_EQ(help->pageLabel->getString(), "1/" + std::to_string(pages));
    EXPECT_FALSE(help->leftButton->isVisible());
    EXPECT_TRUE(help->rightButton->isVisible());
    EXPECT_TRUE(takesTouches(help->pageList));

    // Children count from 0 and the five picture pages come first, so child 5 is page 6.
    auto* first = static_cast<HelpItem*>(help->pageList->getChild(5));
    EXPECT_FALSE(first->hasContent()) << "a page far from the one shown is made when it comes near";
    // Four turns lead from page 1 to page 5, next to the obstacle's page, which is near enough for
    // its content to be made.
    for (int page = 1; page <= 4; ++page) help->right();
    EXPECT_TRUE(first->hasContent());
    ASSERT_NE(first->nameLabel, nullptr) << "page 6 is the first obstacle";
    // This expects the table's first obstacle to be one placed in the campaign, as otherwise it
    // would have no page.
    EXPECT_EQ(first->nameLabel->getString(), DB::getInstance()->hurdles.begin()->second->NAME);
    EXPECT_EQ(first->picture->describeImage(), DB::getInstance()->hurdles.begin()->second->PNG);
    // Back to page 1, with time for the slide to settle, so the tap below has a known start.
    for (int page = 1; page <= 4; ++page) help->left();
    wait(0.7f);

    // Drops the sounds of the turns so far, so the click found below comes from the tap.
    playedEffects();
    tap(help->rightButton->getPosition());
    wait(0.7f);
    EXPECT_EQ(help->pageLabel->getString(), "2/" + std::to_string(pages));
    EXPECT_TRUE(help->leftButton->isVisible());
    EXPECT_TRUE(contains(playedEffects(), "snd/btn_ok.ogg")) << "a page turn clicks";
    // Starts on page 2 and makes pages - 2 turns; with 8 pages, six turns lead to page 8.
    for (int page = 2; page < pages; ++page) help->right();
    wait(0.7f);
    EXPECT_EQ(help->pageLabel->getString(), std::to_string(pages) + "/" + std::to_string(pages));
    EXPECT_FALSE(help->rightButton->isVisible());
    EXPECT_TRUE(help->leftButton->isVisible());

    // A drag to the left asks for the next page, which does not exist here. getCrtPage counts from
    // 0 and the label from 1, so the last page is pages - 1.
    drag({700.0f, 300.0f}, {300.0f, 300.0f});
    EXPECT_EQ(help->pageList->getCrtPage(), pages - 1) << "nothing after the last page";
    EXPECT_TRUE(help->isOpen()) << "a drag on the board keeps the popup open";

    backKey();
    EXPECT_FALSE(help->isOpen());
    // Closing must also end the list's touch handling, or a hidden list would still be offered
    // touches.
    EXPECT_FALSE(takesTouches(help->pageList));
    help->start();
    EXPECT_EQ(help->pageList->getCrtPage(), pages - 1) << "the page is kept between openings";
}

TEST_F(PopupTest, OnlyObstaclesPlacedInTheCampaignGetAPageInUidOrder) {
    DB* db = DB::getInstance();
    // Puts a made-up obstacle straight into the loaded table. An entry with the same UID would be
    // replaced rather than added, so the count below relies on UIDs that the packaged table does
    // not use.
    const auto add = [db](int uid, int location, int stage, const char* name) {
        engine::RefPtr<DB_Hurdle> hurdle(make<DB_Hurdle>());
        hurdle->UID = uid;
        hurdle->LOCATION_NO = location;
        hurdle->STAGE_NO = stage;
        std::strncpy(hurdle->NAME, name, sizeof hurdle->NAME - 1);
        std::strncpy(hurdle->PNG, "img/hurdle_rock.png", sizeof hurdle->PNG - 1);
        db->hurdles[uid] = hurdle;
    };
    // Counted before the additions. Of the four added, "nowhere" lacks a location and "no stage"
    // lacks a stage, so exactly two more pages are expected.
    const int before = listedObstacles();
    add(1, 1, 1, "first");
    add(2, 0, 3, "nowhere");
    add(3, 2, 0, "no stage");
    add(99999, 3, 10, "last");
    // The title's own layer was built before the additions, so a new one is needed to collect its
    // pages from the changed table.
    auto* popups = PopupLayer::create(PopupOwner::StageMap);
    const ListView* list = popups->helpPopup->pageList;
    ASSERT_EQ(list->getChildCount(), 5 + before + 2);
    // UID 1 is the lowest and 99999 the highest, so their places right after the pictures and at
    // the very end show the order.
    EXPECT_STREQ(static_cast<HelpItem*>(list->getChild(5))->hurdle->NAME, "first");
    EXPECT_STREQ(static_cast<HelpItem*>(list->getChild(list->getChildCount() - 1))->hurdle->NAME, "last");
}

TEST_F(PopupTest, HelpClosesByItsButtonOrATouchBesideTheBoard) {
    HelpPopup* help = popups_->helpPopup;
    struct Case {
        const char* name;
        Vec2 point;
        bool closes;
    };
    // The second point misses the button by 50 but lies off the board as well, so it closes the
    // popup like any touch beside it.
    const Case cases[] = {
        {"close button", {805.0f, 570.0f}, true},
        {"just outside the close button", {805.0f + 50.0f, 570.0f}, true},
        {"on the board", {480.0f, 320.0f}, false},
        {"below the board", {480.0f, 10.0f}, true},
        {"beside the board", {940.0f, 320.0f}, true},
    };
    for (const Case& c : cases) {
        help->start();
        wait(0.2f);
        tap(c.point);
        EXPECT_EQ(!help->isOpen(), c.closes) << c.name;
        // The touch on the board leaves the popup open; it is closed here so that the next case
        // starts from a closed one.
        if (help->isOpen()) help->close();
    }
    // The touches that closed the popup must not have reached the menu below and led to another
    // scene.
    EXPECT_EQ(sceneInFront(), "TitleScene");
}

// Closing help while a finger still drags its pages: the drag is dropped, the pages rest on the
// page shown, and the next opening turns pages by drag again.
TEST_F(PopupTest, HelpClosedMidDragStillTurnsPagesByDragWhenOpenedAgain) {
    HelpPopup* help = popups_->helpPopup;
    ListView* pages = help->pageList;
    // The pages lie one clip width apart, so page n, counted from 0, rests at x = -stride * n.
    const float stride = pages->getClipRect().width;
    struct Case {
        const char* name;
        void (*close)();
    };
    // The second case closes with finger 1 while finger 0 is still down, so the list has to drop a
    // drag whose touch has not ended.
    const Case cases[] = {
        {"back key", [] { backKey(); }},
        {"close button, second finger",
         [] {
             down({805.0f, 570.0f}, 1);
             frames(1);
             up({805.0f, 570.0f}, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        help->start();
        wait(0.2f);
        // Read anew in each round, because the drag that ends the first round leaves the list one
        // page further on.
        const int page = pages->getCrtPage();
        // Pressed and moved 150 points to the left without letting go, so the popup closes in the
        // middle of the drag.
        down({600.0f, 320.0f});
        move({450.0f, 320.0f});
        frames(1);
        c.close();
        frames(1);
        ASSERT_FALSE(help->isOpen());
        // The finger lifts after the popup has closed, so the pages must come to rest without help
        // from this release.
        up({450.0f, 320.0f});
        wait(1.0f);
        EXPECT_EQ(pages->getCrtPage(), page) << "a dropped drag turns no page";
        EXPECT_FLOAT_EQ(pages->getPositionX(), -stride * static_cast<float>(page)) << "the pages rest on their page";

        help->start();
        wait(0.2f);
        // A complete drag this time. It would fail if the list still held on to the touch dropped
        // before.
        drag({600.0f, 320.0f}, {400.0f, 320.0f});
        wait(1.0f);
        EXPECT_EQ(pages->getCrtPage(), page + 1) << "a drag turns the page again";
        help->close();
    }
}

// The battle shows it through the shop scene when the player runs out of balls.
TEST_F(PopupTest, TheOutOfBallsTickBoxTogglesEachTimeAndNoGoesBackToTheBattle) {
    GameScene* battle = GameScene::getInstance();
    Director::getInstance()->replaceScene(battle);
    // Lets the scene change take effect before the battle asks for its popup.
    frames(2);
    battle->runPopup(GameScene::Popup::NoBalls);
    wait(0.2f);
    ASSERT_EQ(sceneInFront(), "ShopScene");
    // This popup belongs to the shop scene; popups_ still points to the title's layer.
    BallPopup* ball = ShopScene::getInstance()->popupLayer->ballPopup;
    Data* data = Data::getInstance();
    ASSERT_TRUE(ball->isOpen());
    EXPECT_FALSE(ball->checkMark->isVisible());
    tap({340.0f, 280.0f});
    EXPECT_EQ(data->skipBallPopup, 1);
    EXPECT_TRUE(ball->checkMark->isVisible());
    // The same point again: a box that could only be ticked would pass the first tap and fail this
    // one.
    tap({340.0f, 280.0f});
    EXPECT_EQ(data->skipBallPopup, 0);
    EXPECT_FALSE(ball->checkMark->isVisible());
    EXPECT_TRUE(ball->isOpen());

    backKey();
    frames(2);
    EXPECT_FALSE(ball->isOpen());
    EXPECT_EQ(sceneInFront(), "GameScene") << "no goes back to the battle";
    // Being back on the screen is not enough; the battle has to take touches again as well.
    EXPECT_TRUE(battle->objLayer->isTouchEnabled());

    // Set directly in the data, not through the box, so the mark can only be right if opening
    // reads the stored value.
    data->skipBallPopup = 1;
    battle->runPopup(GameScene::Popup::NoBalls);
    wait(0.2f);
    EXPECT_TRUE(ball->checkMark->isVisible()) << "opening shows the tick as it stands";
}

TEST_F(PopupTest, TheCreditsCaptionsStayOnTheirBoards) {
    const CreditPopup* credit = popups_->creditPopup;
    for (const Label* caption : credit->captions) {
        ASSERT_NE(caption, nullptr);
        // The content size does not include the scale, so the two are multiplied for the width on
        // the screen: 500 at scale 0.8 takes 400.
        EXPECT_LE(caption->getContentSize().width * caption->getScale(), CreditPopup::kCaptionWidth)
            << caption->getString();
        // Together with the check above, this lets an unscaled caption be at most 1 / 0.8 = 1.25
        // times the board's width.
        EXPECT_GE(caption->getScale(), 0.8f) << caption->getString() << ": still readable";
    }
}

TEST_F(PopupTest, APopupPopsInAndTakesEveryTouchWhileOpen) {
    HelpPopup* help = popups_->helpPopup;
    popups_->startCredit();
    // Checked before any frame has run: the popup starts from nothing and reaches full size within
    // 0.2 seconds.
    EXPECT_EQ(popups_->creditPopup->getScale(), 0.0f);
    wait(0.2f);
    EXPECT_EQ(popups_->creditPopup->getScale(), 1.0f);
    // The sound button lies under the popup, so this tap closes the credits and leaves the sound
    // setting as it was.
    tap(MenuLayer::getInstance()->soundButton->getPosition());
    EXPECT_EQ(Data::getInstance()->soundOn, 1) << "the menu under an open popup takes no touch";
    EXPECT_FALSE(popups_->creditPopup->isOpen());
    EXPECT_FALSE(help->isOpen());
    // Once nothing is open, the popup layer has to stop taking touches, or the menu would stay
    // blocked.
    EXPECT_FALSE(takesTouches(popups_));
}

}  // namespace
