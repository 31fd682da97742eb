// The purchase dialog: rows dimmed by what the player can pay and what the game can hold, a pack
// bought with exactly its price, the medal page and the way back to the item page, the medal
// count's icon, and store purchases through the host credited a tenth of a second later on this
// dialog.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Data/DB.h"
#include "Data/Data.h"
#include "Front/MedalPopup.h"
#include "Front/PopupLayer.h"
#include "Shop/ItemBuy.h"
#include "Shop/ShopLayer.h"
#include "Shop/ShopScene.h"
#include "Shop/ShopTestEnv.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

using engine::Color3B;
using engine::Vec2;

namespace {

// A row counts as dimmed only on an exact match with this tint; any other shade would read as a
// row for sale.
constexpr Color3B kDimmed{130, 130, 130};
constexpr Vec2 kBesideBoard{40.0f, 320.0f};
// Left of the rows, which are touched at x = 650, so this point of the board hits neither a row
// nor the close button.
constexpr Vec2 kOnBoard{300.0f, 200.0f};

// One dialog serves the item kinds 0 to 3 and the medals; a test picks the kind, touches rows, and
// compares the labels with both the running data and the saved values. The sound and purchase logs
// are emptied by reading them, so each check covers only what came after the previous read.
class PurchaseDialogTest : public ShopTestEnv {
protected:
    // Rows run downwards 120 points apart: row 0 at y = 500, row 3 at y = 140.
    static Vec2 rowPoint(int row) { return {650.0f, 500.0f - 120.0f * static_cast<float>(row)}; }
    // Wallets are filled from the pack table's own prices, so a balance of exactly the price, or
    // of one medal less, stays that when a price changes.
    static int price(int kind, int row) { return ItemBuy::packOf(kind, row)->price; }

    // Gives one flag per row from top to bottom, so {false, false, false, true} means that only
    // the last row is dimmed.
    std::vector<bool> dimmedRows() const {
        std::vector<bool> rows;
        for (const engine::Sprite* row : dialog()->rowButtons) rows.push_back(row->getColor() == kDimmed);
        return rows;
    }
};

TEST_F(PurchaseDialogTest, EachKindShowsItsPacksAndTexts) {
    // The arguments are the medals, then the owned counts of kinds 0 to 3. They all differ, so a
    // dialog that read the wrong count would show a wrong number.
    setWallet(0, 7, 8, 9, 6);
    struct Case {
        int kind;
        const char* title;
        const char* owned;
        const char* firstPack;
        const char* firstPrice;
    };
    const Case cases[] = {
        {0, "티슈볼", "7개 보유", "티슈볼 %d개 구매", "%d개 소모"},
        {1, "장애물 면역", "8개 보유", "장애물면역 %d개 구매", "%d개 소모"},
        {2, "일반 캐릭터", "9명 보유", "캐릭터 %d명 구매", "%d개 소모"},
        {3, "풀 게이지", "6개 보유", "풀게이지 %d개 구매", "%d개 소모"},
        {4, "훈장", "0개 보유", "훈장 %d개 구매", "%d원"},
    };
    openMap();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The same dialog is switched from kind to kind without being closed, so anything left
        // over from the kind before would show in the checks below.
        shop()->startInAni(c.kind);
        const ItemBuy::Pack pack = *ItemBuy::packOf(c.kind, 0);
        EXPECT_EQ(dialog()->titleLabel->getString(), c.title);
        EXPECT_EQ(dialog()->ownedLabel->getString(), c.owned);
        EXPECT_EQ(dialog()->packLabels[0]->getString(), ShopLayer::format(c.firstPack, pack.num));
        EXPECT_EQ(dialog()->priceLabels[0]->getString(), ShopLayer::format(c.firstPrice, pack.price));
        EXPECT_EQ(dialog()->descLabel->getString(), ItemBuy::kindDescription(c.kind));
        ASSERT_NE(dialog()->picture, nullptr);
        EXPECT_EQ(dialog()->picture->getParent(), dialog()->content);
        const bool medals = c.kind == ItemBuy::kMedalKind;
        // Medal packs are priced in won, so their rows hide the medal icon and the price label
        // sits at 630 instead of 610.
        for (int row = 0; row < ItemBuy::kRowCount; ++row) {
            EXPECT_EQ(dialog()->priceIcons[row]->isVisible(), !medals);
            EXPECT_FLOAT_EQ(dialog()->priceLabels[row]->getPositionX(), medals ? 630.0f : 610.0f);
        }
        // The expected texts above are built from the pack table; these literal ones also pin its
        // first ball pack, 30 balls for 30 medals.
        if (c.kind == 0) {
            EXPECT_EQ(dialog()->packLabels[0]->getString(), "티슈볼 30개 구매");
            EXPECT_EQ(dialog()->priceLabels[0]->getString(), "30개 소모");
        }
    }
    // The last case left the dialog on the medals, so row 3 is now the pack of 1100.
    EXPECT_EQ(dialog()->packLabels[3]->getString(), "훈장 1100개 구매");
    EXPECT_EQ(dialog()->priceLabels[3]->getString(), "10000원");
    // Medal packs are bought through the store, so no row is ever dimmed there.
    EXPECT_EQ(dimmedRows(), std::vector<bool>(4, false));
    EXPECT_EQ(dialog()->content->getChildrenCount(), 25u) << "each kind replaced the picture before it";
}

TEST_F(PurchaseDialogTest, ExactlyThePriceBuysThePackAndLeavesNoMedals) {
    // The balance equals the price of row 2, the boundary where a row is still for sale; row 3
    // costs more and is dimmed. Buying takes the balance to 0, after which no row can be paid for.
    setWallet(price(0, 2), 5);
    ItemBuy* buy = openDialogFromMap(0);
    EXPECT_EQ(dimmedRows(), (std::vector<bool>{false, false, false, true}));
    tap(rowPoint(2));
    // The first sound answers the touch, the second comes with the completed purchase; a row that
    // is too dear gives only the first.
    EXPECT_EQ(playedEffects(), (std::vector<std::string>{"snd/btn_ok.ogg", "snd/regenball_hit.ogg"}));
    const Data* data = Data::getInstance();
    EXPECT_EQ(data->medals, 0);
    EXPECT_EQ(data->ballCount, 5 + ItemBuy::packOf(0, 2)->num);
    // Key 45 holds the saved medals and key 33 the saved balls: the purchase must reach the store,
    // not just the running data.
    EXPECT_EQ(savedInt(45), 0);
    EXPECT_EQ(savedInt(33), data->ballCount);
    EXPECT_EQ(buy->ownedLabel->getString(), std::to_string(data->ballCount) + "개 보유");
    EXPECT_EQ(buy->medalLabel->getString(), "0");
    EXPECT_EQ(dimmedRows(), std::vector<bool>(4, true));
    // The flash is well visible nine frames after the purchase and gone by the twenty-ninth.
    frames(9);
    EXPECT_GT(buy->flash->getOpacity(), 100);
    frames(20);
    EXPECT_EQ(buy->flash->getOpacity(), 0);
}

TEST_F(PurchaseDialogTest, OneMedalShortDimsTheRowAndOffersMedalsWithoutCharging) {
    // One medal below the price of row 1 leaves only row 0 for sale. The last argument is the
    // owned count of kind 2, which must still be 3 after the touch.
    setWallet(price(2, 1) - 1, 0, 0, 3);
    ItemBuy* buy = openDialogFromMap(2);
    EXPECT_EQ(dimmedRows(), (std::vector<bool>{false, true, true, true}));
    tap(rowPoint(1));
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"snd/btn_ok.ogg"});
    EXPECT_TRUE(shop()->popupLayer->medalPopup->isVisible());
    EXPECT_FALSE(buy->isKeypadEnabled()) << "the popup has the back key until it closes";
    EXPECT_EQ(Data::getInstance()->medals, price(2, 1) - 1);
    EXPECT_EQ(Data::getInstance()->manCount, 3);

    // Declined, the dialog stays on the item and has its back key again.
    shop()->popupLayer->medalPopup->no();
    EXPECT_TRUE(buy->isKeypadEnabled());
    EXPECT_EQ(buy->kind, 2);
    back();
    EXPECT_EQ(topScene(), "StageScene");
}

// A pack that would take an owned count past what the game holds is not for sale: dimmed like one
// the player cannot pay for, and a touch on it neither charges nor offers medals.
TEST_F(PurchaseDialogTest, APackThatWouldPassTheOwnedCapIsNotForSale) {
    struct Case {
        int kind;
        int owned;
        std::vector<bool> dimmed;
        int fullRow;    // touched: nothing happens
        int buyRow;     // then bought, -1 for none
        std::vector<bool> dimmedAfter;
        const char* ownedText;  // after both touches
    };
    // A row is dimmed when the owned count plus its pack passes the cap. With 9900 balls, row 1
    // adds 70 and makes 9970; then even row 0 is dimmed, since 9970 + 30 = 10000. For kind 3, row
    // 2 takes 990 to 995 and is dimmed afterwards, since 995 + 5 = 1000.
    const Case cases[] = {
        {0, 9990, {true, true, true, true}, 0, -1, {}, "9990개 보유"},
        {0, 9999, {true, true, true, true}, 3, -1, {}, "9999개 보유"},
        {0, 9900, {false, false, true, true}, 3, 1, {true, true, true, true}, "9970개 보유"},
        {1, 995, {false, false, true, true}, 2, 0, {false, false, true, true}, "996개 보유"},
        {2, 999, {true, true, true, true}, 0, -1, {}, "999명 보유"},
        {3, 990, {false, false, false, true}, 3, 2, {false, false, true, true}, "995개 보유"},
    };
    constexpr int kMedals = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " owning " << c.owned);
        setWallet(kMedals);
        *ItemBuy::ownedField(c.kind) = c.owned;
        // The owned count above was written straight into the running data; saving it keeps the
        // store in step before the map opens.
        ASSERT_TRUE(Data::getInstance()->saveData());
        openMap();
        ItemBuy* buy = openDialogFromMap(c.kind);
        EXPECT_EQ(dimmedRows(), c.dimmed);

        tap(rowPoint(c.fullRow));
        // A bought pack's flash is bright after nine frames, so an opacity of 0 at this moment
        // shows that none was started.
        frames(9);
        EXPECT_TRUE(playedEffects().empty());
        EXPECT_EQ(buy->flash->getOpacity(), 0);
        // A row that is merely too dear would open this popup and take the dialog's back key; a
        // row over the cap does neither.
        EXPECT_FALSE(shop()->popupLayer->medalPopup->isVisible());
        EXPECT_TRUE(buy->isKeypadEnabled());
        EXPECT_EQ(Data::getInstance()->medals, kMedals);
        EXPECT_EQ(ItemBuy::ownedCount(c.kind), c.owned);
        EXPECT_EQ(savedInt(45), kMedals);

        // Buying on the same dialog shows that the refused touch left it usable, and that the rows
        // are judged again with the new count.
        if (c.buyRow >= 0) {
            tap(rowPoint(c.buyRow));
            EXPECT_EQ(Data::getInstance()->medals, kMedals - price(c.kind, c.buyRow));
            EXPECT_EQ(ItemBuy::ownedCount(c.kind), c.owned + ItemBuy::packOf(c.kind, c.buyRow)->num);
            EXPECT_EQ(dimmedRows(), c.dimmedAfter);
        }
        EXPECT_EQ(buy->ownedLabel->getString(), c.ownedText);
        back();
        frames(30);
        playedEffects();
    }
}

// Each way of closing is used twice in a row: the first time it goes from the medal page back to
// the item page, the second time it leaves the dialog for the map.
TEST_F(PurchaseDialogTest, TheMedalPageClosesBackToTheItemPageAndThenLeaves) {
    struct Way {
        const char* name;
        Vec2 touch;  // (-1, -1): the back key
    };
    const Way ways[] = {
        {"close button", {820.0f, 552.0f}},
        {"close button's widened edge", {820.0f + 35.0f, 552.0f}},
        {"beside the board", kBesideBoard},
        {"back key", {-1.0f, -1.0f}},
    };
    const auto close = [](const Way& way) {
        // A negative x stands for the back key, as no touch has such a point.
        if (way.touch.x < 0.0f) {
            back();
        } else {
            tap(way.touch);
        }
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Ten medals do not pay for row 3 of kind 1, so touching it opens the popup that leads to
        // the medal page.
        setWallet(10, 0, 2);
        openMap();
        ItemBuy* buy = openDialogFromMap(1);
        tap(rowPoint(3));
        ASSERT_TRUE(shop()->popupLayer->medalPopup->isVisible());
        // Accepting turns the same dialog into the medal page and notes the way back: previousKind
        // holds 1 and returnToPrevious is set. The first close uses both and clears the flag,
        // which is why the second one leaves.
        shop()->popupLayer->medalPopup->yes();
        EXPECT_EQ(buy->kind, ItemBuy::kMedalKind);
        EXPECT_TRUE(buy->isKeypadEnabled());
        EXPECT_EQ(buy->previousKind, 1);
        EXPECT_TRUE(buy->returnToPrevious);
        EXPECT_EQ(buy->ownedLabel->getString(), "10개 보유");
        EXPECT_EQ(dimmedRows(), std::vector<bool>(4, false));

        tap(kOnBoard);
        EXPECT_EQ(buy->kind, ItemBuy::kMedalKind) << "a touch on the board does nothing";
        close(way);
        EXPECT_EQ(buy->kind, 1);
        EXPECT_FALSE(buy->returnToPrevious);
        EXPECT_EQ(buy->titleLabel->getString(), "장애물 면역");
        EXPECT_EQ(topScene(), "ShopScene");
        close(way);
        EXPECT_EQ(topScene(), "StageScene");
        EXPECT_FALSE(buy->isVisible());
        frames(1);
        playedEffects();
    }
}

TEST_F(PurchaseDialogTest, TheMedalIconMovesLeftOneCellPerDigit) {
    openMap();
    shop()->startInAni(ItemBuy::kMedalKind);
    struct Case {
        int medals;
        float iconX;
    };
    // The icon stands at 440 - 28 * digits: 0 still counts as one digit and gives 412, while the
    // step from 99 to 100 moves it from 384 to 356.
    const Case cases[] = {{0, 412.0f}, {99, 384.0f}, {100, 356.0f}, {12345, 300.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.medals);
        Data::getInstance()->medals = c.medals;
        // Writing the medals field changes nothing on the screen by itself; refresh() sets the
        // label and the icon from it.
        dialog()->refresh();
        EXPECT_EQ(dialog()->medalLabel->getString(), std::to_string(c.medals));
        EXPECT_FLOAT_EQ(dialog()->medalIcon->getPositionX(), c.iconX);
        // Its right edge keeps 20 points from the number's left edge.
        const float numberLeft = 460.0f - 28.0f * static_cast<float>(std::to_string(c.medals).size());
        EXPECT_FLOAT_EQ(numberLeft - dialog()->medalIcon->getPositionX(), 20.0f);
    }
}

TEST_F(PurchaseDialogTest, AMedalPackGoesThroughTheStoreWithTheMarketsFlag) {
    struct Case {
        int market;
        int row;
        long long product;
        int flag;
    };
    // The product numbers do not follow the row order, so each row is pinned to its own product.
    // Only market 3 sends flag 1.
    const Case cases[] = {{0, 1, 2267, 0}, {3, 0, 2266, 1}, {5, 3, 2279, 0}, {2, 2, 2263, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.market);
        setMarketCode(c.market);
        // An empty wallet does not matter here, since medal packs are not paid for in medals.
        setWallet(0);
        openMap();
        ItemBuy* buy = openDialogFromMap(ItemBuy::kMedalKind);
        // Drops any request logged before the touch, so the list below holds this purchase alone.
        purchases();
        tap(rowPoint(c.row));
        EXPECT_EQ(playedEffects(), (std::vector<std::string>{"snd/btn_ok.ogg", "snd/btn_ok.ogg"}));
        EXPECT_EQ(purchases(), (std::vector<std::vector<int64_t>>{{c.product, c.flag}}));
        // The origin tells which screen a later delivery refreshes; the shop panel's medal tab
        // sets a different one.
        EXPECT_EQ(Data::getInstance()->purchaseOrigin, PurchaseOrigin::PurchaseDialog);
        EXPECT_EQ(Data::getInstance()->toDebugJson()["purchaseOrigin"].asInt(), 7) << "the dump's code stays";
        EXPECT_EQ(Data::getInstance()->medals, 0) << "nothing is credited before the host reports it";
        EXPECT_TRUE(buy->isVisible());
        EXPECT_EQ(topScene(), "ShopScene");
    }
}

TEST_F(PurchaseDialogTest, ADeliveredPackIsCreditedAtOnceAndShownATenthOfASecondLater) {
    setWallet(5);
    ItemBuy* buy = openDialogFromMap(ItemBuy::kMedalKind);
    tap(rowPoint(1));
    const long long product = purchases().at(0).at(0);

    // Row 1 holds 300 medals, so 5 + 300 = 305 is credited and saved within this call, before any
    // frame runs.
    Data::getInstance()->purchaseResult(product, 1);
    EXPECT_EQ(Data::getInstance()->medals, 305);
    EXPECT_EQ(savedInt(45), 305);
    // The dialog's refresh comes after the fifth frame and by the eighth; until then both labels
    // keep the old count.
    frames(5);
    EXPECT_EQ(buy->medalLabel->getString(), "5");
    EXPECT_EQ(buy->ownedLabel->getString(), "5개 보유");
    frames(3);
    EXPECT_EQ(buy->medalLabel->getString(), "305");
    EXPECT_EQ(buy->ownedLabel->getString(), "305개 보유");
    // Three digits put the icon at 440 - 84 = 356, so the refresh moved it along with the number.
    EXPECT_FLOAT_EQ(buy->medalIcon->getPositionX(), 440.0f - 3 * 28.0f);
    EXPECT_EQ(panel()->medalLabel->getString(), "5") << "the map's panel is not this purchase's screen";
}

}  // namespace
