// The seeds of the runs: the tuning and the reporting ranges never meet, and no two runs of a
// range share a seed, at the most runs the tool takes.
#include <gtest/gtest.h>

#include <set>

#include "SeedPlan.h"

TEST(BalanceSeedPlanTest, EveryRunHasASeedOfItsOwnInItsRange) {
    std::set<long> seen;
    long runs = 0;
    for (const bool reporting : {false, true}) {
        const SeedPlan plan(reporting);
        for (int location = 1; location <= 3; ++location) {
            for (int stage = 1; stage <= 10; ++stage) {
                for (const Upgrades upgrades : {Upgrades::Starting, Upgrades::Affordable}) {
                    for (const int run : {0, 1, SeedPlan::kMostRuns - 1}) {
                        const long seed = plan.seed(location, stage, upgrades, run);
                        EXPECT_GT(seed, 0);
                        EXPECT_EQ(seed >= SeedPlan::kReportingFirst, reporting)
                            << location << "-" << stage << " run " << run;
                        seen.insert(seed);
                        ++runs;
                    }
                }
            }
        }
    }
    EXPECT_EQ(static_cast<long>(seen.size()), runs) << "two runs share a seed";
    // The blocks lie end to end: the last run of a kind stops short of the next block's first.
    const SeedPlan plan(true);
    EXPECT_LT(plan.seed(1, 1, Upgrades::Starting, SeedPlan::kMostRuns - 1), plan.seed(1, 1, Upgrades::Affordable, 0));
    EXPECT_LT(plan.seed(1, 10, Upgrades::Affordable, SeedPlan::kMostRuns - 1), plan.seed(2, 1, Upgrades::Starting, 0));
    EXPECT_LT(SeedPlan(false).seed(3, 10, Upgrades::Affordable, SeedPlan::kMostRuns - 1), SeedPlan::kReportingFirst);
}

TEST(BalanceSeedPlanTest, CampaignBattlesHaveSeedsOfTheirOwnPastEveryStage) {
    for (const bool reporting : {false, true}) {
        const SeedPlan plan(reporting);
        const long first = plan.campaignSeed(0, 0);
        const long last = plan.campaignSeed(SeedPlan::kMostCampaignRuns - 1, SeedPlan::kMostCampaignBattles - 1);
        EXPECT_GT(first, plan.seed(3, 10, Upgrades::Affordable, SeedPlan::kMostRuns - 1));
        EXPECT_LT(plan.campaignSeed(0, SeedPlan::kMostCampaignBattles - 1), plan.campaignSeed(1, 0));
        EXPECT_LT(last, reporting ? 2 * SeedPlan::kReportingFirst : SeedPlan::kReportingFirst);
    }
}
