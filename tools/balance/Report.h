#pragma once
// The balance report: per stage and per player model, how the battles go at the starting upgrades
// and at the upgrades that model's player can afford by then; written as a Markdown page and a chart.
#include <string>
#include <vector>

#include "Statistics.h"
#include "UpgradePlan.h"

// One model (a player) on one stage.
struct ModelRow {
    PlayStats atStart;
    PlayStats affordable;
    UpgradeLevels affordableLevels;
    int medalsBefore = 0;  // medals earned by then, upgrades bought from them
};

struct StageRow {
    int location = 1;
    int stage = 1;
    bool timeAttack = false;
    int timeLimit = 0;             // a time attack's clock, seconds
    std::vector<ModelRow> models;  // in the order of ReportContext::models
};

struct ReportContext {
    std::vector<std::string> models;  // player names; the first is the one the tables are tuned for
    std::vector<std::string> modelNotes;  // what each stands for
    int runsPerStage = 0;       // at the affordable upgrades
    int startRunsPerStage = 0;  // at the starting upgrades
    int limitSeconds = 0;
    int startMen = 0;
    int startBalls = 0;
    std::string seeds;  // which seed range, in words
    std::string restockRule;
    std::string command;
    double runMinutes = 0;
    int workers = 0;
};

// One line per requirement of the difficulty curve for the tuned model (the first; the built-in one
// is the upper bound), with whether the rows meet it.
std::vector<std::pair<std::string, bool>> curveChecks(const std::vector<StageRow>& rows,
                                                      const std::vector<std::string>& models);
// Every way of playing at the practised level (each model but the built-in player and the
// beginner): every stage at his affordable upgrades won at least 40% of the time.
std::vector<std::pair<std::string, bool>> waysChecks(const std::vector<StageRow>& rows,
                                                     const std::vector<std::string>& models);
// For the tuned model at the starting upgrades, per location: the stages that rise beyond the noise.
std::vector<std::string> startRises(const std::vector<StageRow>& rows);
// What a player model stands for, in words.
std::string playerNote(const std::string& player);
// One stage's runs at the starting upgrades for one player, as one line.
std::string startLine(int location, int stage, const std::string& player, const PlayStats& stats);
std::string markdownReport(const std::vector<StageRow>& rows, const ReportContext& context, const std::string& chartName);
std::string chartSvg(const std::vector<StageRow>& rows, const std::vector<std::string>& models);
