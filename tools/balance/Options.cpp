/*
 * Turns the command line into checked settings. Arguments are read from left to right, and one
 * that is not understood ends the reading with false, leaving the fields set so far as they are.
 * Defaults that depend on other options are filled in after the loop, and the ranges are checked
 * last. Along the way the options that change the figures are gathered into the command line that
 * the report quotes.
 */
#include "Options.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "Battle/Player.h"
#include "SeedPlan.h"

namespace fs = std::filesystem;

namespace {

// Empty items are kept: "a,,b" gives three, and an empty list gives one empty item, so the result
// is never empty. An `at` equal to the size is still a valid start for substr, which is how a
// trailing comma yields its empty item.
std::vector<std::string> splitList(const std::string& list) {
    std::vector<std::string> items;
    std::size_t at = 0;
    while (at <= list.size()) {
        const std::size_t comma = std::min(list.find(',', at), list.size());
        items.push_back(list.substr(at, comma - at));
        at = comma + 1;
    }
    return items;
}

bool parseStages(const std::string& list, std::vector<std::pair<int, int>>& stages) {
    for (const std::string& item : splitList(list)) {
        int location = 0, stage = 0;
        if (std::sscanf(item.c_str(), "%d-%d", &location, &stage) != 2 || location < 1 || location > 3 || stage < 1 ||
            stage > 10) {
            return false;
        }
        stages.emplace_back(location, stage);
    }
    return true;
}

bool parseLevels(const std::string& text, UpgradeLevels& levels) {
    auto& l = levels.level;
    return std::sscanf(text.c_str(), "%d/%d/%d/%d", &l[0], &l[1], &l[2], &l[3]) == 4 &&
           std::all_of(l.begin(), l.end(), [](int v) { return v >= 1 && v <= 10; });
}

// Options that only say where things are, or how fast to go, leave the report's command line alone.
bool changesFigures(const std::string& option) {
    return option != "--resources" && option != "--out" && option != "--chart" && option != "--jobs" &&
           option != "--outcomes";
}

}  // namespace

bool Options::parse(const std::vector<std::string>& args, const std::string& self, int cores) {
    const fs::path dir = self;
    // A program in /x/tools finds /x/Resources; one in any other directory looks for Resources
    // beside itself. --resources replaces this below.
    resources = (dir.filename() == "tools" ? dir.parent_path() : dir) / "Resources";
    jobs = cores;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--campaign") {
            campaign = true;
            command += " " + arg;
            // Only the default name is swapped, so a chart named otherwise before --campaign is
            // kept, and one named after it replaces this.
            if (chart == "docs/balance.png") chart = "docs/campaign.png";
            continue;
        }
        if (arg == "--start-only" || arg == "--quiet") {
            (arg == "--quiet" ? quiet : startOnly) = true;
            if (arg == "--start-only") command += " " + arg;
            continue;
        }
        // From here on an option needs a value, so one that stands last is refused.
        if (i + 1 >= args.size()) return false;
        const std::string& value = args[++i];
        // atoi gives 0 for text that is not a number; for the runs, the jobs and the limit the
        // final check then refuses it.
        if (arg == "--runs") runs = std::atoi(value.c_str());
        else if (arg == "--start-runs") startRuns = std::atoi(value.c_str());
        else if (arg == "--jobs") jobs = std::atoi(value.c_str());
        else if (arg == "--limit") limitSeconds = std::atoi(value.c_str());
        else if (arg == "--tables") tables = fs::absolute(value);
        else if (arg == "--resources") resources = fs::absolute(value);
        else if (arg == "--out") out = value;
        else if (arg == "--chart") chart = value;
        else if (arg == "--outcomes") outcomes = value;
        else if (arg == "--cap") cap = std::atoi(value.c_str());
        else if (arg == "--present") present = std::atoi(value.c_str());
        else if (arg == "--reserve") reserve = std::atoi(value.c_str());
        else if (arg == "--players") {
            players = splitList(value);
            if (!std::all_of(players.begin(), players.end(), Player::exists)) return false;
        } else if (arg == "--seeds") {
            if (value != "tuning" && value != "reporting") return false;
            reportingSeeds = value == "reporting";
        } else if (arg == "--stages") {
            if (!parseStages(value, stages)) return false;
        } else if (arg == "--levels") {
            UpgradeLevels fixed;
            if (!parseLevels(value, fixed)) return false;
            fixedLevels = fixed;
        } else {
            return false;
        }
        // Reached only by options accepted above: "--runs 50 --jobs 4" leaves "tb_balance --runs
        // 50".
        if (changesFigures(arg)) command += " " + arg + " " + value;
    }
    if (stages.empty()) {
        for (int location = 1; location <= 3; ++location) {
            for (int stage = 1; stage <= 10; ++stage) stages.emplace_back(location, stage);
        }
    }
    // Has to wait until the loop is over, since --runs may follow --start-runs, and has to come
    // before the check below that startRuns is above 0.
    if (startRuns == 0) startRuns = runs;
    if (campaign && (runs > SeedPlan::kMostCampaignRuns || cap < 1 || cap > SeedPlan::kMostCampaignBattles || present < 0 ||
                     reserve < 0)) {
        return false;
    }
    return runs > 0 && startRuns > 0 && runs <= SeedPlan::kMostRuns && startRuns <= SeedPlan::kMostRuns && jobs > 0 &&
           limitSeconds > 0 && !players.empty();
}
