#pragma once
// The battle's head-up display: power gauge, ball stock, item buttons, pause button, the
// time-attack clock and knock-out count, and short notices.
#include <array>
#include <string>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

class UILayer : public engine::Layer {
public:
    static UILayer* getInstance();
    static void destroyInstance();
    ~UILayer() override;

    void onEnter() override;
    bool touchBegan(engine::Touch* touch) override;
    // Whether a touch beginning at `point` is the display's: the pause button or a shop button.
    bool hasButtonAt(engine::Vec2 point) const;
    void keyBackClicked() override { pause(); }

    void refresh();
    void refreshTime();
    void refreshDown();
    void showTimeAttackUI();
    void hideTimeAttackUI();
    void startPowGage();
    void stopPowGage();
    void powGageProc(float dt);
    void startRemainTime();
    void remainTimeProc(float dt);
    void stopRemainTime();
    void normalPower();
    void fullPower();
    void twinkle();
    void startInform(const std::string& text);
    void pause();
    void stopAllChildAction();

    // Segments shown for a hold of heldMs milliseconds.
    static int segmentsForHold(long long heldMs);

    // These raw pointers do not own their nodes, which belong to the layer as its children; the
    // constructor assigns each of them.
    engine::Sprite* gaugeBack = nullptr;
    engine::Sprite* fullGlow = nullptr;
    engine::Sprite* ballIcon = nullptr;
    engine::Sprite* ballFlash = nullptr;
    engine::LabelAtlas* ballCountLabel = nullptr;
    std::array<engine::Sprite*, 3> itemButtons{};
    engine::Label* fullPowerCountLabel = nullptr;
    engine::Label* antiHurdleCountLabel = nullptr;
    engine::Label* manCountLabel = nullptr;
    std::array<engine::Sprite*, 10> gaugeSegments{};
    engine::Sprite* fullGauge = nullptr;
    engine::Sprite* fullPowerText = nullptr;
    engine::Sprite* timeIcon = nullptr;
    engine::Label* timeLabel = nullptr;
    engine::Sprite* outIcon = nullptr;
    engine::Label* downLabel = nullptr;
    engine::Label* goalLabel = nullptr;
    engine::Sprite* pauseButton = nullptr;
    engine::Label* informLabel = nullptr;
    // Seconds left; set it before startRemainTime, which does not reset it.
    float remainTime = 0.0f;
    // This class only reads it; refreshDown shows it beside the stage's goal.
    int downCount = 0;

    static constexpr const char* kFont = "font/heumnemo162.smf";

private:
    UILayer();
    engine::Sprite* addCorner(const std::string& frame, int z);
    engine::Label* addText(float size, engine::Vec2 anchor, engine::Vec2 position, int z);
    void setTimeAttackVisible(bool visible);
    void hideSegments();

    // Null until the first getInstance and again after the destructor.
    static UILayer* m_inst;
};
