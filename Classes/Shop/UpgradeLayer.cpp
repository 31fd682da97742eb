/*
 * Shows four upgrades with their levels and sells the next level of the selected one for medals.
 * Levels are kept in Data, values and prices in DB tables; stepOf() joins them into a Step, which
 * refresh() turns into either the next-level view or the maximum view, setting `cost` and `isMax`
 * as it goes. upgrade() relies on those two fields, so refresh() has to follow every change of
 * selection or level. With too few medals, upgrade() opens the medal popup instead of selling.
 */
#include "Shop/UpgradeLayer.h"

#include "Common/CommonUtil.h"
#include "Common/TextTable.h"
#include "Data/DB.h"
#include "Data/Data.h"
#include "Front/PopupLayer.h"
#include "Shop/ShopLayer.h"
#include "Stage/StageScene.h"
#include "engine/Action.h"
#include "engine/Log.h"

using namespace engine;

namespace {

// One row per upgrade; the row number is the upgrade's index throughout this class.
struct UpgradeInfo {
    const char* button;
    const char* texts;  // the text table's keys: "shop.<texts>Name", "...Description", "...Next", "...Value"
    bool seconds;       // a float value in seconds; the others are whole numbers
};

constexpr UpgradeInfo kUpgrades[UpgradeLayer::kUpgradeCount] = {
    {"img/power_button.png", "power", false},
    {"img/hp_button.png", "hp", false},
    {"img/speed_button.png", "regenTime", true},
    {"img/mex_button.png", "regenCount", false},
};

// Row 2 with "Next" gives "shop.regenTimeNext". The index is not checked, so it must be a valid
// row.
std::string textKey(int upgrade, const char* part) { return std::string("shop.") + kUpgrades[upgrade].texts + part; }

constexpr float kButtonX0 = 225.0f;
constexpr float kButtonStep = 170.0f;
constexpr float kButtonY = 430.0f;
constexpr float kLevelLabelY = 348.0f;
// Centred at 325, the 380-wide text spans 135 to 515 and stays left of the cost icon at 550. At
// the maximum the icon is hidden and the text moves to span 205 to 585.
constexpr Vec2 kDescPosition{325.0f, 170.0f};
constexpr Vec2 kDescPositionAtMax{395.0f, 170.0f};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Color3B kValueColour{255, 210, 70};
constexpr Color3B kDescColour{240, 240, 240};
constexpr float kFlashSeconds = 0.2f;

Vec2 buttonPosition(int upgrade) { return {kButtonX0 + kButtonStep * static_cast<float>(upgrade), kButtonY}; }

// The member pointer picks the value column, so one function serves four record types. The price
// is kept in the record it leads to: at level 3, the value comes from record 3, the next value and
// the cost from record 4. If the current record is missing, `value` stays empty.
template <class Record, class Value>
UpgradeLayer::Step ladderStep(const DB::Dictionary<Record>& ladder, int level, Value Record::*value) {
    UpgradeLayer::Step step;
    step.level = level;
    if (const Record* now = DB::find(ladder, level)) step.value = static_cast<float>(now->*value);
    // A level with no record after it is the top of the ladder.
    if (const Record* next = DB::find(ladder, level + 1)) {
        step.nextValue = static_cast<float>(next->*value);
        step.nextCost = next->NEED_MEDAL;
    }
    return step;
}

}  // namespace

UpgradeLayer::UpgradeLayer() {
    for (int i = 0; i < kUpgradeCount; ++i) {
        Sprite* sprite = ShopLayer::addSprite(this, kUpgrades[i].button, kCentre, buttonPosition(i), 0);
        Label* label = ShopLayer::addLabel(this, 20.0f, kCentre, {buttonPosition(i).x, kLevelLabelY}, 0);
        // button() and levelLabel() list these members by position, so the upgrade constants have
        // to follow the same order.
        switch (i) {
            case kPowerUpgrade: powerButton = sprite; powerLevelLabel = label; break;
            case kHpUpgrade: hpButton = sprite; hpLevelLabel = label; break;
            case kRegenTimeUpgrade: regenTimeButton = sprite; regenTimeLevelLabel = label; break;
            default: regenCntButton = sprite; regenCntLevelLabel = label; break;
        }
    }
    selectFrame = ShopLayer::addSprite(this, "img/button_vitalization_01.png", kCentre, buttonPosition(0), 1);
    flashFrame = ShopLayer::addSprite(this, "img/button_vitalization_02.png", kCentre, buttonPosition(0), 1);
    // Invisible until upgrade() makes it flash; it lies over the selection frame.
    flashFrame->setOpacity(0);
    upgradeButton = ShopLayer::addSprite(this, "img/upgrade_button.png", kCentre, {792.0f, 160.0f}, 2);
    // The undimmed colour is kept because dimming starts from it each time; dimming the button's
    // current colour would add up over refreshes.
    upgradeButtonColour = upgradeButton->getColor();
    titleLabel = ShopLayer::addLabel(this, 43.0f, {0.0f, 0.5f}, {140.0f, 245.0f}, 0);
    valueLabel = ShopLayer::addLabel(this, 37.0f, {1.0f, 0.5f}, {655.0f, 245.0f}, 0, kValueColour);
    costIcon = ShopLayer::addSprite(this, "img/medal.png", kCentre, {550.0f, 170.0f}, 0);
    costIcon->setScale(0.5f);
    costLabel = Label::create("", ShopLayer::kFont, 30.0f, {0.0f, 0.0f}, TextHAlignment::Center);
    costLabel->setPosition(612.0f, 170.0f);
    addChild(costLabel, 0);
    descLabel = ShopLayer::addBoxLabel(this, 20.0f, 380.0f, kCentre, kDescPosition, 0, kDescColour);

    setTouchPriority(0);
    setSwallowsTouches(false);
    refresh();
}

Sprite* UpgradeLayer::button(int upgrade) const {
    const std::array<Sprite*, kUpgradeCount> buttons = {powerButton, hpButton, regenTimeButton, regenCntButton};
    return buttons[upgrade];
}

Label* UpgradeLayer::levelLabel(int upgrade) const {
    const std::array<Label*, kUpgradeCount> labels = {powerLevelLabel, hpLevelLabel, regenTimeLevelLabel,
                                                      regenCntLevelLabel};
    return labels[upgrade];
}

ShopLayer* UpgradeLayer::panel() const { return dynamic_cast<ShopLayer*>(getParent()); }

// Returns a pointer into Data, so upgrade() can raise the level in place, or null for an unknown
// upgrade.
int* UpgradeLayer::levelField(int upgrade) {
    Data* data = Data::getInstance();
    switch (upgrade) {
        case kPowerUpgrade: return &data->powLevel;
        case kHpUpgrade: return &data->hpLevel;
        case kRegenTimeUpgrade: return &data->regenTimeLevel;
        case kRegenCntUpgrade: return &data->regenCntLevel;
        default: return nullptr;
    }
}

UpgradeLayer::Step UpgradeLayer::stepOf(int upgrade) {
    const DB* db = DB::getInstance();
    const Data* data = Data::getInstance();
    switch (upgrade) {
        case kPowerUpgrade: return ladderStep(db->upgradePow, data->powLevel, &DB_UpgradePow::POW);
        case kHpUpgrade: return ladderStep(db->upgradeHp, data->hpLevel, &DB_UpgradeHp::HP);
        case kRegenTimeUpgrade:
            return ladderStep(db->upgradeRegenTime, data->regenTimeLevel, &DB_UpgradeRegenTime::REGENTIME);
        case kRegenCntUpgrade:
            return ladderStep(db->upgradeRegenCnt, data->regenCntLevel, &DB_UpgradeRegenCnt::REGENCNT);
        // An empty Step has no next value, so it reads like the top of a ladder.
        default: return {};
    }
}

// Uses the "Value" text with one number at the top of the ladder, else the "Next" text with the
// current and next numbers. The argument type has to fit the text's placeholder: seconds go in as
// double, the rest as int, so 12.0 becomes 12. A missing current value shows as 0.
std::string UpgradeLayer::valueText(int upgrade, const Step& step) {
    if (upgrade < 0 || upgrade >= kUpgradeCount) return {};
    const UpgradeInfo& info = kUpgrades[upgrade];
    const float now = step.value.value_or(0.0f);
    if (!step.nextValue) {
        const std::string key = textKey(upgrade, "Value");
        return info.seconds ? TextTable::formatted(key, static_cast<double>(now))
                            : TextTable::formatted(key, static_cast<int>(now));
    }
    const float next = *step.nextValue;
    const std::string key = textKey(upgrade, "Next");
    return info.seconds ? TextTable::formatted(key, static_cast<double>(now), static_cast<double>(next))
                        : TextTable::formatted(key, static_cast<int>(now), static_cast<int>(next));
}

void UpgradeLayer::refresh() {
    selectFrame->setPosition(buttonPosition(selected));
    flashFrame->setPosition(buttonPosition(selected));
    // Hides the frame for now; a flash that upgrade() has just started sets the opacity again as
    // it runs.
    flashFrame->setOpacity(0);
    for (int i = 0; i < kUpgradeCount; ++i) {
        levelLabel(i)->setString(ShopLayer::format("Lv.%d", *levelField(i)));
    }
    // Assumes the next-level view before the range check below; showMaximum() overrides both
    // settings when there is no further level.
    isMax = 0;
    descLabel->setPosition(kDescPosition);
    if (selected < 0 || selected >= kUpgradeCount) return;

    const Step step = stepOf(selected);
    // A gap in the table is logged but doesn't block buying: if the next record exists, its price
    // is still offered.
    if (!step.value) {
        log("shop: upgrade %d has no record for level %d; showing 0", selected, step.level);
    }
    titleLabel->setString(TextTable::get(textKey(selected, "Name")));
    if (step.nextValue) {
        showNextLevel(step);
    } else {
        showMaximum(step);
    }
    descLabel->setString(TextTable::get(textKey(selected, "Description")));
}

void UpgradeLayer::showNextLevel(const Step& step) {
    valueLabel->setString(valueText(selected, step));
    costIcon->setVisible(true);
    cost = step.nextCost;
    costLabel->setString(TextTable::formatted("shop.upgradeCost", cost));
    // Having exactly the price is enough. The dimmed colour is only a hint: a tap still reaches
    // upgrade(), which then offers medals.
    const bool payable = Data::getInstance()->medals >= cost;
    upgradeButton->setColor(payable ? upgradeButtonColour : ShopLayer::dimmed(upgradeButtonColour));
}

void UpgradeLayer::showMaximum(const Step& step) {
    // `cost` keeps its last value here, which does no harm because upgrade() returns on isMax
    // before reading it.
    isMax = 1;
    valueLabel->setString(valueText(selected, step));
    costIcon->setVisible(false);
    costLabel->setString("");
    descLabel->setPosition(kDescPositionAtMax);
}

bool UpgradeLayer::touchBegan(Touch* touch) {
    const ShopLayer* shop = panel();
    // Brings the screen point into the panel's coordinates, so the hit tests stay right wherever
    // the panel has slid to.
    const Vec2 point = touch->getLocation() - (shop ? shop->getPosition() : Vec2{});
    for (int i = 0; i < kUpgradeCount; ++i) {
        if (CommonUtil::isTouchInside(button(i), point)) {
            selectOrBuy(i);
            return true;
        }
    }
    if (CommonUtil::isTouchInside(upgradeButton, point)) upgrade();
    return true;
}

// The first tap on an upgrade selects it and the next one buys it; the click sound plays for both.
void UpgradeLayer::selectOrBuy(int index) {
    Data::getInstance()->playEffect("snd/btn_ok.ogg");
    if (index == selected) {
        upgrade();
        return;
    }
    // A flash belongs to the upgrade just bought: a new selection ends it rather than carrying it along.
    flashFrame->stopAllActions();
    selected = index;
    refresh();
}

void UpgradeLayer::upgrade() {
    if (isMax) return;
    Data* data = Data::getInstance();
    ShopLayer* shop = panel();
    // The balance is read afresh, while the price is the one the last refresh() showed.
    if (data->medals < cost) {
        auto* scene = shop ? dynamic_cast<StageScene*>(shop->getParent()) : nullptr;
        if (!scene || !scene->popupLayer) {
            log("shop: no popup host on the stage map to offer medals");
            return;
        }
        // The popup gives the panel its back key again when it closes.
        if (shop) shop->setKeypadEnabled(false);
        scene->popupLayer->startMedal();
        return;
    }
    int* level = levelField(selected);
    // Tested before medals are taken, so an unknown selection costs nothing.
    if (!level) return;
    data->playEffect("snd/regenball_hit.ogg");
    // With 120 medals and a cost of 50, 70 remain and level 3 becomes 4; the refresh() below then
    // quotes the price in record 5.
    data->medals -= cost;
    *level += 1;
    // Buying again within the 0.4 seconds of a flash restarts it instead of running two at once.
    flashFrame->stopAllActions();
    flashFrame->runAction(Sequence::create({FadeIn::create(kFlashSeconds), FadeOut::create(kFlashSeconds)}));
    // Runs after the level has gone up, so the texts, `cost` and `isMax` are ready for the next
    // purchase.
    refresh();
    // The medal count is drawn by the panel, not by this tab, so it needs its own refresh.
    if (shop) shop->refresh();
    // Saved once payment and level have both changed, so the save never holds one without the
    // other.
    data->saveData();
}
