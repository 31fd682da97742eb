#pragma once
// The built-in player: plays the battle on screen as a person would, with one finger. It reads the
// field to decide and acts only through the touches a finger makes, at most one a frame: it picks
// one of the player's men, drags him clear of incoming balls and around obstacles, over pick-ups
// when balls run low, and lets go when the hold has grown to the power whose flight meets an enemy.
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "Battle/Player.h"
#include "Battle/PlayerFinger.h"
#include "engine/Types.h"

namespace engine {
class Scene;
}
class DeliveryMan;
class GameScene;
class Hurdle;
class ObjLayer;

class AutoPlayer : public Player {
public:
    bool step() override;

    // One frame of a ball's flight: where the ball is after it, and whether it can hit there.
    struct FlightPoint {
        engine::Vec2 at;
        bool canHit = false;
    };
    // The rest of a flight, frame by frame, as the field moves a ball: direction +1 flies up the
    // field (a player's throw), -1 down it. Obstacles are not in it.
    static std::vector<FlightPoint> flight(engine::Vec2 at, int power, int remaining, int direction, bool fullPower);
    // The power a release gives after holding `heldMs`.
    static int powerOfHold(long long heldMs, bool fullPower);
    // Frames to hold for `power` at least: the game clock counts 1000/60 ms a frame.
    static int holdFrames(int power);
    // The box a ball hits a man in: 70x100 at his scale, his feet at the middle of its bottom.
    static engine::Rect bodyBox(engine::Vec2 feet, float scale);

private:
    friend class PlayerFinger;
    struct Look;
    struct Shot {
        bool hits = false;
        float margin = 0.0f;  // how far inside the box the ball meets it
    };

    bool playBattle(GameScene& game);
    bool answerInterruption();
    void forgetBattle();
    void liftFinger();
    void pressFinger(engine::Vec2 at);
    void moveFinger(engine::Vec2 at);

    void touchAMan(const Look& look);
    void steerHeldMan(const Look& look, DeliveryMan* man);
    bool mayLift(const ObjLayer& field) const;
    int lateFrames();
    bool shouldRelease(const Look& look, const DeliveryMan* man) const;
    bool chargeOutgrown(const Look& look, const DeliveryMan* man) const;
    Shot judgeShot(const Look& look, engine::Vec2 start, int power) const;

    engine::Vec2 goalFor(const Look& look, const DeliveryMan* man) const;
    bool pickupGoal(const Look& look, const DeliveryMan* man, engine::Vec2& goal) const;
    bool aimGoal(const Look& look, engine::Vec2 feet, long long heldMs, bool atLures, engine::Vec2& goal,
                 float& cost) const;
    engine::Vec2 nextFeet(const Look& look, const DeliveryMan* man, engine::Vec2 goal) const;
    engine::Vec2 steer(const Look& look, const DeliveryMan* man, engine::Vec2 from, engine::Vec2 toward) const;
    const Hurdle* firstInTheWay(const Look& look, const DeliveryMan* man, engine::Vec2 from, engine::Vec2 to) const;
    bool cornerAround(const Look& look, const DeliveryMan* man, const Hurdle& wall, engine::Vec2 from, engine::Vec2 to,
                      engine::Vec2& corner) const;
    int firstHitFrame(const Look& look, engine::Vec2 from, engine::Vec2 to, float scale) const;
    bool blocked(const Look& look, const DeliveryMan* man, engine::Vec2 feet) const;

    PlayerFinger finger_;
    engine::Vec2 grab_;                 // finger minus the held man's feet
    const DeliveryMan* held_ = nullptr;  // only compared, never followed
    int framesUp_ = 1000;  // frames since the finger last let go
    int releaseIn_ = -1;  // frames until a decided release
    int framesCharging_ = 0;
    int planAge_ = 0;     // frames the goal below is still followed
    engine::Vec2 goal_;
    engine::Vec2 aimError_;  // how this throw misjudges where the enemies stand
    // When each pick-up was first seen, by its address: it lasts 5 s from its appearance.
    std::map<const void*, uint64_t> pickupsSeen_;
    engine::Size ballSize_{40.0f, 40.0f};
    std::minstd_rand random_{20240611};  // its own: the game's random sequence stays the game's
};
