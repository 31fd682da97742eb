#pragma once
// The campaign's runs, every player with the present and without it, played in rounds: each run
// still going plays its next battle in every round, all of them shared out among the workers.
#include <string>
#include <vector>

#include "Campaign.h"
#include "SeedPlan.h"

struct BalanceTables;
class Progress;
class WorkerPool;

struct CampaignPlan {
    std::vector<std::string> players;
    std::vector<int> presents{0};  // the present's medals in each kind of run; 0: none
    int runs = 100;
    SeedPlan seeds{true};
    CampaignRules rules;
};

// One player's runs with one present.
struct CampaignGroup {
    std::string player;
    int present = 0;
    std::vector<CampaignRun> runs;
};

class CampaignSweep {
public:
    CampaignSweep(CampaignPlan plan, const BalanceTables& tables, WorkerPool& pool, Progress& progress);

    std::vector<CampaignGroup> play();

    // One line of how far the runs are.
    static std::string progressLine(const std::vector<CampaignGroup>& groups, long battles, double minutes);

private:
    CampaignPlan plan_;
    const BalanceTables& tables_;
    WorkerPool& pool_;
    Progress& progress_;
};
