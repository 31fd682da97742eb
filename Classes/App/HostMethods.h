#pragma once
// The host application's static methods the game calls, each by its name and JVM signature. This
// is the one list: the game's calls, the JNI bridge's table and every host's table are made from
// it, so a host method cannot be called under one name and answered under another.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

struct HostMethod {
    const char* name;
    const char* signature;
};

namespace HostMethods {

// The application's bridge (start-up service, banner, free-medal store, gift box, store, queries).
inline constexpr HostMethod kStartQorAPI{"startQorAPI", "()V"};
inline constexpr HostMethod kStartBanner{"startBanner", "()V"};
inline constexpr HostMethod kStartQorStore{"startQorStore", "()V"};
inline constexpr HostMethod kStartGiftBox{"startGiftBox", "()V"};
inline constexpr HostMethod kPurchase{"purchase", "(JZ)V"};
inline constexpr HostMethod kGetMarketCode{"getMarketCode", "()I"};
inline constexpr HostMethod kIsLastestVersion{"isLastestVersion", "()Z"};
inline constexpr HostMethod kIsExistPromotionReward{"isExistPromotionReward", "()Z"};
inline constexpr HostMethod kGetCountOfGift{"getCountOfGift", "()I"};
// The progress store's vibration (milliseconds) and its word that a save failed.
inline constexpr HostMethod kVibrate{"vibrate", "(J)V"};
inline constexpr HostMethod kOnSaveFailed{"onSaveFailed", "()V"};

inline constexpr std::array kAll{
    kStartQorAPI,    kStartBanner,   kStartQorStore,    kStartGiftBox,
    kPurchase,       kGetMarketCode, kIsLastestVersion, kIsExistPromotionReward,
    kGetCountOfGift, kVibrate,       kOnSaveFailed,
};

// Whether the game calls a host method of this name and signature.
constexpr bool isKnown(std::string_view name, std::string_view signature) {
    for (const HostMethod& method : kAll) {
        if (name == method.name && signature == method.signature) return true;
    }
    return false;
}

// The call, through the host's table: a method the host lacks is not called, a query gives `fallback`.
void call(const HostMethod& method, const std::vector<int64_t>& args = {});
int askInt(const HostMethod& method, int fallback);
bool askBool(const HostMethod& method, bool fallback);

}  // namespace HostMethods
