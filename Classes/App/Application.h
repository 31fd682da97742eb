#pragma once
// The application object and its bridge to the host application: static methods of the host
// looked up by name and signature, and the two callback slots through which the host calls back.
#include <cstdint>

class Application {
public:
    using ItemProvideCallback = void (*)(long long productId, int count);
    using QorAPICallback = void (*)();

    static Application* getInstance() { return instance_; }
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Engine call-ins, in the order the engine makes them.
    virtual bool applicationInit() = 0;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Runs the call-ins 1 and 2; launch only if initialisation succeeded.
    bool run();

    // Host calls.
    void startQorAPI();
    void startBanner();
    void startQorStore();
    void startGiftBox();
    void itemBuy(long long productId, bool flag);
    void itemBuy(long long productId);
    int getMarketCode();
    bool isLastestVersion();
    bool isExistPromotionReward();
    int getCountOfGift();

    // Callback slots.
    void setItemProvideCB(ItemProvideCallback callback) { itemProvideCB_ = callback; }
    void setQorAPICB(QorAPICallback callback) { qorAPICB_ = callback; }
    void itemProvide(long long productId, int count);
    void qorAPIComplete();

private:
    static Application* instance_;
    ItemProvideCallback itemProvideCB_ = nullptr;
    QorAPICallback qorAPICB_ = nullptr;
};
