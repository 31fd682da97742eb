#pragma once
// The game's application object: the launch sequence and the application's lifecycle.
#include "App/Application.h"

class AppDelegate : public Application {
public:
    bool applicationInit() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Replaces the launch-time seed (the headless host's --seed).
    static void setSeedOverride(long seed);
};

// Host events, registered in the application object's slots.
void iAPPurchaseResult(long long productId, int count);
void endQuorvixAPI();
