#pragma once
// Battles played in this process: the game is launched once on a software surface with no window,
// and each battle is entered as the stage map enters it, from a new player's save whose starting
// values (upgrade levels, men, balls) the run chooses, with a random seed of its own.
#include <memory>
#include <string>
#include <vector>

#include "UpgradePlan.h"

struct BattleSetup {
    std::string player = "built-in";  // or a level of the human-like player
    int location = 1;
    int stage = 1;
    long seed = 1;
    UpgradeLevels levels;
    int men = 3;
    int balls = 30;
    int limitSeconds = 300;  // a battle still running then counts as lost
};

struct BattleOutcome {
    bool ran = false;       // the battle was entered and played
    bool finished = false;  // it came to its result screen
    bool won = false;
    int seconds = 0;        // battle length, from the go signal
    int stars = 0;
    int medals = 0;         // medals the battle awarded
    int throws = 0;
    int hits = 0;
    int hitsTaken = 0;
    int menLeft = 0;   // the men and balls the player owns afterwards
    int ballsLeft = 0;
};

class BattleHost {
public:
    // Launches the game on the packaged resources, with table files from `tables` (empty for none)
    // replacing the packaged ones; false (on standard error) when it cannot.
    bool start(const std::string& resources, const std::string& tables);
    BattleHost();
    ~BattleHost();
    BattleHost(const BattleHost&) = delete;
    BattleHost& operator=(const BattleHost&) = delete;

    BattleOutcome play(const BattleSetup& setup);

    // A battle cut off at its time limit leaves its scene running: the host is not used again then.
    bool reusable() const { return reusable_; }

private:
    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
    std::string writable_;
    bool reusable_ = true;
};

// Runs a program found on PATH with these arguments, no shell between; its exit code, -1 if it did not run.
int runProgram(const std::vector<std::string>& args);
