#pragma once
// An obstacle on the field: a picture, a box for dragged men, a box for balls, and a reaction.
#include <array>

#include "engine/Node.h"
#include "engine/Sprite.h"

class DB_Hurdle;
class DeliveryMan;
class TissueBall;

class Hurdle : public engine::Node {
public:
    static Hurdle* create(int unused, DB_Hurdle* record) { return engine::make<Hurdle>(unused, record); }
    Hurdle(int unused, DB_Hurdle* record);

    bool isCollisionMan(const DeliveryMan* man) const;
    bool isCollisionBall(const TissueBall* ball) const;

    // The field's tests, for anyone who asks where a man or a ball would be:
    // feet there with that foot box run into it; a ball of that size there meets its ball box
    // (whatever its reaction); it is one a flying ball meets at all (it bounces off it or stops).
    bool stopsFeetAt(engine::Vec2 feet, const std::array<float, 4>& footBox) const;
    bool meetsBallAt(engine::Vec2 ball, engine::Size size) const;
    bool meetsBalls() const;
    float getLimitX() const;
    float getLimitY() const;
    float getLimitW() const;
    float getLimitH() const;

    // Boxes (x, y, w, h) overlap unless one lies wholly beside the other; touching counts.
    static bool overlaps(float ax, float ay, float aw, float ah, float bx, float by, float bw, float bh);

    engine::RefPtr<DB_Hurdle> record;
    bool blocksMen = false;
    bool blocksBalls = false;
    engine::Sprite* sprite = nullptr;
};
