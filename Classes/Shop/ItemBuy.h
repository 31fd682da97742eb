#pragma once
// The purchase dialog of the shop scene: for one purchase kind the picture, name, owned count,
// description, the player's medals and four pack rows. Items are paid with medals here; medal
// packs go through the host's store and are credited when the host reports them.
#include <array>
#include <optional>
#include <string>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

class ItemBuy : public engine::Layer {
public:
    static ItemBuy* create() { return engine::make<ItemBuy>(); }
    ItemBuy();

    bool touchBegan(engine::Touch* touch) override;
    void keyBackClicked() override;

    void setInfo(int kind);
    void refresh();
    void buy(int row);
    void purchase(int row);
    // The close button, a touch beside the board or the back key.
    void close();

    // What the item tab shares with this dialog, by kind (0..3 items, 4 medals).
    struct Pack {
        int num = 0;
        int price = 0;  // medals for items, the store's currency for medal packs
    };
    static std::optional<Pack> packOf(int kind, int row);
    static std::string kindName(int kind);
    static std::string kindDescription(int kind);
    static std::string countText(int kind, int count);  // "12개", "3명"
    static int* ownedField(int kind);
    static int ownedCount(int kind);
    // The most of a kind the game holds.
    static int ownedCap(int kind);
    static std::string ownedText(int kind);

    // Purchase kinds: the four items paid with medals, then medals from the store. The battle's
    // HUD, the map's item tab and the continue offer open the dialog by these ints.
    static constexpr int kBallKind = 0;
    static constexpr int kAntiHurdleKind = 1;
    static constexpr int kManKind = 2;
    static constexpr int kFullPowerKind = 3;
    static constexpr int kMedalKind = 4;
    static constexpr int kKindCount = 5;

    static constexpr int kRowCount = 4;

    int previousKind = -1;
    int kind = -1;
    engine::Node* content = nullptr;
    engine::Sprite* board = nullptr;
    engine::Sprite* closeButton = nullptr;
    engine::Sprite* picture = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* ownedLabel = nullptr;
    engine::Label* descLabel = nullptr;
    engine::Sprite* medalIcon = nullptr;
    engine::LabelAtlas* medalLabel = nullptr;
    std::array<engine::Color3B, kRowCount> rowColours{};
    std::array<engine::Sprite*, kRowCount> rowButtons{};
    std::array<engine::Label*, kRowCount> packLabels{};
    std::array<engine::Sprite*, kRowCount> priceIcons{};
    std::array<engine::Label*, kRowCount> priceLabels{};
    engine::Sprite* flash = nullptr;
    bool returnToPrevious = false;

private:
    void buildRows();
    void showKind();
    void setRowShown(int row, bool shown);
    bool fitsUnderCap(int row) const;
    void buyWithMedals(int row);
    void offerMedals();
};
