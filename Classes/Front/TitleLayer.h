#pragma once
// The title art: the two teams facing each other over the title board, and the intro that brings
// each piece in, preloads the game's sounds and makes the long-lived scenes.
#include <array>

#include "engine/Layer.h"
#include "engine/Sprite.h"

class TitleLayer : public engine::Layer {
public:
    static TitleLayer* getInstance();
    static bool hasInstance() { return m_inst != nullptr; }
    static void destroyInstance();
    ~TitleLayer() override;

    // Every picture waits in its start state whenever the title scene comes on the stage.
    void onEnter() override;

    void titleInAni();
    void charInAni();
    void vsEnterAni();
    void ballAni();
    void dustAni();
    void loadingAni();
    void loadingAniCB();
    void preloading();
    void checkBanner();
    // The finished title at once, without the loading mark.
    void reenter();

    // Pictures that slide down into place while fading in.
    enum Slider { kBlueTeam, kRedTeam, kTitleBoard, kTitleTissue, kTitleBall, kRightsLine, kSliderCount };

    engine::Sprite* blueTeam = nullptr;
    engine::Sprite* redTeam = nullptr;
    engine::Sprite* versusMark = nullptr;
    engine::Sprite* titleBoard = nullptr;
    engine::Sprite* titleTissue = nullptr;
    engine::Sprite* tissueBall = nullptr;
    engine::Sprite* dust = nullptr;
    engine::Sprite* titleBall = nullptr;
    engine::Sprite* rightsLine = nullptr;
    engine::Sprite* loadingMark = nullptr;

private:
    struct Placement {
        engine::Sprite* sprite;
        engine::Vec2 finished;
        engine::Vec2 start;
    };

    TitleLayer();
    engine::Sprite* addPicture(const char* file, engine::Vec2 anchor, engine::Vec2 position, int z);
    void putStartState();
    void slideIn(Slider slider) const;

    std::array<Placement, kSliderCount> sliders_{};

    static TitleLayer* m_inst;
};
