#pragma once
// What the players that drive a battle share: the one finger they touch the screen with, where the
// battle stands this frame, the answer to a scene that covers it, and a point that takes up a man.
// The rules they play by are the field's own (ObjLayer, Hurdle, UILayer).
#include "engine/Types.h"

class DeliveryMan;
class GameScene;
class ObjLayer;

class PlayerFinger {
public:
    enum class Battle {
        NoScene,   // nothing runs yet
        Gone,      // no battle on screen or beneath: the player stops
        Fading,    // fading in: nothing reaches the field yet
        OnScreen,  // play
        Covered,   // a scene over the battle (pause, the shop opened by a touch)
    };
    // Where the battle stands; `game` is the battle when there is one.
    static Battle battle(GameScene*& game);

    // A player's frame: plays the battle on screen, answers a scene over it, forgets a battle that is
    // gone. False when no battle is on screen. The player befriends this class for it.
    template <class Player>
    static bool step(Player& player) {
        GameScene* game = nullptr;
        switch (battle(game)) {
            case Battle::NoScene:
                return false;
            case Battle::Fading:
                return true;  // nothing reaches the field while the screen fades in
            case Battle::OnScreen:
                return player.playBattle(*game);
            case Battle::Covered:
                return player.answerInterruption();
            case Battle::Gone:
                break;
        }
        player.forgetBattle();
        return false;
    }

    void press(engine::Vec2 at);
    void move(engine::Vec2 at);
    void lift();
    bool isDown() const { return down_; }
    engine::Vec2 at() const { return at_; }

    // Over the battle the player never pauses; a shop scene opened by mistake is closed again.
    // True when it took the finger off.
    bool answerCover();
    void uncovered() { coveredFrames_ = 0; }

    // A point on the man's body that selects him and him alone, and no button of the display.
    static bool grabPoint(const ObjLayer& field, const DeliveryMan& man, engine::Vec2& point);

private:
    bool down_ = false;
    engine::Vec2 at_;
    int coveredFrames_ = 0;
};
