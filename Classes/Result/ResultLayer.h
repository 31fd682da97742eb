#pragma once
// The result of a battle over its still image: the win or loss board, the medals it awarded and,
// after a win, the stage's stars. One touch leads on once the sequence has played.
#include <array>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

class ResultLayer : public engine::Layer {
public:
    static ResultLayer* getInstance();
    static bool hasInstance() { return m_inst != nullptr; }
    static void destroyInstance();
    ~ResultLayer() override;

    void onEnter() override;
    bool touchBegan(engine::Touch* touch) override;

    // The three steps of the result sequence.
    void enterAni();
    void medalAni();
    void starAni();

    // Where star k of n sits (n 1..3, k 0..n-1).
    static engine::Vec2 starPosition(int n, int k);

    engine::Node* winNode = nullptr;
    engine::Node* loseNode = nullptr;
    engine::LabelAtlas* medalLabel = nullptr;
    std::array<engine::Sprite*, 3> starSprites{};
    engine::Label* saveNote = nullptr;

    static constexpr const char* kFont = "font/heumnemo162.smf";

private:
    ResultLayer();
    engine::Node* addBoard(const char* back, engine::Vec2 backAt, const char* banner, engine::Vec2 bannerAt,
                           bool titleUnderBack);

    static ResultLayer* m_inst;
};
