// Balance report: plays every stage many times with the built-in player through the headless host,
// at the starting upgrades and at the upgrades a player can afford by then, and writes the report.
//
//   tb_balance [--runs N] [--start-runs N] [--jobs N] [--tables DIR] [--stages L-S,...] [--out FILE.md] [--chart FILE.png]
//              [--headless PATH] [--resources DIR] [--limit SECONDS] [--start-only]
// --tables plays on table files that replace the packaged ones (to try a tuning); --start-only plays
// at the starting upgrades only and prints one line a stage instead of writing the report.
#include <json/reader.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "BattleRun.h"
#include "Report.h"
#include "UpgradePlan.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    int runs = 200;
    int startRuns = 0;  // runs at the starting upgrades; 0: as many as `runs`
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    int limitSeconds = 300;
    std::string tables;
    std::string headless;
    std::string resources;
    std::string out = "docs/balance.md";
    std::string chart = "docs/balance.png";
    std::vector<std::pair<int, int>> stages;
    std::string command = "tb_balance";
    bool startOnly = false;  // tuning: the starting upgrades only, one line a stage, no report
};

bool parseStages(const std::string& list, std::vector<std::pair<int, int>>& stages) {
    std::size_t at = 0;
    while (at < list.size()) {
        const std::size_t comma = std::min(list.find(',', at), list.size());
        int location = 0, stage = 0;
        if (std::sscanf(list.substr(at, comma - at).c_str(), "%d-%d", &location, &stage) != 2 || location < 1 ||
            location > 3 || stage < 1 || stage > 10) {
            return false;
        }
        stages.emplace_back(location, stage);
        at = comma + 1;
    }
    return true;
}

bool parseOptions(int argc, char** argv, Options& options) {
    const fs::path self = fs::absolute(argv[0]).parent_path();
    options.headless = (self.filename() == "tools" ? self.parent_path() : self) / "tissueball-headless";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--start-only") {
            options.startOnly = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        if (arg == "--runs") options.runs = std::atoi(value.c_str());
        else if (arg == "--start-runs") options.startRuns = std::atoi(value.c_str());
        else if (arg == "--jobs") options.jobs = std::atoi(value.c_str());
        else if (arg == "--limit") options.limitSeconds = std::atoi(value.c_str());
        else if (arg == "--tables") options.tables = fs::absolute(value);
        else if (arg == "--headless") options.headless = fs::absolute(value);
        else if (arg == "--resources") options.resources = fs::absolute(value);
        else if (arg == "--out") options.out = value;
        else if (arg == "--chart") options.chart = value;
        else if (arg == "--stages") {
            if (!parseStages(value, options.stages)) return false;
        } else {
            return false;
        }
        if (arg != "--headless" && arg != "--resources" && arg != "--out" && arg != "--chart") {
            options.command += " " + arg + " " + value;
        }
    }
    if (options.resources.empty()) options.resources = fs::path(options.headless).parent_path() / "Resources";
    if (options.stages.empty()) {
        for (int location = 1; location <= 3; ++location) {
            for (int stage = 1; stage <= 10; ++stage) options.stages.emplace_back(location, stage);
        }
    }
    if (options.startRuns == 0) options.startRuns = options.runs;
    return options.runs > 0 && options.startRuns > 0 && options.jobs > 0 && options.limitSeconds > 0;
}

Json::Value readTable(const std::string& dir, const std::string& name) {
    std::ifstream in(fs::path(dir) / name, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Json::Value root;
    Json::Reader().parse(text, root, false);
    return root;
}

std::vector<BattleOutcome> playAll(const std::vector<BattleSetup>& setups, int jobs) {
    std::vector<BattleOutcome> outcomes(setups.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (int j = 0; j < jobs; ++j) {
        workers.emplace_back([&] {
            for (std::size_t i = next++; i < setups.size(); i = next++) outcomes[i] = playBattle(setups[i]);
        });
    }
    for (std::thread& worker : workers) worker.join();
    return outcomes;
}

int median(std::vector<int> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The cheapest packs of men and balls: what a player buys to start the next battle as he started this one.
struct Restock {
    int men = 3;
    int balls = 30;
    int manPack = 1, manPrice = 0;
    int ballPack = 1, ballPrice = 0;
    int cost(const BattleOutcome& o) const {
        const int manPacks = (std::max(0, men - o.menLeft) + manPack - 1) / manPack;
        const int ballPacks = (std::max(0, balls - o.ballsLeft) + ballPack - 1) / ballPack;
        return manPacks * manPrice + ballPacks * ballPrice;
    }
};

PlayStats summarise(const std::vector<BattleOutcome>& outcomes, const Restock& restock) {
    PlayStats stats;
    std::vector<int> seconds, winSeconds, medals, restocks;
    int stars = 0, throws = 0, hits = 0;
    for (const BattleOutcome& o : outcomes) {
        if (!o.ran) {
            std::fprintf(stderr, "tb_balance: a run failed: %s\n", o.error.c_str());
            continue;
        }
        stats.runs += 1;
        stats.unfinished += o.finished ? 0 : 1;
        seconds.push_back(o.seconds);
        throws += o.throws;
        hits += o.hits;
        if (o.won) {
            stats.wins += 1;
            stars += o.stars;
            winSeconds.push_back(o.seconds);
            medals.push_back(o.medals);
            restocks.push_back(restock.cost(o));
        }
    }
    stats.medianSeconds = median(seconds);
    stats.medianWinSeconds = median(winSeconds);
    stats.medianMedals = median(medals);
    stats.medianRestock = median(restocks);
    stats.meanStars = stats.wins > 0 ? static_cast<double>(stars) / stats.wins : 0.0;
    stats.accuracy = throws > 0 ? static_cast<double>(hits) / throws : 0.0;
    return stats;
}

std::vector<BattleSetup> setupsFor(int runs, const BattleSetup& base, int location, int stage) {
    std::vector<BattleSetup> setups;
    for (int run = 0; run < runs; ++run) {
        BattleSetup setup = base;
        setup.location = location;
        setup.stage = stage;
        setup.seed = 1000L * ((location - 1) * 10 + stage) + run + 1;
        setups.push_back(setup);
    }
    return setups;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: tb_balance [--runs N] [--start-runs N] [--jobs N] [--tables DIR] [--stages L-S,...] [--out FILE.md] "
                     "[--chart FILE.png] [--headless PATH] [--resources DIR] [--limit SECONDS] [--start-only]\n");
        return 2;
    }
    const std::string dat = options.tables.empty() ? options.resources + "/dat" : options.tables;
    UpgradePlan plan;
    const Json::Value init = readTable(dat, "init.dat");
    const Json::Value enemies = readTable(dat, "stage_enemy.dat");
    if (!plan.load(dat) || !init.isArray() || init.empty() || !enemies.isArray()) {
        std::fprintf(stderr, "tb_balance: cannot read the tables in %s\n", dat.c_str());
        return 1;
    }
    BattleSetup base;
    base.headless = options.headless;
    base.resources = options.resources;
    base.tables = options.tables;
    base.limitSeconds = options.limitSeconds;
    base.men = init[0]["MAN_CNT"].asInt();
    base.balls = init[0]["BALL_CNT"].asInt();
    for (int u = 0; u < 4; ++u) base.levels.level[u] = std::max(1, init[0][UpgradePlan::kLevelKeys[u]].asInt());
    const Json::Value men = readTable(dat, "buy_man.dat");
    const Json::Value balls = readTable(dat, "buy_ball.dat");
    Restock restock;
    restock.men = base.men;
    restock.balls = base.balls;
    if (men.isArray() && !men.empty() && balls.isArray() && !balls.empty()) {
        restock.manPack = std::max(1, men[0]["NUM"].asInt());
        restock.manPrice = men[0]["NEED_MEDAL"].asInt();
        restock.ballPack = std::max(1, balls[0]["NUM"].asInt());
        restock.ballPrice = balls[0]["NEED_MEDAL"].asInt();
    }
    std::map<std::pair<int, int>, bool> timeAttack;
    for (const Json::Value& record : enemies) {
        const auto key = std::make_pair(record["LOCATION_NO"].asInt(), record["STAGE_NO"].asInt());
        if (!timeAttack.count(key)) timeAttack[key] = record["MODE"].asInt() == 1;
    }

    // At the starting upgrades every stage is independent: all runs at once.
    std::vector<BattleSetup> all;
    for (const auto& [location, stage] : options.stages) {
        const auto setups = setupsFor(options.startRuns, base, location, stage);
        all.insert(all.end(), setups.begin(), setups.end());
    }
    const std::vector<BattleOutcome> atStart = playAll(all, options.jobs);
    if (options.startOnly) {
        for (std::size_t s = 0; s < options.stages.size(); ++s) {
            const PlayStats stats = summarise({atStart.begin() + static_cast<long>(s) * options.startRuns,
                                               atStart.begin() + static_cast<long>(s + 1) * options.startRuns},
                                              restock);
            std::printf("%d-%d wins %d runs %d median %d unfinished %d accuracy %.2f stars %.2f medals %d won-median %d\n",
                        options.stages[s].first, options.stages[s].second, stats.wins, stats.runs, stats.medianSeconds,
                        stats.unfinished, stats.accuracy, stats.meanStars, stats.medianMedals, stats.medianWinSeconds);
        }
        return 0;
    }

    // At the affordable upgrades each stage depends on the medals of the ones before it.
    std::vector<StageRow> rows;
    int earned = init[0]["MEDAL_CNT"].asInt();
    int purse = earned;
    UpgradeLevels levels = base.levels;
    for (std::size_t s = 0; s < options.stages.size(); ++s) {
        const auto [location, stage] = options.stages[s];
        StageRow row;
        row.location = location;
        row.stage = stage;
        row.timeAttack = timeAttack[{location, stage}];
        row.atStart = summarise({atStart.begin() + static_cast<long>(s) * options.startRuns,
                                 atStart.begin() + static_cast<long>(s + 1) * options.startRuns},
                                restock);
        levels = plan.spend(levels, purse);
        row.affordableLevels = levels;
        row.medalsBefore = earned;
        BattleSetup upgraded = base;
        upgraded.levels = levels;
        row.affordable = summarise(playAll(setupsFor(options.runs, upgraded, location, stage), options.jobs), restock);
        const int net = std::max(0, row.affordable.medianMedals - row.affordable.medianRestock);
        earned += net;
        purse += net;
        std::fprintf(stderr, "%d-%d: win %3.0f%% / %3.0f%%, median %d s / %d s, levels %d/%d/%d/%d\n", location, stage,
                     row.atStart.winRate() * 100, row.affordable.winRate() * 100, row.atStart.medianSeconds,
                     row.affordable.medianSeconds, levels.level[0], levels.level[1], levels.level[2], levels.level[3]);
        rows.push_back(row);
    }

    ReportContext context;
    context.runsPerStage = options.runs;
    context.startRunsPerStage = options.startRuns;
    context.limitSeconds = options.limitSeconds;
    context.startMen = base.men;
    context.startBalls = base.balls;
    char rule[160];
    std::snprintf(rule, sizeof rule, "%d medals a man, %d medals for %d balls, back to %d men and at least %d balls",
                  restock.manPrice / restock.manPack, restock.ballPrice, restock.ballPack, restock.men, restock.balls);
    context.restockRule = rule;
    context.startLevels = base.levels;
    context.command = options.command;
    const fs::path chart = options.chart;
    std::ofstream(options.out) << markdownReport(rows, context, chart.filename().string());
    const fs::path svg = fs::path(chart).replace_extension(".svg");
    std::ofstream(svg) << chartSvg(rows);
    const bool drawn = runProgram({"rsvg-convert", "--format=png", "--output=" + chart.string(), svg.string()}) == 0;
    fs::remove(svg);
    if (!drawn) std::fprintf(stderr, "tb_balance: rsvg-convert could not draw %s\n", chart.c_str());
    std::printf("wrote %s and %s\n", options.out.c_str(), chart.c_str());
    for (const auto& [what, met] : curveChecks(rows)) std::printf("%s %s\n", met ? "met:    " : "NOT MET:", what.c_str());
    return drawn ? 0 : 1;
}
