#pragma once
// The medal tab of the shop panel: five medal packs sold through the host's store. The store
// shows the price; the medals arrive when the host reports the purchase.
#include <array>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

class MedalLayer : public engine::Layer {
public:
    static MedalLayer* create() { return engine::make<MedalLayer>(); }
    MedalLayer();

    bool touchBegan(engine::Touch* touch) override;

    void refresh();
    void purchase();

    // Asks the host's store for item number `itemNo`, with the flag its market wants.
    static void startStorePurchase(int itemNo);

    static constexpr int kPackCount = 5;

    int selected = 0;
    std::array<engine::Sprite*, kPackCount> packButtons{};
    std::array<engine::LabelAtlas*, kPackCount> packCountLabels{};
    engine::Sprite* selectFrame = nullptr;
    engine::Sprite* buyButton = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* descLabel = nullptr;
};
