#pragma once
// The campaign's figures: per player and present, how many runs clear each location and the
// campaign within the cap, how long that takes in battles and in play time, where runs are sent
// back, which got stuck; a chart of the medals owned over the campaign; the requirements.
#include <string>
#include <utility>
#include <vector>

#include "CampaignSweep.h"

struct CampaignSummary {
    std::string player;
    int present = 0;
    int runs = 0;
    int stuck = 0;
    int failed = 0;  // a battle could not be played
    int atCap = 0;   // played every battle the cap allows without clearing
    double continuesPerRun = 0;
    // Runs that cleared a location, and what it took them, over those runs: from entering it (from
    // the new save for the campaign) to clearing it.
    struct Clearing {
        int cleared = 0;
        int medianBattles = 0, p90Battles = 0;
        int medianSeconds = 0, p90Seconds = 0;
        std::vector<int> seconds;       // of each run that cleared it
        int within(int limit) const;    // runs that cleared it within that much play
    };
    Clearing locations[3];
    Clearing campaign;
    // Stages by the runs sent back from them at least once, most first: stage, runs, losses.
    struct SentBack {
        StageId stage;
        int runs = 0;
        int times = 0;
    };
    std::vector<SentBack> sentBack;
};

CampaignSummary summarise(const CampaignGroup& group);

struct CampaignContext {
    std::string command;
    std::string seeds;
    std::string restockRule;
    int reserve = 0;
    int cap = 0;
    int limitSeconds = 0;
    int presentEvery = 0;
    int dryBattles = 0;
    double runMinutes = 0;
    int workers = 0;
};

// The requirements for the runs without a present, each with whether it is met.
std::vector<std::pair<std::string, bool>> campaignChecks(const std::vector<CampaignSummary>& summaries);
std::string campaignMarkdown(const std::vector<CampaignSummary>& summaries, const CampaignContext& context,
                             const std::string& chartName);
// Median medals owned after each battle, a line per player and present.
std::string medalChartSvg(const std::vector<CampaignGroup>& groups);

// The page with its campaign section (from its heading to the end) replaced by `section`, or
// added when it has none; `section` empty takes it out.
std::string withCampaignSection(const std::string& page, const std::string& section);
// The campaign section of a page; empty when it has none.
std::string campaignSectionOf(const std::string& page);
