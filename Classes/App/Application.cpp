/*
 * Links the game and its host in both directions. Requests and queries go out through HostMethods
 * with the fallbacks fixed here, and results come back through itemProvide and qorAPIComplete,
 * which do nothing while their callback slot is empty. The newest Application constructed is the
 * one getInstance returns.
 */
#include "App/Application.h"

#include "App/HostMethods.h"
#include "engine/Audio.h"

Application* Application::instance_ = nullptr;

Application::Application() { instance_ = this; }

Application::~Application() {
    engine::Audio::getInstance().end();
    // Cleared only while it still points here, so destroying an older object does not blank the
    // slot a newer one has taken.
    if (instance_ == this) instance_ = nullptr;
}

bool Application::run() {
    if (!applicationInit()) return false;
    return applicationDidFinishLaunching();
}

void Application::startQorAPI() { HostMethods::call(HostMethods::kStartQorAPI); }
void Application::startBanner() { HostMethods::call(HostMethods::kStartBanner); }
void Application::startQorStore() { HostMethods::call(HostMethods::kStartQorStore); }
void Application::startGiftBox() { HostMethods::call(HostMethods::kStartGiftBox); }

void Application::itemBuy(long long productId, bool flag) {
    // Host arguments are all int64_t, so the flag travels as 1 or 0 to fill the Z of "(JZ)V".
    HostMethods::call(HostMethods::kPurchase, {static_cast<int64_t>(productId), flag ? 1 : 0});
}

void Application::itemBuy(long long productId) { itemBuy(productId, false); }

int Application::getMarketCode() { return HostMethods::askInt(HostMethods::kGetMarketCode, 0); }
bool Application::isLastestVersion() { return HostMethods::askBool(HostMethods::kIsLastestVersion, false); }
bool Application::isExistPromotionReward() { return HostMethods::askBool(HostMethods::kIsExistPromotionReward, false); }
int Application::getCountOfGift() { return HostMethods::askInt(HostMethods::kGetCountOfGift, 0); }

void Application::itemProvide(long long productId, int count) {
    if (itemProvideCB_) itemProvideCB_(productId, count);
}

void Application::qorAPIComplete() {
    if (qorAPICB_) qorAPICB_();
}
