/*
 * Shows one purchase kind at a time and carries out its purchases. setInfo picks the kind and
 * fills in the fixed texts and rows, while refresh redraws what depends on the player's medals and
 * stock, so it must run after either changes. A touched row goes through buy: items are paid from
 * the medals in Data and saved at once, and medal packs are handed to the store. The static
 * helpers map a kind to its pack table, texts, Data field and cap, and return an empty value for
 * an unknown kind.
 */
#include "Shop/ItemBuy.h"

#include <string>

#include "Common/CommonUtil.h"
#include "Common/TextTable.h"
#include "Data/DB.h"
#include "Data/Data.h"
#include "Data/TableRanges.h"
#include "Front/PopupLayer.h"
#include "Shop/MedalLayer.h"
#include "Shop/ShopLayer.h"
#include "Shop/ShopScene.h"
#include "engine/Action.h"
#include "engine/Log.h"

using namespace engine;

namespace {

struct KindInfo {
    const char* picture;
    const char* texts;  // the text table's keys are "shop.<texts>Name", "...Description" and so on
};

// Indexed by purchase kind, so the order must match the k...Kind constants in the header.
constexpr KindInfo kKinds[ItemBuy::kKindCount] = {
    {"img/ball_amount_image.png", "ball"},
    {"img/defence_image.png", "shield"},
    {"img/pc_image_01.png", "man"},
    {"img/full_pow_image.png", "fullGauge"},
    {"img/medal.png", "medal"},
};

// Indexes the table unchecked, so callers test isKind first. Kind 3 with "Count" gives
// "shop.fullGaugeCount".
std::string textKey(int kind, const char* part) { return std::string("shop.") + kKinds[kind].texts + part; }

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kPicturePosition{270.0f, 400.0f};
constexpr float kRowX = 650.0f;
constexpr float kRowY0 = 500.0f;
constexpr float kRowStep = 120.0f;
constexpr float kPriceX = 610.0f;
constexpr float kMedalPriceX = 630.0f;
constexpr Color3B kBrown{89, 52, 30};
constexpr Color3B kGrey{102, 98, 92};
constexpr Color3B kDescColour{240, 240, 240};
constexpr int kCloseMargin = 20;
constexpr float kFlashSeconds = 0.2f;
constexpr float kMedalRight = 440.0f;
constexpr float kDigitWidth = 28.0f;  // a 40-point cell at scale 0.7

bool isKind(int kind) { return kind >= 0 && kind < ItemBuy::kKindCount; }
bool isItem(int kind) { return kind >= 0 && kind < ItemBuy::kMedalKind; }
// Rows run downwards 120 apart: row 0 is centred at 500 and row 3 at 140. The offset shifts a part
// within its row, so the price of row 1 sits at 380 - 15 = 365.
float rowY(int row, float offset) { return kRowY0 - kRowStep * static_cast<float>(row) + offset; }

// Serves the four item tables, whose records share NUM and NEED_MEDAL. A row the table lacks gives
// no pack instead of a read outside it.
template <class Record>
std::optional<ItemBuy::Pack> medalPriced(const DB::Table<Record>& packs, int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= packs.size()) return std::nullopt;
    const Record& pack = *packs[static_cast<std::size_t>(row)];
    return ItemBuy::Pack{pack.NUM, pack.NEED_MEDAL};
}

// The dialog of the shop scene, for the credit's refresh.
PurchaseRefresh shopDialog() {
    // Asking hasInstance first keeps a late credit from creating a shop scene just to refresh it;
    // without one the result is empty.
    if (!ShopScene::hasInstance()) return {};
    ItemBuy* dialog = ShopScene::getInstance()->dialog;
    return {dialog, [dialog] { dialog->refresh(); }};
}

}  // namespace

ItemBuy::ItemBuy() {
    content = Node::create();
    addChild(content, 0);
    board = ShopLayer::addSprite(content, "img/payment_board.png", kCentre, {480.0f, 320.0f}, 0);
    closeButton = ShopLayer::addSprite(content, "img/x_button.png", kCentre, {820.0f, 552.0f}, 2);
    buildRows();
    titleLabel = ShopLayer::addLabel(content, 37.0f, {0.0f, 1.0f}, {160.0f, 512.0f}, 3, kBrown);
    ownedLabel = ShopLayer::addLabel(content, 32.0f, {1.0f, 0.0f}, {453.0f, 310.0f}, 3, kGrey);
    descLabel = ShopLayer::addBoxLabel(content, 20.0f, 330.0f, {0.0f, 1.0f}, {140.0f, 245.0f}, 3, kDescColour);
    medalLabel = LabelAtlas::create("", "img/medal_num.png", 40, 58, '0');
    medalLabel->setAnchorPoint({1.0f, 0.5f});
    medalLabel->setPosition(460.0f, 135.0f);
    medalLabel->setScale(0.7f);
    content->addChild(medalLabel, 3);
    medalIcon = ShopLayer::addSprite(content, "img/medal.png", {1.0f, 0.5f}, {kMedalRight, 135.0f}, 3);
    medalIcon->setScale(0.6f);
    flash = ShopLayer::addSprite(content, "img/button_vitalization_03.png", {0.0f, 0.0f}, {94.0f, 275.0f}, 4);
    flash->setOpacity(0);

    // -1 is no kind, so a refresh before the first setInfo updates only the medal count.
    previousKind = -1;
    kind = -1;
    returnToPrevious = false;
    setTouchPriority(0);
    // Touches claimed by the dialog go no further, which keeps them from layers that would get
    // them later.
    setSwallowsTouches(true);
}

void ItemBuy::buildRows() {
    for (int i = 0; i < kRowCount; ++i) {
        rowButtons[i] = ShopLayer::addSprite(content, "img/payment_button_01.png", kCentre, {kRowX, rowY(i, 0.0f)}, 2);
        // The untouched colour is kept because refresh dims from it each time; dimming the current
        // colour would darken the row further at every refresh.
        rowColours[i] = rowButtons[i]->getColor();
        packLabels[i] = ShopLayer::addLabel(content, 19.0f, {0.5f, 1.0f}, {kRowX, rowY(i, 35.0f)}, 2, kGrey);
        priceIcons[i] = ShopLayer::addSprite(content, "img/medal.png", kCentre, {585.0f, rowY(i, -15.0f)}, 2);
        priceIcons[i]->setScale(0.35f);
        priceLabels[i] = ShopLayer::addLabel(content, 27.0f, {0.0f, 0.5f}, {kPriceX, rowY(i, -15.0f)}, 2, kBrown);
    }
}

// ---- What the kinds are ----

std::optional<ItemBuy::Pack> ItemBuy::packOf(int kind_, int row) {
    const DB* db = DB::getInstance();
    switch (kind_) {
        case kBallKind: return medalPriced(db->buyBall, row);
        case kAntiHurdleKind: return medalPriced(db->buyAntiHurdle, row);
        case kManKind: return medalPriced(db->buyMan, row);
        case kFullPowerKind: return medalPriced(db->buyFullPower, row);
        // Medal packs are priced by NEED_CASH, a field the item records are not read for, so they
        // cannot go through medalPriced.
        case kMedalKind:
            if (row < 0 || static_cast<std::size_t>(row) >= db->buyMedal.size()) return std::nullopt;
            return Pack{db->buyMedal[static_cast<std::size_t>(row)]->NUM,
                        db->buyMedal[static_cast<std::size_t>(row)]->NEED_CASH};
        default: return std::nullopt;
    }
}

std::string ItemBuy::kindName(int kind_) { return isKind(kind_) ? TextTable::get(textKey(kind_, "Name")) : ""; }
std::string ItemBuy::kindDescription(int kind_) {
    return isKind(kind_) ? TextTable::get(textKey(kind_, "Description")) : "";
}
// An unknown kind still gets its bare number, unlike the name and description, which come back
// empty.
std::string ItemBuy::countText(int kind_, int count) {
    return isKind(kind_) ? TextTable::formatted(textKey(kind_, "Count"), count) : std::to_string(count);
}

// Returns the live field in Data, so writing through the pointer changes the player's stock
// directly. It is null for an unknown kind, which ownedCount turns into 0.
int* ItemBuy::ownedField(int kind_) {
    Data* data = Data::getInstance();
    switch (kind_) {
        case kBallKind: return &data->ballCount;
        case kAntiHurdleKind: return &data->antiHurdleCount;
        case kManKind: return &data->manCount;
        case kFullPowerKind: return &data->fullPowerCount;
        case kMedalKind: return &data->medals;
        default: return nullptr;
    }
}

int ItemBuy::ownedCap(int kind_) {
    switch (kind_) {
        case kBallKind: return limits::kMaxBalls;
        case kAntiHurdleKind: return limits::kMaxItems;
        case kManKind: return limits::kMaxMen;
        case kFullPowerKind: return limits::kMaxItems;
        case kMedalKind: return limits::kMaxMedals;
        default: return 0;
    }
}

int ItemBuy::ownedCount(int kind_) {
    const int* field = ownedField(kind_);
    return field ? *field : 0;
}

std::string ItemBuy::ownedText(int kind_) {
    if (!isKind(kind_)) return {};
    return TextTable::formatted(textKey(kind_, "Owned"), ownedCount(kind_));
}

// ---- Showing a kind ----

void ItemBuy::setInfo(int newKind) {
    returnToPrevious = false;
    previousKind = kind;
    kind = newKind;
    if (picture) {
        // The picture is made anew for each kind, so the pointer is cleared as soon as the sprite
        // leaves the content node and cannot be removed twice.
        picture->removeFromParent(false);
        picture = nullptr;
    }
    if (isKind(kind)) showKind();
    refresh();
}

void ItemBuy::showKind() {
    const KindInfo& info = kKinds[kind];
    picture = ShopLayer::addSprite(content, info.picture, kCentre, kPicturePosition, 1);
    titleLabel->setString(kindName(kind));
    descLabel->setString(kindDescription(kind));
    const bool medals = kind == kMedalKind;
    for (int i = 0; i < kRowCount; ++i) {
        const std::optional<Pack> pack = packOf(kind, i);
        // This must come before the price icon is set below: it shows all four parts of the row,
        // and medal packs then hide the icon again, since they are not paid in medals. Their price
        // moves from x 610 to 630.
        setRowShown(i, pack.has_value());
        if (!pack) {
            log("shop: the pack table of kind %d has no row %d; the row is left out", kind, i);
            continue;
        }
        packLabels[i]->setString(TextTable::formatted(textKey(kind, "Pack"), pack->num));
        priceLabels[i]->setString(TextTable::formatted(textKey(kind, "Price"), pack->price));
        priceIcons[i]->setVisible(!medals);
        priceLabels[i]->setPosition(medals ? kMedalPriceX : kPriceX, rowY(i, -15.0f));
    }
}

void ItemBuy::setRowShown(int row, bool shown) {
    rowButtons[row]->setVisible(shown);
    packLabels[row]->setVisible(shown);
    priceIcons[row]->setVisible(shown);
    priceLabels[row]->setVisible(shown);
}

void ItemBuy::refresh() {
    const Data* data = Data::getInstance();
    const std::string medals = ShopLayer::format("%d", data->medals);
    medalLabel->setString(medals);
    // The count is right-aligned and grows to the left, so the icon moves 28 points per digit. For
    // 1250 its right edge lies at 440 - 4 * 28 = 328, and the digits begin at 460 - 112 = 348, so
    // the gap stays 20 for any length.
    medalIcon->setPosition(kMedalRight - kDigitWidth * static_cast<float>(medals.size()), 135.0f);
    if (!isKind(kind)) return;

    ownedLabel->setString(ownedText(kind));
    for (int i = 0; i < kRowCount; ++i) {
        const std::optional<Pack> pack = packOf(kind, i);
        // A row is dimmed for too few medals or for too little room, but only the second makes
        // touchBegan ignore it; a row that is merely too dear still leads to the medal offer.
        const bool payable = kind == kMedalKind || (pack && data->medals >= pack->price);
        const bool forSale = payable && fitsUnderCap(i);
        rowButtons[i]->setColor(forSale ? rowColours[i] : ShopLayer::dimmed(rowColours[i]));
    }
}

// Medal packs are credited by the store, whatever the count; item packs must fit whole.
bool ItemBuy::fitsUnderCap(int row) const {
    if (!isItem(kind)) return true;
    const std::optional<Pack> pack = packOf(kind, row);
    // Reaching the cap exactly is allowed: with a cap of 100 and 95 owned, a pack of 5 fits and
    // one of 10 does not. The sum is made in long long so that large counts cannot overflow int.
    return pack && static_cast<long long>(ownedCount(kind)) + pack->num <= ownedCap(kind);
}

// ---- Input ----

bool ItemBuy::touchBegan(Touch* touch) {
    // Hidden (the scene shows only its out-of-balls popup), the dialog is not there to touch.
    if (!isVisible()) return false;
    const Vec2 point = touch->getLocation();
    for (int i = 0; i < kRowCount; ++i) {
        if (CommonUtil::isTouchInside(rowButtons[i], point)) {
            // Not for sale: more would be lost, and medals would not help.
            if (!fitsUnderCap(i)) return true;
            Data::getInstance()->playEffect("snd/btn_ok.ogg");
            buy(i);
            return true;
        }
    }
    // The close button gets a margin of 20 to be easier to hit, and a touch outside the board
    // closes too. A touch on the board that meets no button does nothing but is still claimed.
    if (CommonUtil::isTouchInside(closeButton, point, true, true, kCloseMargin) ||
        !CommonUtil::isTouchInside(board, point)) {
        Data::getInstance()->playEffect("snd/btn_ok.ogg");
        close();
    }
    return true;
}

void ItemBuy::keyBackClicked() {
    if (isVisible()) close();
}

void ItemBuy::close() {
    if (returnToPrevious) {
        // setInfo clears returnToPrevious, so the next close leaves the shop. It takes the kind by
        // value, so overwriting previousKind inside does not disturb the argument.
        setInfo(previousKind);
        return;
    }
    ShopScene::getInstance()->runResume();
}

// ---- Buying ----

void ItemBuy::buy(int row) {
    if (isItem(kind)) {
        buyWithMedals(row);
    } else if (kind == kMedalKind) {
        Data::getInstance()->playEffect("snd/btn_ok.ogg");
        purchase(row);
    }
}

// Checks pack and room again because buy is public and can be reached without touchBegan. Room is
// tested before medals, so a player at the cap is not sent to buy medals for something that would
// not fit.
void ItemBuy::buyWithMedals(int row) {
    const std::optional<Pack> pack = packOf(kind, row);
    if (!pack || !fitsUnderCap(row)) return;
    Data* data = Data::getInstance();
    if (data->medals < pack->price) {
        offerMedals();
        return;
    }
    data->playEffect("snd/regenball_hit.ogg");
    data->medals -= pack->price;
    // Cannot be null here: a pack was found, so the kind is one that ownedField knows.
    int* owned = ownedField(kind);
    *owned += pack->num;
    // A second purchase during the 0.4 second flash restarts it instead of running two fades
    // against each other.
    flash->stopAllActions();
    flash->runAction(Sequence::create({FadeIn::create(kFlashSeconds), FadeOut::create(kFlashSeconds)}));
    refresh();
    data->saveData();
}

void ItemBuy::offerMedals() {
    // The popup host is looked up before the keypad is switched off. The other way round, a
    // missing host would leave the back key dead with no popup to restore it.
    PopupLayer* popups = ShopScene::hasInstance() ? ShopScene::getInstance()->popupLayer : nullptr;
    if (!popups) {
        log("shop: no popup host in the shop scene to offer medals");
        return;
    }
    // The popup gives the back key back when it closes.
    setKeypadEnabled(false);
    popups->startMedal();
}

// The origin and the refresh finder are set before the store is started, so they are in place
// whenever the credit arrives. A finder function is registered instead of this dialog's pointer,
// so the dialog is looked up only when it is needed.
void ItemBuy::purchase(int row) {
    Data* data = Data::getInstance();
    data->purchaseOrigin = PurchaseOrigin::PurchaseDialog;
    data->setPurchaseRefreshFinder(PurchaseOrigin::PurchaseDialog, shopDialog);
    MedalLayer::startStorePurchase(row);
}
