// Balance report: plays every stage many times with every player model, in worker processes that
// each run the game in-process, at the starting upgrades and at the upgrades each player can
// afford by then, and writes the report.
//
//   tb_balance [--runs N] [--start-runs N] [--jobs N] [--players A,B,...] [--seeds tuning|reporting]
//              [--tables DIR] [--stages L-S,...] [--out FILE.md] [--chart FILE.png] [--resources DIR]
//              [--limit SECONDS] [--levels P/H/R/C] [--outcomes FILE.csv] [--start-only] [--quiet]
// --tables plays on table files that replace the packaged ones (to try a tuning); --start-only plays
// at the starting upgrades only and prints one line a stage and player instead of writing the report;
// --levels plays the affordable runs at the levels given instead of the earned ones, to try one stage alone;
// --outcomes writes every battle's outcome, one line each, to see how a stage is lost.
// --campaign plays whole campaigns from a new save instead (--runs of them per player, at most --cap
// battles each, without the daily present and with one of --present medals) and writes their
// section of the report, keeping the stages' part of the page; the stage report keeps the campaign's.
// The tuning seeds and the reporting seeds never meet.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "BalanceTables.h"
#include "CampaignSweep.h"
#include "Options.h"
#include "OutcomeLog.h"
#include "Progress.h"
#include "ReportFiles.h"
#include "StageSweep.h"
#include "TableFiles.h"
#include "WorkerPool.h"

namespace fs = std::filesystem;

namespace {

SweepPlan sweepOf(const Options& options) {
    SweepPlan plan;
    plan.players = options.players;
    plan.stages = options.stages;
    plan.runs = options.runs;
    plan.startRuns = options.startRuns;
    plan.seeds = SeedPlan(options.reportingSeeds);
    plan.limitSeconds = options.limitSeconds;
    plan.fixedLevels = options.fixedLevels;
    return plan;
}

ReportContext contextOf(const Options& options, const BalanceTables& tables, const SeedPlan& seeds) {
    ReportContext context;
    context.models = options.players;
    for (const std::string& player : options.players) context.modelNotes.push_back(playerNote(player));
    context.runsPerStage = options.runs;
    context.startRunsPerStage = options.startRuns;
    context.limitSeconds = options.limitSeconds;
    context.startMen = tables.startMen;
    context.startBalls = tables.startBalls;
    context.seeds = seeds.describe();
    context.restockRule = tables.restock.rule();
    context.command = options.command;
    context.workers = options.jobs;
    return context;
}

void printStartLines(const Options& options, int location, int stage, const std::vector<PlayStats>& players) {
    for (std::size_t p = 0; p < players.size(); ++p) {
        std::printf("%s\n", startLine(location, stage, options.players[p], players[p]).c_str());
        std::fflush(stdout);
    }
}

// Whole campaigns for every player, without the present and with it, and their section of the report.
int playCampaign(const Options& options, const BalanceTables& tables) {
    CampaignPlan plan;
    plan.players = options.players;
    plan.presents = options.present > 0 ? std::vector<int>{0, options.present} : std::vector<int>{0};
    plan.runs = options.runs;
    plan.seeds = SeedPlan(options.reportingSeeds);
    plan.rules = CampaignRules::of(tables);
    plan.rules.cap = options.cap;
    plan.rules.reserve = options.reserve;
    plan.rules.limitSeconds = options.limitSeconds;
    Progress progress(0, 0, options.quiet);
    WorkerPool pool(options.jobs, options.resources, options.tables);
    const std::vector<CampaignGroup> groups = CampaignSweep(plan, tables, pool, progress).play();

    CampaignContext context;
    context.command = options.command;
    context.seeds = plan.seeds.describe();
    context.restockRule = plan.rules.restock.rule();
    context.reserve = plan.rules.reserve;
    context.cap = plan.rules.cap;
    context.limitSeconds = plan.rules.limitSeconds;
    context.presentEvery = plan.rules.presentEvery;
    context.dryBattles = plan.rules.dryBattles;
    context.runMinutes = progress.minutes();
    context.workers = options.jobs;
    const bool drawn = writeCampaignReport(groups, context, options.out, options.chart);
    std::printf("wrote the campaign to %s and %s in %.1f minutes\n", options.out.c_str(), options.chart.c_str(),
                context.runMinutes);
    std::vector<CampaignSummary> summaries;
    for (const CampaignGroup& group : groups) summaries.push_back(summarise(group));
    for (const auto& [what, met] : campaignChecks(summaries)) std::printf("%s %s\n", met ? "met:    " : "NOT MET:", what.c_str());
    return drawn ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; })) {
        std::fputs(Options::kUsage, stdout);
        return 0;
    }
    Options options;
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (!options.parse(args, fs::absolute(argv[0]).parent_path().string(), cores)) {
        std::fputs(Options::kUsage, stderr);
        return 2;
    }
    // Without the pictures every man and ball would be of no size, and no battle would be the game's.
    if (!fs::is_directory(fs::path(options.resources) / "img")) {
        std::fprintf(stderr, "tb_balance: no packaged resources in %s (--resources DIR)\n", options.resources.c_str());
        return 1;
    }
    const std::string packaged = options.resources + "/dat";
    BalanceTables tables;
    if (!tables.load(TableFiles(packaged, options.tables))) {
        std::fprintf(stderr, "tb_balance: cannot read the tables in %s\n",
                     options.tables.empty() ? packaged.c_str() : options.tables.c_str());
        return 1;
    }

    if (options.campaign) return playCampaign(options, tables);

    const SweepPlan plan = sweepOf(options);
    // A stage is played twice over, at the starting and at the affordable upgrades.
    const int stageRuns = static_cast<int>(options.stages.size()) * (options.startOnly ? 1 : 2);
    Progress progress(plan.battles(!options.startOnly), stageRuns, options.quiet);
    WorkerPool pool(options.jobs, options.resources, options.tables);
    OutcomeLog outcomeLog(options.outcomes);
    StageSweep sweep(plan, tables, pool, progress, outcomeLog);

    StageSweep::StageDone printed;
    if (options.startOnly) {
        printed = [&options](int location, int stage, const std::vector<PlayStats>& players) {
            printStartLines(options, location, stage, players);
        };
    }
    const StageSweep::StartResults atStart = sweep.playAtStart(printed);
    if (options.startOnly) return 0;
    const std::vector<StageRow> rows = sweep.playAffordable(atStart);

    ReportContext context = contextOf(options, tables, plan.seeds);
    context.runMinutes = progress.minutes();
    const bool drawn = writeReport(rows, context, options.out, options.chart);
    std::printf("wrote %s and %s in %.1f minutes\n", options.out.c_str(), options.chart.c_str(), context.runMinutes);
    auto checks = curveChecks(rows, options.players);
    for (const auto& check : waysChecks(rows, options.players)) checks.push_back(check);
    for (const auto& [what, met] : checks) std::printf("%s %s\n", met ? "met:    " : "NOT MET:", what.c_str());
    return drawn ? 0 : 1;
}
