#pragma once
// The prologue's five pages on dark brown, the page-turning hint, and the next button that shows
// on the last page and ends the prologue.
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

class ListView;

class PrologueLayer : public engine::LayerColor {
public:
    static PrologueLayer* create() { return engine::make<PrologueLayer>(); }
    PrologueLayer();

    bool touchBegan(engine::Touch* touch) override;
    // Shows the hint on the first page and the next button on the last one.
    void exitAni();
    bool isOnLastPage() const;

    static constexpr int kPages = 5;
    static constexpr engine::Color4B kColor{42, 29, 23, 255};

    ListView* pageList = nullptr;
    engine::Label* hint = nullptr;
    engine::Sprite* nextButton = nullptr;
};
