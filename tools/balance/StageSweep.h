#pragma once
// The report's battles: every stage chosen, for every player, first at the starting upgrades (the
// stages independent of each other), then in order at the upgrades each player can afford by then,
// which depend on the medals his wins earned on the stages before.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BattleSetup.h"
#include "Report.h"
#include "SeedPlan.h"

struct BalanceTables;
class OutcomeLog;
class Progress;
class WorkerPool;

struct SweepPlan {
    std::vector<std::string> players;
    std::vector<std::pair<int, int>> stages;
    int runs = 0;       // a stage and player at the affordable upgrades
    int startRuns = 0;  // at the starting upgrades
    SeedPlan seeds{true};
    int limitSeconds = 300;
    std::optional<UpgradeLevels> fixedLevels;  // the affordable runs at these, not at the earned ones

    // Battles in all, with the affordable runs or without them.
    long battles(bool affordableToo) const;
};

class StageSweep {
public:
    using StartResults = std::vector<std::vector<PlayStats>>;  // by stage, then by player
    using StageDone = std::function<void(int location, int stage, const std::vector<PlayStats>& players)>;

    StageSweep(SweepPlan plan, const BalanceTables& tables, WorkerPool& pool, Progress& progress, OutcomeLog& log);

    // `done` hears of each stage as its runs end.
    StartResults playAtStart(const StageDone& done = {});
    std::vector<StageRow> playAffordable(const StartResults& atStart);

private:
    // Runs of one player on one stage at those levels, each with its own seed.
    void addRuns(std::vector<BattleSetup>& setups, const std::string& player, int location, int stage,
                 Upgrades upgrades, const UpgradeLevels& levels) const;
    // The battles, with the progress told and the outcomes logged.
    std::vector<BattleOutcome> play(const std::vector<BattleSetup>& setups, Upgrades upgrades);
    // One player's share of the outcomes (the setups were added player by player, `runs` each).
    PlayStats statsOf(const std::vector<BattleOutcome>& outcomes, std::size_t player, int runs) const;

    SweepPlan plan_;
    const BalanceTables& tables_;
    WorkerPool& pool_;
    Progress& progress_;
    OutcomeLog& log_;
};
