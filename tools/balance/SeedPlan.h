#pragma once
// The random seeds of the runs: two ranges that never meet, one to tune the tables on and one to
// report on, and within a range a block of its own for each stage and kind of run.
#include <string>

// The upgrades a stage's runs are played at.
enum class Upgrades { Starting, Affordable };

class SeedPlan {
public:
    static constexpr long kReportingFirst = 10'000'000;  // the reporting range starts here; the tuning one at 0
    static constexpr long kPerStage = 100'000;            // starting runs, then affordable ones from half way
    static constexpr int kMostRuns = kPerStage / 2 - 1;   // runs of one kind on one stage
    // The campaign's runs lie past every stage's block, each with a block for its battles.
    static constexpr long kCampaignFirst = 4'000'000;
    static constexpr int kMostCampaignBattles = 2'500;
    static constexpr int kMostCampaignRuns = 2'000;

    explicit SeedPlan(bool reporting) : reporting_(reporting) {}

    // The seed of run `run` (from 0, below kMostRuns) of that kind on stage location-stage.
    long seed(int location, int stage, Upgrades upgrades, int run) const;
    // The seed of battle `battle` (from 0) of campaign run `run` (from 0).
    long campaignSeed(int run, int battle) const;
    bool reporting() const { return reporting_; }
    // Which range, in words.
    std::string describe() const;

private:
    bool reporting_;
};
