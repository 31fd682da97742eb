#pragma once
// How a set of battles went: win rates with their 95% interval (Wilson's), whether two rates
// differ beyond the noise, and the medians and means the report shows.
#include <vector>

#include "BattleSetup.h"

class Restock;

struct PlayStats {
    int runs = 0;
    int wins = 0;
    int failed = 0;            // battles that could not be played, left out of everything else
    int unfinished = 0;        // still running at the time limit
    int medianSeconds = 0;     // battle length over all runs
    int medianWinSeconds = 0;  // over the wins
    double meanStars = 0;      // over the wins
    int meanMedals = 0;        // over the wins, rounded
    int meanRestock = 0;       // over the wins, rounded: medals that buy back the men and balls used
    double accuracy = 0;       // hits per throw
    double winRate() const { return runs > 0 ? static_cast<double>(wins) / runs : 0.0; }
    // The 95% interval of the win rate (Wilson's).
    double low() const;
    double high() const;
};

// Two win rates differ by more than the noise: the gap is wider than its 95% interval.
bool clearlyAbove(const PlayStats& a, const PlayStats& b);

// The middle value (of an even count, the upper of the two middle ones); 0 for none.
int median(std::vector<int> values);
// The value that a share of them do not exceed (nearest rank); 0 for none.
int percentile(std::vector<int> values, double share);
// Rounded to the nearest whole; 0 for none.
int roundedMean(const std::vector<int>& values);

// The battles of one player on one stage, each win's restock priced by `restock`.
PlayStats summarise(std::vector<BattleOutcome>::const_iterator from, std::vector<BattleOutcome>::const_iterator to,
                    const Restock& restock);
