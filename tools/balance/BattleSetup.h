#pragma once
// What a worker is asked to play, and what it answers: one battle from a new player's save whose
// starting values (upgrade levels, men, balls) the run chooses, with a random seed of its own.
#include <string>

#include "UpgradePlan.h"

struct BattleSetup {
    std::string player = "built-in";  // a name Player::create takes
    int location = 1;
    int stage = 1;
    long seed = 1;
    UpgradeLevels levels;
    int men = 3;
    int balls = 30;
    int limitSeconds = 300;  // a battle still running then counts as lost
    // The save's progress: the location reached and the stages cleared there, which the game's own
    // rules read to award medals and to send a lost battle back.
    int reachedLocation = 1;
    int clearedStages = 0;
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
    // The save's progress afterwards, as the game left it, and what a loss took (the continue offer
    // gives it back).
    int reachedLocation = 1;
    int clearedStages = 0;
    int clearedStagesBeforeLoss = 0;
    bool allCleared = false;
};
