#pragma once
// One battle played by the built-in player in a headless host of its own, from a fresh save whose
// starting values (upgrade levels, men, balls) the run chooses.
#include <string>
#include <vector>

#include "UpgradePlan.h"

struct BattleSetup {
    std::string headless;   // the headless host
    std::string resources;  // its packaged resources
    std::string tables;     // table files that replace the packaged ones; empty for none
    int location = 1;
    int stage = 1;
    long seed = 1;
    UpgradeLevels levels;
    int men = 3;
    int balls = 30;
    int limitSeconds = 300;  // a battle still running then counts as lost
};

struct BattleOutcome {
    bool ran = false;       // the host ran and reported
    bool finished = false;  // the battle came to its result screen
    bool won = false;
    int seconds = 0;        // battle length, from the go signal
    int stars = 0;
    int medals = 0;         // medals the battle awarded
    int throws = 0;
    int hits = 0;
    int hitsTaken = 0;
    int menLeft = 0;   // the men and balls the player owns afterwards
    int ballsLeft = 0;
    std::string error;
};

BattleOutcome playBattle(const BattleSetup& setup);

// Runs a program found on PATH with these arguments, no shell between; its exit code, -1 if it did not run.
int runProgram(const std::vector<std::string>& args);
