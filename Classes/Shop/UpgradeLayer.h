#pragma once
// The upgrade tab of the shop panel: the four permanent upgrades, bought one level at a time for
// medals. The selected upgrade shows its value now and after the next level, and its price.
#include <array>
#include <optional>
#include <string>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

class ShopLayer;

class UpgradeLayer : public engine::Layer {
public:
    static UpgradeLayer* create() { return engine::make<UpgradeLayer>(); }
    UpgradeLayer();

    bool touchBegan(engine::Touch* touch) override;

    void refresh();
    void upgrade();

    // One upgrade's level and the values of its ladder, as the tab shows them.
    struct Step {
        int level = 0;
        std::optional<float> value;     // of the record of the level
        std::optional<float> nextValue; // of the next record, when there is one
        int nextCost = 0;
    };
    static Step stepOf(int upgrade);
    // "3.0초▶2.5초" and the like; the one-value form at the maximum.
    static std::string valueText(int upgrade, const Step& step);

    // The upgrades, in the order of their buttons.
    static constexpr int kPowerUpgrade = 0;
    static constexpr int kHpUpgrade = 1;
    static constexpr int kRegenTimeUpgrade = 2;
    static constexpr int kRegenCntUpgrade = 3;
    static constexpr int kUpgradeCount = 4;

    int selected = 0;
    int cost = 0;
    int isMax = 0;
    engine::Sprite* powerButton = nullptr;
    engine::Label* powerLevelLabel = nullptr;
    engine::Sprite* hpButton = nullptr;
    engine::Label* hpLevelLabel = nullptr;
    engine::Sprite* regenTimeButton = nullptr;
    engine::Label* regenTimeLevelLabel = nullptr;
    engine::Sprite* regenCntButton = nullptr;
    engine::Label* regenCntLevelLabel = nullptr;
    engine::Sprite* selectFrame = nullptr;
    engine::Sprite* flashFrame = nullptr;
    engine::Sprite* upgradeButton = nullptr;
    engine::Color3B upgradeButtonColour;
    engine::Label* titleLabel = nullptr;
    engine::Label* descLabel = nullptr;
    engine::Label* valueLabel = nullptr;
    engine::Sprite* costIcon = nullptr;
    engine::Label* costLabel = nullptr;

private:
    engine::Sprite* button(int upgrade) const;
    engine::Label* levelLabel(int upgrade) const;
    ShopLayer* panel() const;
    void selectOrBuy(int index);
    void showNextLevel(const Step& step);
    void showMaximum(const Step& step);
    static int* levelField(int upgrade);
};
