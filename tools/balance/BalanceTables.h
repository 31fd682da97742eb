#pragma once
// What the report plans with, from the tables the battles are played on: a new player's starting
// values, the packs that buy back men and balls, the upgrade ladders and each stage's mode.
#include <map>
#include <utility>

#include "Economy.h"
#include "UpgradePlan.h"

class TableFiles;

struct StageMode {
    bool timeAttack = false;
    int timeLimit = 0;  // a time attack's clock, whole seconds
};

struct BalanceTables {
    UpgradeLevels startLevels;
    int startMen = 3;
    int startBalls = 30;
    int startMedals = 0;
    Restock restock;  // back to the starting men and balls, from the first pack of each
    UpgradePlan plan;
    std::map<std::pair<int, int>, StageMode> stages;  // by location and stage

    // Reads them as the game does; false when the starting values, a ladder or every stage is missing.
    bool load(const TableFiles& files);
    // The mode of a stage; a normal one when the tables have no record of it.
    StageMode modeOf(int location, int stage) const;
};
