/*
 * Turns a run's place in the sweep or campaign into a fixed seed, so the same run repeats the same
 * battle seed.
 */
#include "SeedPlan.h"

long SeedPlan::seed(int location, int stage, Upgrades upgrades, int run) const {
    // Reporting, stage 2-3, affordable, run 0: 10,000,000 + 1,300,000 + 50,000 + 1 = 11,350,001.
    const long first = (reporting_ ? kReportingFirst : 0) + kPerStage * ((location - 1) * 10 + stage) +
                       (upgrades == Upgrades::Affordable ? kPerStage / 2 : 0);
    return first + run + 1;
}

long SeedPlan::campaignSeed(int run, int battle) const {
    return (reporting_ ? kReportingFirst : 0) + kCampaignFirst + static_cast<long>(run) * kMostCampaignBattles + battle + 1;
}

std::string SeedPlan::describe() const {
    return reporting_ ? "the reporting range (from 10,000,000), which the tuning never used"
                      : "the tuning range (below 10,000,000)";
}
