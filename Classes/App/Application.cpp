/*
 * Carries calls both ways between the game and its host: requests go out through engine::HostCalls
 * under a method name and JNI signature, and host events come back through the callback slots. The
 * constructor makes the object the current instance. run() launches only after applicationInit()
 * returns true, which is where AppDelegate fills both slots.
 */
#include "App/Application.h"

#include "engine/Audio.h"
#include "engine/HostCalls.h"

Application* Application::instance_ = nullptr;

Application::Application() { instance_ = this; }

Application::~Application() {
    engine::Audio::getInstance().end();
    // Another application object may have taken over the pointer since, so only its current holder
    // clears it.
    if (instance_ == this) instance_ = nullptr;
}

bool Application::run() {
    if (!applicationInit()) return false;
    return applicationDidFinishLaunching();
}

namespace {
engine::HostCalls& host() { return engine::HostCalls::getInstance(); }
}  // namespace

void Application::startQorAPI() { host().callVoid("startQorAPI", "()V"); }
void Application::startBanner() { host().callVoid("startBanner", "()V"); }
void Application::startQorStore() { host().callVoid("startQorStore", "()V"); }
void Application::startGiftBox() { host().callVoid("startGiftBox", "()V"); }

void Application::itemBuy(long long productId, bool flag) {
    host().callVoid("purchase", "(JZ)V", {static_cast<int64_t>(productId), flag ? 1 : 0});
}

void Application::itemBuy(long long productId) { itemBuy(productId, false); }

int Application::getMarketCode() { return host().callInt("getMarketCode", "()I", 0); }
bool Application::isLastestVersion() { return host().callBool("isLastestVersion", "()Z", false); }
bool Application::isExistPromotionReward() { return host().callBool("isExistPromotionReward", "()Z", false); }
int Application::getCountOfGift() { return host().callInt("getCountOfGift", "()I", 0); }

void Application::itemProvide(long long productId, int count) {
    // An event that arrives while the slot is empty is dropped.
    if (itemProvideCB_) itemProvideCB_(productId, count);
}

void Application::qorAPIComplete() {
    if (qorAPICB_) qorAPICB_();
}
