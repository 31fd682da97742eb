#pragma once
// The pause panel: a wooden board with replay, menu and the three setting switches that slides
// in from the right edge, and the resume button in the corner.
#include <array>

#include "engine/Layer.h"
#include "engine/Sprite.h"

class PauseLayer : public engine::Layer {
public:
    static PauseLayer* getInstance();
    static bool hasInstance() { return m_inst != nullptr; }
    static void destroyInstance();
    ~PauseLayer() override;

    void onEnter() override;
    bool touchBegan(engine::Touch* touch) override;
    void keyBackClicked() override { resume(); }

    void inAni();
    void outAni();
    void resume();

    // The panel's slide: every element but the resume button moves this far.
    static constexpr float kSlide = 250.0f;

    engine::Sprite* backButton = nullptr;
    engine::Sprite* board = nullptr;
    engine::Sprite* replayButton = nullptr;
    engine::Sprite* menuButton = nullptr;
    engine::Sprite* soundButton = nullptr;
    engine::Sprite* soundSlash = nullptr;
    engine::Sprite* musicButton = nullptr;
    engine::Sprite* musicSlash = nullptr;
    engine::Sprite* vibrationButton = nullptr;
    engine::Sprite* vibrationSlash = nullptr;

private:
    struct Slider {
        engine::Sprite* sprite;
        engine::Vec2 shown;
    };

    PauseLayer();
    engine::Sprite* addSlider(const char* file, engine::Vec2 anchor, engine::Vec2 shown, int z);
    void putHidden();
    void refreshSlashes();
    bool toggleTouched(engine::Vec2 point);

    std::array<Slider, 9> sliders_{};
    std::size_t sliderCount_ = 0;

    static PauseLayer* m_inst;
};
