#pragma once
// The human-like player: plays the battle as a person of a given skill does, with one finger and
// only what the screen shows. He sees the field a moment late, drags at a hand's speed, pauses
// between throws, aims by the holds he has learned (where a ball of each hold flies, not a
// simulation of its flight) and misjudges the hold now and then; he judges the balls coming at
// his men by their straight line; an enemy gone into hiding he waits for, gauge full, where he last
// saw him in the open. Beside the built-in player (AutoPlayer), which plays far better.
#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <vector>

#include "Battle/HumanSkill.h"
#include "Battle/Player.h"
#include "Battle/PlayerFinger.h"
#include "engine/Types.h"

class DeliveryMan;
class GameScene;
class ObjLayer;

class HumanPlayer : public Player {
public:
    explicit HumanPlayer(HumanSkill skill, unsigned seed = kDefaultSeed);

    bool step() override;

    const HumanSkill& skill() const { return skill_; }

    // What he has learned of a hold: the stretch of its flight, from the hand, where the ball can hit.
    struct Reach {
        int power = 0;
        engine::Vec2 from;  // where it starts to hit
        engine::Vec2 to;    // where it comes down
    };
    static Reach reachOf(int power);

private:
    friend class PlayerFinger;
    // One frame of the screen as he saw it.
    struct Sight {
        struct Thing {
            const void* id;
            engine::Vec2 at;
            float scale;
        };
        std::vector<Thing> enemies;  // their feet
        std::vector<Thing> incoming;  // the enemies' balls in flight
        std::vector<Thing> pickups;
    };
    struct Plan {
        bool found = false;
        const void* enemy = nullptr;
        int power = 0;
        engine::Vec2 stand;
        float costMs = 0.0f;
        bool ambush = false;   // a full gauge waiting for a hidden enemy at the place he stood in the open
        engine::Vec2 lookout;
    };

    bool playBattle(GameScene& game);
    bool answerInterruption();
    void forgetBattle();
    void look(const ObjLayer& field);
    const Sight& seen() const;
    engine::Vec2 velocityOf(const void* id, bool ball) const;

    void chooseTouch(const ObjLayer& field);
    void playHeld(const ObjLayer& field, DeliveryMan* man);
    Plan planThrow(const ObjLayer& field, const DeliveryMan& man, long long heldMs, bool mayWait);
    Plan bestThrow(const ObjLayer& field, const DeliveryMan& man, long long heldMs, bool careful, bool atLookouts) const;
    bool ambushDue() const;
    bool aimFrom(const ObjLayer& field, const Sight::Thing& enemy, const Reach& reach, bool careful,
                 engine::Vec2& stand) const;
    bool patient() const;
    bool nearestPickup(const DeliveryMan& man, engine::Vec2& stand) const;
    int framesToHit(engine::Vec2 feet, float scale) const;
    bool escapeFrom(const ObjLayer& field, const DeliveryMan& man, engine::Vec2& to) const;
    float clearance(engine::Vec2 feet, float scale) const;
    bool walkable(const ObjLayer& field, const DeliveryMan* man, engine::Vec2 from, engine::Vec2 to) const;
    bool throwClear(const ObjLayer& field, engine::Vec2 hand, engine::Vec2 target) const;
    void dragToward(const ObjLayer& field, const DeliveryMan& man, engine::Vec2 goal);
    int releaseHoldMs(int power);

    void press(engine::Vec2 at);
    void lift();
    void release();  // the finger is off: no man held, the pause before the next touch begins

    HumanSkill skill_;
    std::vector<Reach> reaches_;  // one for each learned hold
    std::deque<Sight> sights_;    // the last frames, newest at the back
    std::minstd_rand random_;
    std::normal_distribution<float> unit_{0.0f, 1.0f};
    std::uniform_real_distribution<float> share_{0.0f, 1.0f};
    std::map<const void*, bool> noticed_;  // balls coming down, and whether he noticed each
    std::map<const void*, engine::Vec2> lookouts_;  // where each enemy last stood in the open

    PlayerFinger finger_;
    engine::Vec2 grab_;                  // finger minus the held man's feet
    const DeliveryMan* held_ = nullptr;  // only compared, never followed
    int framesUp_ = 1000;                // frames since the finger last let go
    int framesWaiting_ = 0;              // frames with balls and no throw in sight
    Plan plan_;
    int releaseMs_ = 0;      // the hold this throw will let go at
    bool fetching_ = false;  // the held man goes for a pick-up
    engine::Vec2 fetchAt_;
    engine::Vec2 aimError_;
};
