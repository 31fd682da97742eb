#pragma once
// The continue offer after a lost battle: buy back the progress the loss took for a fixed price
// in medals and replay the stage at once, or go to the map at the save point.
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

class ContinueLayer : public engine::Layer {
public:
    static ContinueLayer* getInstance();
    static bool hasInstance() { return m_inst != nullptr; }
    static void destroyInstance();
    ~ContinueLayer() override;

    bool touchBegan(engine::Touch* touch) override;
    void yes();
    void no();

    static constexpr int kPrice = 100;
    static constexpr const char* kFont = "font/heumnemo162.smf";

    engine::Sprite* noButton = nullptr;
    engine::Sprite* yesButton = nullptr;
    engine::Sprite* board = nullptr;
    engine::Sprite* title = nullptr;
    engine::Sprite* medalIcon = nullptr;
    engine::Label* costLabel = nullptr;
    engine::Label* noteLabel = nullptr;

private:
    ContinueLayer();

    static ContinueLayer* m_inst;
};
