#pragma once
// One man on the battle field, of the player's team or an enemy team. It only switches its
// animation with its state; the field decides what happens to it.
#include <array>

#include "engine/Node.h"
#include "engine/Sprite.h"

class DB_StageSpawn;

// A man's side, and the colours he and his balls wear: the player's, or an enemy location's.
enum class Team : int { User = 0, Green = 1, Yellow = 2, Blue = 3 };

// The number the state dump writes for a team.
constexpr int teamCode(Team team) { return static_cast<int>(team); }

class Hurdle;
class TissueBall;

class DeliveryMan : public engine::Node {
public:
    enum State { Waiting = 0, Move = 1, Stand = 2, Charge = 3, Attack = 4, Attacked = 5, Stun = 6, Tumble = 7, Die = 8 };

    static DeliveryMan* create(int state, Team team, int hp, int maxHp, DB_StageSpawn* spawn) {
        return engine::make<DeliveryMan>(state, team, hp, maxHp, spawn);
    }
    DeliveryMan(int state, Team team, int hp, int maxHp, DB_StageSpawn* spawn);

    // The enemies of a location wear its colours (1 green, 2 yellow, 3 blue).
    static Team enemyTeamOf(int location) { return static_cast<Team>(location); }
    bool isUsers() const { return team == Team::User; }

    void move();
    void stand();
    void charge();
    void attack();
    void attacked();
    void stun();
    void tumble();
    void die();
    void spawn();
    void refresh();

    // The man's walking speed from his AI record; 0 for the player's men.
    float getMoveSpeed() const;

    int state;
    Team team;
    int hp;
    int maxHp;
    engine::RefPtr<DB_StageSpawn> spawnRecord;
    int aiTimer = 0;
    float heading = 0.0f;
    TissueBall* heldBall = nullptr;  // the field keeps the ball in its list while it is held
    Hurdle* hurdleInside = nullptr;  // an obstacle on the field, which outlives the drag
    // Where his feet are, from the left edge of his 70-wide node: what obstacles meet.
    static constexpr std::array<float, 4> kFootBox{8.0f, 0.0f, 54.0f, 30.0f};
    std::array<float, 4> footBox = kFootBox;

    engine::Sprite* body = nullptr;
    engine::Sprite* hpBack = nullptr;
    engine::Sprite* hpBar = nullptr;

private:
    void setBars(engine::Vec2 bar, engine::Vec2 frame);
    void setLyingBars();
    void play(engine::Animation* animation, bool forever = false);

    engine::RefPtr<engine::Animation> slowWalkAni_;
    engine::RefPtr<engine::Animation> walkAni_;
    engine::RefPtr<engine::Animation> fastWalkAni_;
    engine::RefPtr<engine::Animation> standAni_;
    engine::RefPtr<engine::Animation> chargeAni_;
    engine::RefPtr<engine::Animation> attackAni_;
    engine::RefPtr<engine::Animation> hitAni_;
    engine::RefPtr<engine::Animation> stunAni_;
    engine::RefPtr<engine::Animation> fallAni_;
};
