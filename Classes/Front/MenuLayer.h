#pragma once
// The main menu under the title art: start, the three setting switches, help, prologue replay,
// credits, and the host application's present box and free-medal store.
#include <array>

#include "engine/Layer.h"
#include "engine/Sprite.h"

class MenuLayer : public engine::Layer {
public:
    static MenuLayer* getInstance();
    static bool hasInstance() { return m_inst != nullptr; }
    static void destroyInstance();
    ~MenuLayer() override;

    // Every item waits, transparent, at its start position whenever the title scene comes on the stage.
    void onEnter() override;
    bool touchBegan(engine::Touch* touch) override;
    void keyBackClicked() override { exit(); }

    void iconEnterAni();
    void reenter();
    void exit();
    // Each slash shows over its switch exactly when that setting is off.
    void refreshSlashes();

    engine::Sprite* background = nullptr;
    engine::Sprite* startButton = nullptr;
    engine::Sprite* rightPlate = nullptr;
    engine::Sprite* soundButton = nullptr;
    engine::Sprite* soundSlash = nullptr;
    engine::Sprite* musicButton = nullptr;
    engine::Sprite* musicSlash = nullptr;
    engine::Sprite* vibrationButton = nullptr;
    engine::Sprite* vibrationSlash = nullptr;
    engine::Sprite* leftPlate = nullptr;
    engine::Sprite* helpButton = nullptr;
    engine::Sprite* prologueButton = nullptr;
    engine::Sprite* creditButton = nullptr;
    engine::Sprite* middlePlate = nullptr;
    engine::Sprite* presentButton = nullptr;
    engine::Sprite* freeMedalButton = nullptr;

private:
    struct Item {
        engine::Sprite* sprite;
        engine::Vec2 finished;
        engine::Vec2 start;
        float delay;
    };
    static constexpr std::size_t kItems = 15;

    MenuLayer();
    engine::Sprite* addItem(const char* file, engine::Vec2 anchor, float scale, int z, engine::Vec2 finished,
                            float rise, float delay);
    void startPressed();
    bool toggleTouched(engine::Vec2 point);
    bool popupButtonTouched(engine::Vec2 point);
    bool hostButtonTouched(engine::Vec2 point);

    std::array<Item, kItems> items_{};
    std::size_t itemCount_ = 0;

    static MenuLayer* m_inst;
};
