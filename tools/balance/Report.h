#pragma once
// The balance report: per stage, how the built-in player fares at the starting upgrades and at the
// upgrades a player can afford by then; written as a Markdown page and a chart.
#include <string>
#include <vector>

#include "UpgradePlan.h"

struct PlayStats {
    int runs = 0;
    int wins = 0;
    int unfinished = 0;     // still running at the time limit
    int medianSeconds = 0;  // battle length over all runs
    int medianWinSeconds = 0;  // over the wins
    double meanStars = 0;   // over the wins
    int medianMedals = 0;   // over the wins
    int medianRestock = 0;  // over the wins: medals that buy back the men and balls used
    double accuracy = 0;    // hits per throw
    double winRate() const { return runs > 0 ? static_cast<double>(wins) / runs : 0.0; }
};

struct StageRow {
    int location = 1;
    int stage = 1;
    bool timeAttack = false;
    PlayStats atStart;
    PlayStats affordable;
    UpgradeLevels affordableLevels;
    int medalsBefore = 0;  // medals earned by then, upgrades bought from them
};

struct ReportContext {
    int runsPerStage = 0;       // at the affordable upgrades
    int startRunsPerStage = 0;  // at the starting upgrades
    int limitSeconds = 0;
    int startMen = 0;
    int startBalls = 0;
    std::string restockRule;
    UpgradeLevels startLevels;
    std::string command;
};

// One line per requirement of the difficulty curve, with whether the rows meet it.
std::vector<std::pair<std::string, bool>> curveChecks(const std::vector<StageRow>& rows);
std::string markdownReport(const std::vector<StageRow>& rows, const ReportContext& context, const std::string& chartName);
std::string chartSvg(const std::vector<StageRow>& rows);
