#pragma once
// A tissue ball: held in a man's hand, flying frame by frame, then fading away.
#include "engine/Node.h"
#include "engine/Particle.h"
#include "engine/Sprite.h"

#include "Battle/DeliveryMan.h"

class TissueBall : public engine::Node {
public:
    enum State { Held = 0, Flying = 1, Fading = 2 };

    static TissueBall* create(DeliveryMan* thrower) { return engine::make<TissueBall>(thrower); }
    explicit TissueBall(DeliveryMan* thrower);

    void showTrail();
    void hideTrail();

    // The thrower may leave the field before his ball has faded; the ball keeps him alive.
    engine::RefPtr<DeliveryMan> thrower;
    Team throwerTeam = Team::User;
    int state = Held;
    int direction = 1;
    int power = 0;
    int remaining = 0;
    bool bounced = false;
    engine::Sprite* sprite = nullptr;
    engine::ParticleSun* trail = nullptr;
};
