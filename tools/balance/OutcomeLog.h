#pragma once
// One line a battle, to a CSV file, for looking into how a stage is lost.
#include <fstream>
#include <string>
#include <vector>

#include "BattleSetup.h"
#include "SeedPlan.h"

class OutcomeLog {
public:
    // No file, no log; a file that cannot be written is said so on standard error.
    explicit OutcomeLog(const std::string& file);

    // The battles played, each beside its set-up; those that did not run are left out.
    void add(const std::vector<BattleSetup>& setups, const std::vector<BattleOutcome>& outcomes, Upgrades upgrades);

private:
    std::ofstream out_;
};
