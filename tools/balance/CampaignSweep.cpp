/*
 * Plays whole campaigns side by side, in rounds. A round takes one set-up from each run not yet
 * over, plays the batch through the pool and records the outcomes before the next round is set up,
 * so no run has two battles in play at once. The loop ends with the first round that finds no run
 * left to play. Now and then between rounds, and once at the end, a line with the counts per group
 * goes to the progress output.
 */
#include "CampaignSweep.h"

#include <chrono>
#include <cstdio>

#include "BalanceTables.h"
#include "Progress.h"
#include "WorkerPool.h"

CampaignSweep::CampaignSweep(CampaignPlan plan, const BalanceTables& tables, WorkerPool& pool, Progress& progress)
    : plan_(std::move(plan)), tables_(tables), pool_(pool), progress_(progress) {}

std::vector<CampaignGroup> CampaignSweep::play() {
    std::vector<CampaignGroup> groups;
    for (const std::string& player : plan_.players) {
        for (const int present : plan_.presents) {
            // A copy for each group, so that setting the present leaves plan_.rules as it was.
            CampaignRules rules = plan_.rules;
            rules.present = present;
            CampaignGroup group{player, present, {}};
            group.runs.assign(static_cast<std::size_t>(plan_.runs),
                              CampaignRun(rules, tables_.startLevels, tables_.startMen, tables_.startBalls,
                                          tables_.startMedals));
            groups.push_back(std::move(group));
        }
    }
    long battles = 0;
    // Ten seconds back, more than the five waited between lines, so that the first round's line
    // goes out as soon as that round ends.
    auto shown = std::chrono::steady_clock::now() - std::chrono::seconds(10);
    while (true) {
        // Every run still going, in every group: its next battle. Run r of every group shares its
        // seeds, so that the players and the present are compared on the same battles.
        std::vector<BattleSetup> setups;
        // playing[i] is the run that setups[i] belongs to, so the two must be filled together. The
        // pointers stay good because neither the groups nor their lists of runs change size once
        // this loop has begun.
        std::vector<CampaignRun*> playing;
        for (CampaignGroup& group : groups) {
            for (std::size_t r = 0; r < group.runs.size(); ++r) {
                CampaignRun& run = group.runs[r];
                if (run.over()) continue;
                setups.push_back(run.next(group.player, plan_.seeds.campaignSeed(static_cast<int>(r), run.battles())));
                playing.push_back(&run);
            }
        }
        if (setups.empty()) break;
        const std::vector<BattleOutcome> outcomes = pool_.playAll(setups, {});
        for (std::size_t i = 0; i < outcomes.size(); ++i) playing[i]->record(outcomes[i]);
        battles += static_cast<long>(setups.size());
        const auto now = std::chrono::steady_clock::now();
        if (now - shown >= std::chrono::seconds(5)) {
            shown = now;
            progress_.note(progressLine(groups, battles, progress_.minutes()));
        }
    }
    progress_.note(progressLine(groups, battles, progress_.minutes()));
    return groups;
}

std::string CampaignSweep::progressLine(const std::vector<CampaignGroup>& groups, long battles, double minutes) {
    std::string line = "tb_balance --campaign: " + std::to_string(battles) + " battles";
    for (const CampaignGroup& group : groups) {
        int going = 0, cleared = 0, stuck = 0;
        for (const CampaignRun& run : group.runs) {
            going += run.over() ? 0 : 1;
            cleared += run.cleared() ? 1 : 0;
            stuck += run.stuck() ? 1 : 0;
        }
        char part[160];
        std::snprintf(part, sizeof part, "; %s%s: %d playing, %d cleared, %d stuck", group.player.c_str(),
                      group.present > 0 ? " with present" : "", going, cleared, stuck);
        line += part;
    }
    char tail[40];
    std::snprintf(tail, sizeof tail, "; %.1f min gone", minutes);
    return line + tail;
}
