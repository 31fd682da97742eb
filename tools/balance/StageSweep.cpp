/*
 * Plays the chosen stages for every player and turns the outcomes into rows for the report. Each
 * stage is one batch: setups are added player by player, played through the pool, logged, and cut
 * back into equal slices for the statistics. The results of the starting pass are handed to the
 * affordable pass, which only copies them into its rows. That second pass carries a purse per
 * player from stage to stage, so its stages must be played in plan order.
 */
#include "StageSweep.h"

#include <cstdio>

#include "BalanceTables.h"
#include "OutcomeLog.h"
#include "Progress.h"
#include "WorkerPool.h"

namespace {

std::string stageName(int location, int stage) { return std::to_string(location) + "-" + std::to_string(stage); }

}  // namespace

long SweepPlan::battles(bool affordableToo) const {
    // With 2 players, 10 stages, 50 starting and 200 affordable runs this is 2 * 10 * 250 = 5,000,
    // or 1,000 without the affordable ones.
    return static_cast<long>(players.size()) * static_cast<long>(stages.size()) *
           (startRuns + (affordableToo ? runs : 0));
}

// The plan is owned, but the tables, pool, progress and log are held by reference and must outlive
// the sweep.
StageSweep::StageSweep(SweepPlan plan, const BalanceTables& tables, WorkerPool& pool, Progress& progress,
                       OutcomeLog& log)
    : plan_(std::move(plan)), tables_(tables), pool_(pool), progress_(progress), log_(log) {}

void StageSweep::addRuns(std::vector<BattleSetup>& setups, const std::string& player, int location, int stage,
                         Upgrades upgrades, const UpgradeLevels& levels) const {
    BattleSetup setup;
    setup.player = player;
    setup.location = location;
    setup.stage = stage;
    setup.levels = levels;
    setup.men = tables_.startMen;
    setup.balls = tables_.startBalls;
    setup.limitSeconds = plan_.limitSeconds;
    const int runs = upgrades == Upgrades::Affordable ? plan_.runs : plan_.startRuns;
    for (int run = 0; run < runs; ++run) {
        // The player is no part of the seed, so all players meet the same seeds on a stage and
        // their results compare like with like.
        setup.seed = plan_.seeds.seed(location, stage, upgrades, run);
        setups.push_back(setup);
    }
}

std::vector<BattleOutcome> StageSweep::play(const std::vector<BattleSetup>& setups, Upgrades upgrades) {
    const auto outcomes = pool_.playAll(setups, [this] { progress_.battleDone(); });
    log_.add(setups, outcomes, upgrades);
    return outcomes;
}

PlayStats StageSweep::statsOf(const std::vector<BattleOutcome>& outcomes, std::size_t player, int runs) const {
    // Relies on outcomes coming back in the order of the setups, and on `runs` being the count
    // addRuns used. With 100 runs, player 2 has outcomes 200 to 299.
    const auto from = outcomes.begin() + static_cast<long>(player) * runs;
    const PlayStats stats = summarise(from, from + runs, tables_.restock);
    if (stats.failed > 0) std::fprintf(stderr, "tb_balance: %d runs failed\n", stats.failed);
    return stats;
}

StageSweep::StartResults StageSweep::playAtStart(const StageDone& done) {
    StartResults results;
    for (const auto& [location, stage] : plan_.stages) {
        std::vector<BattleSetup> setups;
        for (const std::string& player : plan_.players) {
            addRuns(setups, player, location, stage, Upgrades::Starting, tables_.startLevels);
        }
        const auto outcomes = play(setups, Upgrades::Starting);
        std::vector<PlayStats> stats;
        for (std::size_t p = 0; p < plan_.players.size(); ++p) stats.push_back(statsOf(outcomes, p, plan_.startRuns));
        if (done) done(location, stage, stats);
        results.push_back(std::move(stats));
        progress_.stageDone(stageName(location, stage) + " at the starting upgrades");
    }
    return results;
}

std::vector<StageRow> StageSweep::playAffordable(const StartResults& atStart) {
    // One purse per player, kept across the stages, since what is earned on one stage pays for
    // upgrades on later ones.
    std::vector<Purse> purses(plan_.players.size(), Purse(tables_.startMedals, tables_.startLevels));
    std::vector<StageRow> rows;
    for (std::size_t s = 0; s < plan_.stages.size(); ++s) {
        const auto [location, stage] = plan_.stages[s];
        StageRow row;
        row.location = location;
        row.stage = stage;
        const StageMode mode = tables_.modeOf(location, stage);
        row.timeAttack = mode.timeAttack;
        row.timeLimit = mode.timeLimit;
        std::vector<BattleSetup> setups;
        std::vector<UpgradeLevels> levels;
        for (std::size_t p = 0; p < plan_.players.size(); ++p) {
            // Fixed levels bypass the purse's upgrades, yet the purse still earns below, so
            // medalsBefore keeps counting.
            levels.push_back(plan_.fixedLevels ? *plan_.fixedLevels : purses[p].upgrade(tables_.plan));
            addRuns(setups, plan_.players[p], location, stage, Upgrades::Affordable, levels.back());
        }
        const auto outcomes = play(setups, Upgrades::Affordable);
        for (std::size_t p = 0; p < plan_.players.size(); ++p) {
            ModelRow model;
            // Missing starting results, as when that pass was not played, leave empty statistics.
            model.atStart = s < atStart.size() && p < atStart[s].size() ? atStart[s][p] : PlayStats{};
            model.affordableLevels = levels[p];
            // Read before this stage's medals are added, so the row shows what the player had on
            // arriving.
            model.medalsBefore = purses[p].earned();
            model.affordable = statsOf(outcomes, p, plan_.runs);
            // The purse grows by the stage's average win, not by a single run, so one lucky battle
            // does not steer later upgrades.
            purses[p].earn(model.affordable.meanMedals, model.affordable.meanRestock);
            row.models.push_back(model);
        }
        for (std::size_t p = 0; p < plan_.players.size(); ++p) {
            progress_.note(Progress::resultLine(location, stage, plan_.players[p], row.models[p]));
        }
        rows.push_back(row);
        progress_.stageDone(stageName(location, stage) + " at the affordable upgrades");
    }
    return rows;
}
