#pragma once
// The shop panel of the stage map: a board that slides down over the map (open) or up out of the
// way (closed, only its handle showing), with the upgrade, item and medal tabs and the player's
// medal count. Built anew with every map, open on the upgrade tab.
#include <array>
#include <string>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

class ItemLayer;
class MedalLayer;
class StageScene;
class UpgradeLayer;

class ShopLayer : public engine::Layer {
public:
    static ShopLayer* create() { return engine::make<ShopLayer>(); }
    ShopLayer();

    void onEnter() override;
    bool touchBegan(engine::Touch* touch) override;
    // Whether the panel acts on a touch beginning at this screen point (a tab, the handle, beside
    // the open board); the map beneath leaves such a touch to it.
    bool takesTouchAt(engine::Vec2 screenPoint) const;
    void keyBackClicked() override;

    void inAni();
    void outAni();
    void refresh();
    void changeTab(int tab);
    // The layer of a tab, or null for no tab.
    engine::Layer* tabLayer(int tab) const;

    // Helpers the tabs and the purchase dialog share.
    static std::string format(const char* text, ...) __attribute__((format(printf, 1, 2)));
    static engine::Label* addLabel(engine::Node* parent, float size, engine::Vec2 anchor, engine::Vec2 position,
                                   int z, engine::Color3B colour = engine::Color3B::white());
    // A label wrapped in a box `width` wide, lines left-aligned.
    static engine::Label* addBoxLabel(engine::Node* parent, float size, float width, engine::Vec2 anchor,
                                      engine::Vec2 position, int z, engine::Color3B colour);
    static engine::Sprite* addSprite(engine::Node* parent, const std::string& file, engine::Vec2 anchor,
                                     engine::Vec2 position, int z);
    // What cannot be paid looks dimmed: every channel lowered by 125, wrapping as a byte does.
    static engine::Color3B dimmed(engine::Color3B colour);

    static constexpr const char* kFont = "font/heumnemo162.smf";
    static constexpr engine::Vec2 kOpenPosition{0.0f, 0.0f};
    static constexpr engine::Vec2 kClosedPosition{0.0f, 565.0f};
    static constexpr float kSlideSeconds = 0.2f;
    // The tabs, left to right.
    static constexpr int kUpgradeTab = 0;
    static constexpr int kItemTab = 1;
    static constexpr int kMedalTab = 2;
    static constexpr int kTabCount = 3;

    bool isOpen = true;
    int currentTab = 0;
    engine::Sprite* buttonBoard = nullptr;
    engine::Sprite* topButton = nullptr;
    engine::Sprite* bottomButton = nullptr;
    engine::Sprite* backgroundBoard = nullptr;
    std::array<engine::Sprite*, kTabCount> tabSprites{};
    engine::Sprite* medalIcon = nullptr;
    engine::LabelAtlas* medalLabel = nullptr;
    UpgradeLayer* upgradeLayer = nullptr;
    ItemLayer* itemLayer = nullptr;
    MedalLayer* medalLayer = nullptr;

private:
    struct Target {
        enum Kind { None, Tab, Handle, Beside } kind;
        int tab;
    };
    Target targetAt(engine::Vec2 screenPoint) const;
    void buildLayout();
    void buildTabs();
    // The map beneath takes touches exactly while the panel is out of the way.
    void setMapTouch(bool enabled) const;
};
