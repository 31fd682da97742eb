#pragma once
// The help pages on a half board: five picture pages, then one page per obstacle of the campaign,
// turned by dragging or by the arrows. Closing it after a new player's first start goes on to the map.
#include "Front/MenuPopup.h"

class ListView;

class HelpPopup : public MenuPopup {
public:
    static HelpPopup* create() { return engine::make<HelpPopup>(); }
    HelpPopup();

    void start();
    bool touchBegan(engine::Touch* touch) override;
    void keyBackClicked() override { close(); }
    void left();
    void right();
    // The page label and the arrows for the current page.
    void refresh();
    void close();

    static constexpr int kPicturePages = 5;
    // The arrows and the close button take touches this far outside their pictures.
    static constexpr int kButtonMargin = 20;

    engine::Sprite* board = nullptr;
    engine::Sprite* closeButton = nullptr;
    engine::Sprite* leftButton = nullptr;
    engine::Sprite* rightButton = nullptr;
    engine::Label* pageLabel = nullptr;
    ListView* pageList = nullptr;

private:
    void addPages();
    void hidePopup();
};
