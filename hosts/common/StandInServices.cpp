/*
 * Answers the host methods that the game calls by registering handlers in a HostMethodTable. A
 * request that takes time is put on timers_ and comes due through tick(), which the host calls
 * once a frame. Each completion or delivery is passed to hooks_.record first and then to the
 * game's entry, so a recording holds the event before its effects. Messages for the player go out
 * through hooks_.tell, and the settings choose between delivering, refusing and leaving it to a
 * script.
 */
#include "StandInServices.h"

#include <string>
#include <utility>

#include "DailyPresent.h"
#include "HostLog.h"
#include "TissueBallApi.h"

namespace host {

const PlayerMessage StandInServices::kNoStore{
    "상점을 이용할 수 없습니다. 훈장은 전투와 매일 선물 상자에서 받을 수 있습니다.",
    "The store is not available. Medals come from battles and from the present box, once a day."};
const PlayerMessage StandInServices::kPresentGiven{
    "오늘의 선물로 훈장 " + std::to_string(DailyPresent::kMedals) + "개를 받았습니다!",
    "Today's present: " + std::to_string(DailyPresent::kMedals) + " medals!"};
const PlayerMessage StandInServices::kPresentTaken{"오늘의 선물은 이미 받았습니다. 내일 또 오세요!",
                                                   "You have taken today's present already. Come back tomorrow!"};

// Binds the three entries to the game library's own functions; a test passes its own set to the
// constructor instead.
StandInServices::GameEntries StandInServices::GameEntries::library() {
    return {tb_native_on_item_provide, tb_native_on_qor_api_complete, tb_present_product_id};
}

// The handlers capture this, so the table must not call them once this object is gone.
StandInServices::StandInServices(HostMethodTable& methods, const Settings& settings, Hooks hooks,
                                 std::optional<PresentDays> present, GameEntries game)
    : settings_(settings), hooks_(std::move(hooks)), present_(std::move(present)), game_(std::move(game)) {
    methods.addVoid(HostMethods::kStartQorAPI, [this] { startUp(); });
    methods.add(HostMethods::kPurchase, [this](std::span<const int64_t> args) -> int64_t {
        // A call with fewer than two arguments is ignored, and the game gets 0 either way. Any
        // nonzero second argument sets the flag.
        if (args.size() >= 2) purchase(args[0], args[1] != 0);
        return 0;
    });
    methods.addVoid(HostMethods::kStartBanner, [] { logLine("host: the banner's page would open here"); });
    methods.addVoid(HostMethods::kStartGiftBox, [this] { giftBox(); });
    methods.addVoid(HostMethods::kStartQorStore, [this] { freeMedalStore(); });
    methods.addVoid(HostMethods::kVibrate, {});  // the dump shows each call; a log line each hit is noise
    // Taken from the member: the parameter hooks has already been moved from.
    methods.addVoid(HostMethods::kOnSaveFailed, hooks_.saveFailed);
    methods.addConstant(HostMethods::kGetMarketCode, settings_.marketCode);
    methods.addConstant(HostMethods::kIsLastestVersion, 0);
    methods.addConstant(HostMethods::kIsExistPromotionReward, 0);
    methods.addConstant(HostMethods::kGetCountOfGift, 0);
}

void StandInServices::startUp() {
    // No timer is started here, so the completion is left to the script.
    if (settings_.startUp == StartUp::Scripted) return;
    timers_.after(kStartupServiceFrames, [this] {
        if (hooks_.record) hooks_.record("startup-complete");
        game_.startUpComplete();
    });
}

void StandInServices::purchase(int64_t productId, bool flag) {
    // int64_t is long on some platforms and long long on others; the cast makes it match %lld.
    const auto product = static_cast<long long>(productId);
    switch (settings_.store) {
        case Store::None:
            logLine("host: no store here; product %lld is not bought", product);
            tell(kNoStore);
            break;
        case Store::StandIn:
            logLine("host: purchase of product %lld (flag %d); delivering it in a second", product, flag ? 1 : 0);
            // The id is captured by value, since the delivery runs from a later tick(), after this
            // call has returned.
            timers_.after(kStoreDeliveryFrames, [this, productId] { deliver(productId, 1); });
            break;
        case Store::Scripted:
            logLine("host: purchase of product %lld (flag %d); the script delivers it", product, flag ? 1 : 0);
            break;
    }
}

void StandInServices::freeMedalStore() {
    if (settings_.store == Store::None) {
        logLine("host: no free-medal store here");
        tell(kNoStore);
        return;
    }
    logLine("host: the free-medal store would open here");
}

// The order matters: decide whether a present is due, make sure there is a product to give, keep
// the day, then give. Leaving early at either of the first two steps changes nothing that is kept.
void StandInServices::giftBox() {
    if (!present_) {
        logLine("host: the gift box would open here");
        return;
    }
    // A host without a recorded function counts as having no day kept.
    const std::string recorded = present_->recorded ? present_->recorded() : std::string();
    const std::string today = present_->today();
    const DailyPresent::Decision decision = DailyPresent::decide(recorded, today);
    if (!decision.note.empty()) logLine("host: %s", decision.note.c_str());
    if (!decision.give) {
        logLine("host: today's present (%s) is taken already", today.c_str());
        tell(kPresentTaken);
        return;
    }
    const int64_t product = game_.presentProduct();
    // Checked before the day is kept; otherwise the player would lose today's present without
    // getting it, and could not ask again later in the day.
    if (product <= 0) {
        logLine("host: the game names no product for a present yet; none given");
        return;
    }
    // A missing keep function counts as a failure to keep. Neither stops the present, so the
    // player is not made to pay for a disk error.
    if (!present_->keep || !present_->keep(today)) {
        logLine("host: the day of today's present could not be kept; it is given all the same");
    }
    givePresent(product);
}

void StandInServices::givePresent(int64_t product) {
    logLine("host: today's present, %d medals (as product %lld)", DailyPresent::kMedals,
            static_cast<long long>(product));
    tell(kPresentGiven);
    // After the frame that asked, as a store delivery comes, so that a recording replays it there.
    timers_.after(0, [this, product] { deliver(product, DailyPresent::kMedals); });
}

// Both the store and the present end here. Product 7 with count 1 is recorded as "deliver 7 1"
// before the game receives it.
void StandInServices::deliver(int64_t productId, int count) {
    if (hooks_.record) hooks_.record("deliver " + std::to_string(productId) + " " + std::to_string(count));
    game_.itemProvided(productId, count);
}

void StandInServices::tell(const PlayerMessage& message) const {
    // The hook is optional, and calling an empty std::function would throw.
    if (hooks_.tell) hooks_.tell(message);
}

}  // namespace host
