#pragma once
// A player that plays the battle on screen through the touches of one finger, a frame at a time:
// the built-in player or the human-like one at one of his levels, chosen by name.
#include <memory>
#include <string>
#include <vector>

class DeliveryMan;

class Player {
public:
    // The seed a human-like player draws his slips from when none is given.
    static constexpr unsigned kDefaultSeed = 20240611;
    // The name of the built-in player, the one chosen when none is.
    static constexpr const char* kBuiltIn = "built-in";
    // The battle runs a frame every 1/60 s; a player plans in those frames.
    static constexpr float kFramesPerSecond = 60.0f;
    static constexpr float kMsPerFrame = 1000.0f / kFramesPerSecond;

    virtual ~Player() = default;

    // One frame of play. False when no battle is on screen (and then no touch is left down).
    virtual bool step() = 0;

    // "built-in", or a level of the human-like player ("practised", "beginner", "careful", "eager"
    // and their quicker and slower hands); null for any other
    // name. The built-in player keeps a sequence of its own and takes no seed.
    static std::unique_ptr<Player> create(const std::string& name, unsigned seed = kDefaultSeed);
    static bool exists(const std::string& name);
    // Every name create() takes, the built-in player first.
    static std::vector<std::string> names();

    // The men both players deal with, by the field's rules and what a person sees: an enemy a ball
    // can hit, on screen; a man of the player's a touch can take up, fully entered.
    static bool inPlay(const DeliveryMan& man);
    static bool readyToTake(const DeliveryMan& man);

protected:
    Player() = default;
    Player(const Player&) = default;
    Player& operator=(const Player&) = default;
};
