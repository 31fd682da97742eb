// The paged list view: its three layouts, the touch rules (a drag of 5 points or more turns exactly
// one page; flicks glide further the faster they are), paging from outside, and the clip rect.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Common/ListItem.h"
#include "Common/ListItemClickListener.h"
#include "Common/ListView.h"
#include "engine/Director.h"
#include "engine/EngineFixture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

// One listener hears from every list a test builds, so its counts add up across them. `turnTo`
// zeroes `pagings`, but nothing empties `clicks`, so a test that taps twice must expect both
// entries.
struct RecordingListener : ListItemClickListener {
    void onClick(int index, ListItem* item) override { clicks.push_back({index, item}); }
    void onPaging() override { ++pagings; }
    struct Click {
        int index;
        ListItem* item;
    };
    std::vector<Click> clicks;
    int pagings = 0;
};

// The help pages' geometry: pages 550 wide, one clip width (708) apart.
constexpr Rect kHelpView{205.0f, 70.0f, 550.0f, 510.0f};
// The clip reaches past the view on both sides, from x 127 to 835 against 205 to 755. Page 1
// starts at 205 + 708 = 913, beyond 835, so at rest no neighbouring page shows inside the clip.
constexpr Rect kHelpClip{127.0f, 70.0f, 708.0f, 510.0f};

// googletest builds a new fixture for each test and each parameter set, so the listener starts
// empty every time. Within one test, lists made in a loop share the scene, which is why such loops
// remove each list before adding the next.
class ListViewTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene_ = startScene();
    }

    // `columns` and `rows` say how many cells fit in the view, so a cell is the view's width over
    // `columns` by its height over `rows`. With `items` 0 the list stays empty, which the touch
    // and clip tests use.
    ListView* addList(int mode, float columns, float rows, Rect view, Rect clip, int items) {
        auto* list = make<ListView>(mode, columns, rows, view, clip);
        list->registerItemClickListener(&listener_);
        for (int i = 0; i < items; ++i) list->addChild(make<ListItem>());
        scene_->addChild(list);
        list->setTouchEnabled(true);
        frame();
        return list;
    }
    ListView* addHelpList(int items = 5) { return addList(ListView::kPagedGrid, 1, 1, kHelpView, kHelpClip, items); }

    // Down, a move every frame for `moveFrames` frames, up; then the glide.
    void drag(Vec2 from, Vec2 to, int moveFrames = 6, int settleFrames = 60) {
        // The touches go through the director, as a real finger's would, whereas tests that call
        // `list->touchBegan` themselves address one list and read its answer directly.
        Director* director = Director::getInstance();
        director->touchBegan(0, from);
        for (int i = 1; i <= moveFrames; ++i) {
            frame();
            // A frame passes before each move, so `moveFrames` sets how long the drag lasts and
            // thereby how fast it is. With six moves the finger stands at 1/6, 2/6 and so on of
            // the way, and the last move lands on `to`, so lifting it adds no distance.
            director->touchMoved(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(moveFrames)));
        }
        director->touchEnded(0, to);
        // With `settleFrames` 0 the caller sees the list as the finger left it, before any glide
        // has run.
        frames(settleFrames);
    }
    // Turns `page` pages onward from the current one, so it ends on `page` only for a list still
    // on page 0. The wait lets the glide finish, and the count is cleared last so that a test sees
    // only the paging it causes itself.
    void turnTo(ListView* list, int page) {
        for (int i = 0; i < page; ++i) list->rightPaging();
        frames(60);
        listener_.pagings = 0;
    }

    Scene* scene_ = nullptr;
    // Every list gets this object's address in `addList` and calls back through it, so it has to
    // live as long as the lists can still be touched or paged.
    RecordingListener listener_;
};

// Positions run negative as the list moves on to later pages, so `getMaxPos` is the far end and
// the smaller number: five pages give -4 * 708 = -2832, while `getMinPos` is 0.
TEST_F(ListViewTest, PagedGridLaysPagesSideBySideOneClipWidthApart) {
    ListView* list = addHelpList(5);
    EXPECT_EQ(list->getMaxPage(), 5);
    EXPECT_FLOAT_EQ(list->getMaxPos(), -4.0f * 708.0f);
    EXPECT_FLOAT_EQ(list->getMinPos(), 0.0f);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list->getChild(i)->getPosition(), Vec2(205.0f + 708.0f * static_cast<float>(i), 70.0f));
        EXPECT_EQ(list->getChild(i)->getContentSize(), Size(550.0f, 510.0f));
    }

    // Two cells a page: five items make two whole pages, and the range covers those two only.
    ListView* pairs = addList(ListView::kPagedGrid, 2, 1, kHelpView, kHelpClip, 5);
    // 5 / 2 is rounded down to 2, so the range ends at -(2 - 1) * 708 = -708. The fifth item would
    // open a third page, which the range does not reach.
    EXPECT_EQ(pairs->getMaxPage(), 2);
    EXPECT_FLOAT_EQ(pairs->getMaxPos(), -708.0f);
    EXPECT_EQ(pairs->getChild(1)->getPosition(), Vec2(205.0f + 275.0f, 70.0f));
    // 205 + 550 + 158 is 913, the same as 205 + 708: the third item opens page 1, and 158 is the
    // gap between two pages. Cells within a page are 550 / 2 = 275 apart.
    EXPECT_EQ(pairs->getChild(2)->getPosition(), Vec2(205.0f + 550.0f + 158.0f, 70.0f));
}

struct PagingCase {
    const char* name;
    int startPage;
    float dx;          // finger movement, negative to the left
    int page;          // page afterwards
    int pagings;       // onPaging calls
    // Whether the list has moved while the finger is still down. It is false when the drag pulls
    // outward on the first or last page, where the list holds still.
    bool followsFinger;
};

class ListViewPagingTest : public ListViewTest, public ::testing::WithParamInterface<PagingCase> {};

// Each case checks two moments: right after the move, with the finger still down, and after the
// glide. A failure thus tells whether following the finger or turning the page went wrong.
TEST_P(ListViewPagingTest, EveryDragOfFivePointsOrMoreTurnsExactlyOnePage) {
    const PagingCase& c = GetParam();
    ListView* list = addHelpList(5);
    turnTo(list, c.startPage);
    const float rest = list->getPositionX();
    ASSERT_FLOAT_EQ(rest, -708.0f * static_cast<float>(c.startPage));

    // Both starting points lie inside the view, 205 to 755, near the edge the finger moves away
    // from. Only the start must be inside: a movement of 900 carries the finger far outside and
    // still counts.
    const Vec2 from{c.dx < 0 ? 740.0f : 220.0f, 300.0f};
    Director* director = Director::getInstance();
    director->touchBegan(0, from);
    frame();
    director->touchMoved(0, from + Vec2{c.dx, 0.0f});
    EXPECT_EQ(list->getPositionX() != rest, c.followsFinger) << c.name;
    director->touchEnded(0, from + Vec2{c.dx, 0.0f});
    frames(60);

    EXPECT_EQ(list->getCrtPage(), c.page) << c.name;
    EXPECT_EQ(listener_.pagings, c.pagings) << c.name;
    // A drag too short to turn the page leaves the list where the finger left it.
    EXPECT_NEAR(list->getPositionX(), -708.0f * static_cast<float>(c.page), 4.0f) << c.name << ": rests on its page";
}

// The cases sit on both sides of the threshold and at both ends of the range. A swipe of 900 from
// page 3 is longer than a page and still gives page 4, and an outward drag on an end page reports
// paging although the page stays. The four-point case comes to rest at -4, which is just inside
// the tolerance of 4.
INSTANTIATE_TEST_SUITE_P(
    Drags, ListViewPagingTest,
    ::testing::Values(PagingCase{"five points left", 0, -5.0f, 1, 1, true},
                      PagingCase{"four points left stays", 0, -4.0f, 0, 0, true},
                      PagingCase{"a long swipe left", 1, -700.0f, 2, 1, true},
                      PagingCase{"a swipe past the last page", 3, -900.0f, 4, 1, true},
                      PagingCase{"right from page 2", 2, 30.0f, 1, 1, true},
                      PagingCase{"a swipe past the first page", 1, 900.0f, 0, 1, true},
                      PagingCase{"right on the first page", 0, 100.0f, 0, 1, false},
                      PagingCase{"left on the last page", 4, -100.0f, 4, 1, false}),
    [](const auto& info) {
        // googletest takes only letters, digits and underscores in these names and needs them to
        // be unique, so "five points left" becomes "five_points_left". Two cases that differ only
        // in punctuation would collide.
        std::string name = info.param.name;
        for (char& ch : name) {
            // `std::isalnum` is undefined for negative values other than EOF, and a plain `char`
            // may be negative, hence the cast.
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST_F(ListViewTest, ButtonsPageFromOutsideWithinTheFirstAndLastPage) {
    ListView* list = addHelpList(3);
    list->leftPaging();
    EXPECT_EQ(list->getCrtPage(), 0);
    EXPECT_EQ(listener_.pagings, 1) << "paging is reported even when the page stays";
    // Four turns from page 0 of three pages must stop at page 2. They come without a frame between
    // them, so each turn has to count from the page already aimed at and not from where the list
    // is drawn.
    for (int i = 0; i < 4; ++i) list->rightPaging();
    // The two waits catch the glide midway and after its end. At 20 frames the list is already
    // past page 1 at -708, and after 50 in all it lies exactly on -2 * 708 = -1416.
    frames(20);
    EXPECT_EQ(list->getCrtPage(), 2);
    EXPECT_LT(list->getPositionX(), -708.0f) << "on its way to the last page";
    frames(30);
    EXPECT_FLOAT_EQ(list->getPositionX(), -1416.0f) << "a 0.66 s glide";

    ListView* free = addList(ListView::kHorizontal, 1, 1, kHelpView, kHelpView, 3);
    free->rightPaging();
    EXPECT_EQ(free->getCrtPage(), 0) << "only a paged grid has pages";
}

TEST_F(ListViewTest, ATapOnAnItemReportsItsIndexAndTurnsNoPage) {
    ListView* list = addHelpList(3);
    // On page 1 the list stands at -708, so item 1 appears at 205 + 708 - 708 = 205 and lies under
    // the tap at 480. This shows that the reported index counts through the whole list and not
    // from the visible page.
    turnTo(list, 1);
    // The finger wanders by 3 and 1 points, less than the five that make a drag, so this still
    // counts as a tap.
    drag({480.0f, 300.0f}, {483.0f, 301.0f}, 2);
    ASSERT_EQ(listener_.clicks.size(), 1u);
    EXPECT_EQ(listener_.clicks[0].index, 1);
    EXPECT_EQ(listener_.clicks[0].item, list->getChild(1));
    EXPECT_EQ(list->getSelectedChild(), list->getChild(1));
    EXPECT_TRUE(list->getChild(1)->isSelected());
    EXPECT_EQ(list->getCrtPage(), 1);
    EXPECT_EQ(listener_.pagings, 0);

    drag({480.0f, 300.0f}, {380.0f, 300.0f});
    EXPECT_EQ(listener_.clicks.size(), 1u) << "a drag is no tap";
}

TEST_F(ListViewTest, TouchesItCannotUseAreLeftToTheOthers) {
    std::vector<std::string> journal;
    auto* behind = make<TouchProbe>("behind", &journal, true);
    scene_->addChild(behind);
    ListView* list = addHelpList(3);
    ListView* empty = addList(ListView::kPagedGrid, 1, 1, kHelpView, kHelpClip, 0);
    // x 100 lies left of the view, which starts at 205, and left of the clip too, which starts at
    // 127.
    Touch outside(0, {100.0f, 300.0f});
    Touch inside(0, {480.0f, 300.0f});

    EXPECT_FALSE(list->touchBegan(&outside)) << "outside the view rect";
    EXPECT_FALSE(empty->touchBegan(&inside)) << "an empty list";
    list->setVisible(false);
    EXPECT_FALSE(list->touchBegan(&inside)) << "an invisible list";
    list->setVisible(true);
    EXPECT_TRUE(list->touchBegan(&inside));
    EXPECT_FALSE(list->touchBegan(&inside)) << "a second finger while one drags";
    list->touchCancelled(&inside);
    EXPECT_TRUE(list->touchBegan(&inside)) << "a cancelled touch ends the drag";
    // Lets go of the finger again, since a list that is still dragging would refuse the touch sent
    // through the director next.
    list->touchCancelled(&inside);

    // It never swallows: the layer beneath sees every touch on the list as well.
    Director::getInstance()->touchBegan(1, {480.0f, 300.0f});
    Director::getInstance()->touchEnded(1, {480.0f, 300.0f});
    // The earlier touches were handed straight to the lists and never passed the layer behind, so
    // the journal holds just this one pair.
    EXPECT_EQ(journal, (std::vector<std::string>{"behind:began", "behind:ended"}));
    EXPECT_EQ(list->getTouchPriority(), -2147473649);
}

// The list switched off under a dragging finger: no page turns, no click, and the list glides back
// to where it rests rather than staying where the finger left it.
TEST_F(ListViewTest, ADragTakenAwayTurnsNothingAndGlidesBackToRest) {
    const Rect strip{100.0f, 100.0f, 300.0f, 100.0f};
    struct Case {
        const char* name;
        int mode;
        Rect view, clip;
        int columns, items, page;
        float startPos, dx, rest;
    };
    const Case cases[] = {
        {"paged grid dragged halfway", ListView::kPagedGrid, kHelpView, kHelpClip, 1, 5, 1, -708.0f, -300.0f, -708.0f},
        {"paged grid held on the last page", ListView::kPagedGrid, kHelpView, kHelpClip, 1, 5, 4, -2832.0f, 200.0f,
         -2832.0f},
        {"free list pulled past its start", ListView::kHorizontal, strip, strip, 3, 10, 0, 0.0f, 80.0f, 0.0f},
        {"free list inside its range stays", ListView::kHorizontal, strip, strip, 3, 10, 0, -100.0f, -50.0f, -150.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListView* list = addList(c.mode, static_cast<float>(c.columns), 1, c.view, c.clip, c.items);
        turnTo(list, c.page);
        // For the paged cases this is where `turnTo` already left the list, -708 times the page.
        // The free lists need it to start inside their range.
        list->setPosition(c.startPos, 0.0f);
        Director* director = Director::getInstance();
        const Vec2 from{c.view.x + c.view.width / 2.0f, c.view.y + 20.0f};
        director->touchBegan(0, from);
        director->touchMoved(0, from + Vec2{c.dx, 0.0f});
        // The switch comes between the move and the lift, so the lift reaches a list that no
        // longer takes touches. Switching off must itself end the drag, because no later event
        // will.
        list->setTouchEnabled(false);
        director->touchEnded(0, from + Vec2{c.dx, 0.0f});
        frames(60);
        EXPECT_EQ(list->getCrtPage(), c.page);
        EXPECT_EQ(listener_.pagings, 0);
        EXPECT_TRUE(listener_.clicks.empty());
        // A paged grid returns to its page, so one dragged from -708 to -1008 goes back to -708. A
        // free list is only brought back into its range: pulled to 80 it returns to 0, but at -150
        // it is within 0 to -700 and stays.
        EXPECT_NEAR(list->getPositionX(), c.rest, 0.01f);
        list->setTouchEnabled(true);
        // Fails if the abandoned drag were still held, since a list accepts only one finger at a
        // time.
        Touch next(1, from);
        EXPECT_TRUE(list->touchBegan(&next)) << "the next finger drags it again";
        list->removeFromParent();
    }
}

// Horizontal list: 10 cells of 100 in a 300-wide view, so it scrolls from 0 to -700.
TEST_F(ListViewTest, HorizontalFlicksGlideFurtherTheFasterTheyAre) {
    const Rect view{100.0f, 100.0f, 300.0f, 100.0f};
    struct Case {
        const char* name;
        float startPos;
        float dx;
        int moveFrames;
        float rest;
    };
    // The finger's own distance comes first, then the extra glide, then the limit. 150 points in 6
    // frames add 3 * 150 = 450, so from 0 the list ends at -600, from -300 it would reach 300 and
    // stops at 0, and from -500 it would reach -1100 and stops at -700. In 24 frames only a fifth
    // of a 100-point cell is added: -100 - 50 - 20 = -170.
    const Case cases[] = {
        {"slow drag: no extra", -100.0f, -50.0f, 40, -150.0f},
        {"half-second drag: a fifth of a cell", -100.0f, -50.0f, 24, -170.0f},
        {"quick flick over a cell: three times as far", 0.0f, -150.0f, 6, -600.0f},
        {"quick flick to the right stops at the start", -300.0f, 150.0f, 6, 0.0f},
        {"quick flick past the end stops there", -500.0f, -150.0f, 6, -700.0f},
    };
    for (const Case& c : cases) {
        ListView* list = addList(ListView::kHorizontal, 3, 1, view, view, 10);
        ASSERT_FLOAT_EQ(list->getMaxPos(), -700.0f);
        list->setPosition(c.startPos, 0.0f);
        drag({250.0f, 150.0f}, {250.0f + c.dx, 150.0f}, c.moveFrames);
        EXPECT_NEAR(list->getPositionX(), c.rest, 0.01f) << c.name;
        list->removeFromParent();
    }
}

// Vertical list: 10 rows of 110 in a 330-high view, so it scrolls from 0 up to 770.
TEST_F(ListViewTest, VerticalFlicksGlideFurtherTheFasterTheyAre) {
    const Rect view{100.0f, 100.0f, 300.0f, 330.0f};
    struct Case {
        const char* name;
        float dy;
        int moveFrames;
        float rest;
    };
    // Upward drags give positive positions here. Over 30 frames the extra is a fifth of a
    // 110-point row, 100 + 22 = 122; over 15 frames the whole way is 2.5 * 120 = 300; the fastest
    // flick would pass 770 and is held there.
    const Case cases[] = {
        {"slow drag up: no extra", 100.0f, 40, 100.0f},
        {"half-second drag: 22 more", 100.0f, 30, 122.0f},
        {"quarter-second flick over a row: two and a half times", 120.0f, 15, 300.0f},
        {"quick flick: six times, held at the end", 150.0f, 6, 770.0f},
    };
    for (const Case& c : cases) {
        ListView* list = addList(ListView::kVertical, 3, 3, view, view, 30);
        ASSERT_FLOAT_EQ(list->getMaxPos(), 770.0f);
        // Item 3 is the first of the second row. Rows fill from the top while y grows upward, so
        // its lower edge is two rows below the view's top: 430 - 220 = 210.
        ASSERT_EQ(list->getChild(3)->getPosition(), Vec2(100.0f, 100.0f + 330.0f - 220.0f)) << "row by row";
        drag({200.0f, 150.0f}, {200.0f, 150.0f + c.dy}, c.moveFrames);
        EXPECT_NEAR(list->getPositionY(), c.rest, 0.01f) << c.name;
        list->removeFromParent();
    }
}

TEST_F(ListViewTest, ASidewaysPulledListSpringsBackWhenItHasNothingToScroll) {
    const Rect view{100.0f, 100.0f, 300.0f, 330.0f};
    // Two rows of 110 need 220 of the 330 points, so the range is empty and every pull has to
    // spring back to 0.
    ListView* list = addList(ListView::kVerticalSideways, 1, 3, view, view, 2);
    drag({200.0f, 200.0f}, {260.0f, 200.0f}, 6, 0);
    EXPECT_FLOAT_EQ(list->getPositionX(), 60.0f) << "the rows follow the finger sideways";
    frames(60);
    EXPECT_EQ(list->getPosition(), Vec2(0.0f, 0.0f));
}

TEST_F(ListViewTest, SelectingARowBelowTheViewScrollsItIntoSight) {
    const Rect view{100.0f, 100.0f, 300.0f, 330.0f};
    ListView* list = addList(ListView::kVertical, 1, 3, view, view, 10);
    list->selectChild(1);
    frames(60);
    EXPECT_TRUE(list->getChild(1)->isSelected());
    EXPECT_FLOAT_EQ(list->getPositionY(), 0.0f) << "row 1 is in sight already";
    // The list moves just far enough: six rows take 660 points, and 660 - 330 = 330 puts row 5 at
    // the bottom of the view.
    list->selectChild(5);
    frames(60);
    EXPECT_FALSE(list->getChild(1)->isSelected());
    EXPECT_EQ(list->getSelectedChild(), list->getChild(5));
    EXPECT_FLOAT_EQ(list->getPositionY(), 6.0f * 110.0f - 330.0f);
    // Valid rows are 0 to 9. An index past the end leaves the earlier selection as it was.
    list->selectChild(10);
    EXPECT_EQ(list->getSelectedChild(), list->getChild(5)) << "no such row";
}

TEST_F(ListViewTest, RemovingAnItemLaysTheRestOutAgainAndClearEmptiesTheList) {
    ListView* list = addHelpList(5);
    ListItem* third = list->getChild(2);
    list->removeItem(list->getChild(1), true);
    ASSERT_EQ(list->getChildCount(), 4);
    EXPECT_EQ(list->getChild(1), third);
    EXPECT_EQ(third->getPosition(), Vec2(205.0f + 708.0f, 70.0f)) << "closes up by one page";
    EXPECT_FLOAT_EQ(list->getMaxPos(), -3.0f * 708.0f);

    // Moves the list away from 0 first, to -1416, so that the position check after `clear` proves
    // a reset.
    turnTo(list, 2);
    list->clear();
    EXPECT_EQ(list->getChildCount(), 0);
    EXPECT_EQ(list->getSelectedChild(), nullptr);
    EXPECT_EQ(list->getPosition(), Vec2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(list->getMaxPos(), 0.0f);
}

TEST_F(ListViewTest, StairAniDropsAHorizontalListInFromAbove) {
    const Rect view{100.0f, 100.0f, 300.0f, 100.0f};
    ListView* list = addList(ListView::kHorizontal, 3, 1, view, view, 10);
    list->stairAni(0);
    // The start offset, -700 + 100 = -600, is set within the call itself, before any frame runs.
    // Only the way back to 0 is animated.
    EXPECT_FLOAT_EQ(list->getPositionY(), -700.0f + 100.0f);
    frames(60);
    EXPECT_EQ(list->getPosition(), Vec2(0.0f, 0.0f));
}

TEST_F(ListViewTest, ItemsAreDrawnOnlyInsideTheClipRect) {
    const Rect view{100.0f, 100.0f, 300.0f, 200.0f};
    const Rect clip{100.0f, 100.0f, 400.0f, 200.0f};
    ListView* list = addList(ListView::kPagedGrid, 1, 1, view, clip, 0);
    auto* item = make<ListItem>();
    Sprite* picture = Sprite::createWithTexture(solidTexture(800, 200, {255, 0, 0, 255}));
    // Anchored at its lower left corner, the picture covers x 100 to 900, past the view's edge at
    // 400 and the clip's at 500. The cut seen between 490 and 520 can therefore come only from the
    // clip rect.
    picture->setAnchorPoint({0.0f, 0.0f});
    item->addChild(picture);
    list->addChild(item);
    frame();
    draw();
    EXPECT_EQ(pixelAt(150.0f, 200.0f), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(490.0f, 200.0f), (Color4B{255, 0, 0, 255})) << "the clip rect may be wider than the view";
    EXPECT_EQ(pixelAt(520.0f, 200.0f), (Color4B{0, 0, 0, 255})) << "right of the clip rect";
    EXPECT_EQ(pixelAt(150.0f, 310.0f), (Color4B{0, 0, 0, 255})) << "above it";

    // The picture now covers x -100 to 700, so it lies under both points sampled next. x 90 stays
    // black only because the clip rect, which starts at 100, did not move with the list.
    list->setPosition(-200.0f, 0.0f);
    draw();
    EXPECT_EQ(pixelAt(90.0f, 200.0f), (Color4B{0, 0, 0, 255})) << "the rect stays put while items slide under it";
    EXPECT_EQ(pixelAt(490.0f, 200.0f), (Color4B{255, 0, 0, 255}));
}

}  // namespace
