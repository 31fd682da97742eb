// Store items: product ids, crediting a delivery, and refreshing the screen that bought it.
#include "Data/Data.h"

#include <array>
#include <utility>

#include "Data/DB.h"
#include "Data/TableRanges.h"
#include "engine/Action.h"
#include "engine/Log.h"

namespace {

// Medals credited per store item number; item 5 credits its count itself.
constexpr std::array<int, 5> kMedalsPerItem{100, 300, 525, 1100, 1800};
// One past the last index of kMedalsPerItem, so this item has to be told apart before the table is
// read.
constexpr int kCountItem = Data::kMedalsByCountItem;

}  // namespace

// Takes the first row with this number; 0 means that the item table has no such row.
long long Data::getItemUID(int itemNo) const {
    for (const auto& item : DB::getInstance()->items) {
        if (item->itemNo == itemNo) {
            return item->productId;
        }
    }
    return 0;
}

// An empty result keeps an unlisted product apart from item 0, which is a real item.
std::optional<int> Data::findItemNo(long long productId) const {
    for (const auto& item : DB::getInstance()->items) {
        if (item->productId == productId) {
            return item->itemNo;
        }
    }
    return std::nullopt;
}

// Folds an unlisted product into 0, so a caller that must notice the difference uses findItemNo
// instead.
int Data::getItemNo(long long productId) const {
    return findItemNo(productId).value_or(0);
}

// The host has taken the player's money for whatever it reports, so a product this market does
// not list still credits: as item 0, the cheapest pack.
int Data::deliveredItemNo(long long productId) const {
    const std::optional<int> itemNo = findItemNo(productId);
    if (itemNo) return *itemNo;
    engine::log("store delivery of unknown product %lld: credited as item 0", productId);
    return 0;
}

void Data::creditDeliveredMedals(long long productId, long long credit) {
    // Added in 64 bits, so a large delivery cannot wrap before it is compared with the cap. With
    // room for 50 more medals, a credit of 300 adds 50 and logs 250 as not credited.
    const long long total = static_cast<long long>(medals) + credit;
    if (total <= limits::kMaxMedals) {
        medals = static_cast<int>(total);
        return;
    }
    engine::log("store delivery of product %lld: %lld medals over the cap of %d, not credited", productId,
                total - limits::kMaxMedals, limits::kMaxMedals);
    medals = limits::kMaxMedals;
}

void Data::purchaseResult(long long productId, int count) {
    // Stops before any change or save; a negative count would otherwise take medals away.
    if (count <= 0) {
        engine::log("store delivery of product %lld with count %d credits nothing", productId, count);
        return;
    }
    const int itemNo = deliveredItemNo(productId);
    // Keeps the table index below within 0 to 4, with item 5 handled apart.
    if (itemNo < 0 || itemNo > kCountItem) {
        engine::log("store delivery of product %lld: item %d has no medal amount; credits nothing", productId,
                    itemNo);
        return;
    }
    // Item 2 with a count of 3 credits 525 * 3 = 1575; item 5 with a count of 40 credits 40. The
    // long long operand makes the product 64-bit.
    const long long perCount = itemNo == kCountItem ? 1 : kMedalsPerItem[static_cast<std::size_t>(itemNo)];
    creditDeliveredMedals(productId, perCount * count);
    // Saved before the screen is looked for, so the credit does not depend on a screen still being
    // there.
    saveData();

    const auto finder = refreshFinders_.find(purchaseOrigin);
    // Calling an empty std::function throws, so a finder registered empty counts as none.
    if (finder == refreshFinders_.end() || !finder->second) {
        return;
    }
    const PurchaseRefresh target = finder->second();
    if (target.node != nullptr && target.refresh) {
        target.node->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.1f), engine::CallFunc::create(target.refresh)}));
    }
}

// A later registration for the same origin replaces the earlier one.
void Data::setPurchaseRefreshFinder(PurchaseOrigin origin, PurchaseRefreshFinder finder) {
    refreshFinders_[origin] = std::move(finder);
}
