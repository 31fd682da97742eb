#pragma once
// The balance tool's command line.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "UpgradePlan.h"

struct Options {
    static constexpr const char* kUsage =
        "usage: tb_balance [--runs N] [--start-runs N] [--jobs N] [--players A,B,...] [--seeds tuning|reporting] "
        "[--tables DIR] [--stages L-S,...] [--out FILE.md] [--chart FILE.png] [--resources DIR] [--limit SECONDS] "
        "[--levels P/H/R/C] [--outcomes FILE.csv] [--start-only] [--quiet]\n"
        "       tb_balance --campaign [--runs N] [--cap BATTLES] [--present MEDALS] [--reserve MEDALS] [--jobs N] [--players A,B,...] "
        "[--seeds tuning|reporting] [--tables DIR] [--out FILE.md] [--chart FILE.png] [--resources DIR] [--quiet]\n"
        "players: built-in and the human-like levels (practised, beginner, ...); the first is the one the requirements are for\n"
        "--campaign plays the whole campaign from a new save, runs of it per player, without the daily present and "
        "with one of MEDALS (0: without only), and writes its section of the report\n";

    int runs = 100;
    int startRuns = 0;  // runs at the starting upgrades; 0: as many as `runs`
    int jobs = 1;
    int limitSeconds = 300;
    std::vector<std::string> players{"practised", "beginner", "built-in"};
    bool reportingSeeds = true;
    std::string tables;
    std::string resources;
    std::string out = "docs/balance.md";
    std::string chart = "docs/balance.png";
    std::vector<std::pair<int, int>> stages;  // every stage of the campaign unless given
    std::string command = "tb_balance";       // as the report names it: the options that change its figures
    bool startOnly = false;
    std::optional<UpgradeLevels> fixedLevels;  // affordable runs at these levels, not the earned ones
    std::string outcomes;                      // a CSV file of every battle, when given
    bool quiet = false;                        // no progress lines
    bool campaign = false;                     // whole campaigns, not stages one by one
    int cap = 2000;                            // battles a campaign run may play
    int present = 100;                         // the daily present's medals in the campaign's runs with it
    int reserve = 0;                           // medals a campaign run keeps back from upgrades

    // Reads the arguments after the program's name. `self` is the program's directory (the packaged
    // resources are found from it) and `cores` the default number of workers. False on anything it
    // does not take.
    bool parse(const std::vector<std::string>& args, const std::string& self, int cores);
};
