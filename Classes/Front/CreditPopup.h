#pragma once
// Who made the game and what it is built on; any touch closes it.
#include <array>

#include "Front/MenuPopup.h"

class CreditPopup : public MenuPopup {
public:
    static CreditPopup* create() { return engine::make<CreditPopup>(); }
    CreditPopup();

    void start() { open(); }
    void close();
    bool touchBegan(engine::Touch* touch) override;
    void keyBackClicked() override { close(); }

    engine::Sprite* creditPicture = nullptr;
    std::array<engine::Label*, 3> captions{};
};
