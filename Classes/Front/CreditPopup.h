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

    // The room on each caption's rounded board in the picture (260 points, less its round ends).
    static constexpr float kCaptionWidth = 230.0f;

    engine::Sprite* creditPicture = nullptr;
    std::array<engine::Label*, 3> captions{};
};
