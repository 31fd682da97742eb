#pragma once
// The item tab of the shop panel: the four consumable items, how many of each the player owns and
// what each does. It sells nothing itself: buying opens the shop scene over the map.
#include <array>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

class ShopLayer;

class ItemLayer : public engine::Layer {
public:
    static ItemLayer* create() { return engine::make<ItemLayer>(); }
    ItemLayer();

    void onEnter() override;
    bool touchBegan(engine::Touch* touch) override;

    void refresh();
    void buy();

    // One button per item, in the order of the purchase kinds: a button's index is the kind it opens.
    static constexpr int kItemCount = 4;

    int selected = 0;
    engine::Sprite* ballButton = nullptr;
    engine::Label* ballCountLabel = nullptr;
    engine::Sprite* antiHurdleButton = nullptr;
    engine::Label* antiHurdleCountLabel = nullptr;
    engine::Sprite* manButton = nullptr;
    engine::Label* manCountLabel = nullptr;
    engine::Sprite* fullPowerButton = nullptr;
    engine::Label* fullPowerCountLabel = nullptr;
    engine::Sprite* selectFrame = nullptr;
    engine::Sprite* buyButton = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* ownedLabel = nullptr;
    engine::Label* descLabel = nullptr;

private:
    engine::Sprite* button(int item) const;
    engine::Label* countLabel(int item) const;
    ShopLayer* panel() const;
};
