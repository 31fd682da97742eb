#pragma once
// What the five menu popups share: hidden with their input off until opened; opening pops them in
// with a small scale animation and gives them every touch and the back key until they hide again.
#include <string>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

class MenuPopup : public engine::Layer {
public:
    static constexpr const char* kFont = "font/heumnemo162.smf";
    static constexpr const char* kClick = "snd/btn_ok.ogg";

    bool isOpen() const { return isVisible(); }

protected:
    MenuPopup();
    void open();
    void hide();
    engine::Sprite* addPicture(const char* file, engine::Vec2 position, int z);
    engine::Label* addText(const std::string& text, float size, engine::Vec2 position, engine::Color3B color, int z);
    static void click();
};

// The quit, not-enough-medals and out-of-balls popups: a message over the board with no and yes.
class ChoicePopup : public MenuPopup {
public:
    bool touchBegan(engine::Touch* touch) override;
    void keyBackClicked() override { no(); }
    virtual void no() = 0;
    virtual void yes() = 0;

    static constexpr engine::Color3B kButtonTextColor{89, 52, 30};

    engine::Sprite* board = nullptr;
    engine::Sprite* noButton = nullptr;
    engine::Label* noLabel = nullptr;
    engine::Sprite* yesButton = nullptr;
    engine::Label* yesLabel = nullptr;
    engine::Label* message = nullptr;

protected:
    ChoicePopup(const std::string& text, engine::Vec2 messagePosition, engine::Color3B messageColor);
    // A touch on neither button.
    virtual void otherTouched(engine::Vec2 /*point*/) {}
};
