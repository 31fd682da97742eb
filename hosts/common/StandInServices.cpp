#include "StandInServices.h"

#include <utility>

#include "HostLog.h"
#include "TissueBallApi.h"

namespace host {

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kStartupServiceFrames = kFramesPerSecond / 2;  // the start-up service takes 0.5 s
constexpr int kStoreDeliveryFrames = kFramesPerSecond;       // the store delivers a second later

void purchase(FrameTimers& timers, int64_t productId, bool flag) {
    host::logLine("host: purchase of product %lld (flag %d); delivering it in a second",
                  static_cast<long long>(productId), flag ? 1 : 0);
    timers.after(kStoreDeliveryFrames, [productId] { tb_native_on_item_provide(productId, 1); });
}

}  // namespace

void registerStandInServices(HostMethodTable& methods, FrameTimers& timers, int marketCode,
                             std::function<void()> saveFailed) {
    methods.addVoid("startQorAPI", "()V", [&timers] {
        timers.after(kStartupServiceFrames, [] { tb_native_on_qor_api_complete(); });
    });
    methods.add("purchase", "(JZ)V", [&timers](std::span<const int64_t> args) -> int64_t {
        if (args.size() >= 2) purchase(timers, args[0], args[1] != 0);
        return 0;
    });
    methods.addVoid("startBanner", "()V", [] { logLine("host: the banner's page would open here"); });
    methods.addVoid("startGiftBox", "()V", [] { logLine("host: the gift box would open here"); });
    methods.addVoid("startQorStore", "()V", [] { logLine("host: the free-medal store would open here"); });
    methods.add("vibrate", "(J)V", [](std::span<const int64_t> args) -> int64_t {
        if (!args.empty()) logLine("host: vibrate %lld ms", static_cast<long long>(args[0]));
        return 0;
    });
    methods.addVoid("onSaveFailed", "()V", std::move(saveFailed));  // the game logs the failure itself
    methods.addConstant("getMarketCode", "()I", marketCode);
    methods.addConstant("isLastestVersion", "()Z", 0);
    methods.addConstant("isExistPromotionReward", "()Z", 0);
    methods.addConstant("getCountOfGift", "()I", 0);
}

}  // namespace host
