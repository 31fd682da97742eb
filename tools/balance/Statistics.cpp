/*
 * Condenses battle outcomes into one set of statistics and tells how far a win rate can be
 * trusted. Failed runs are counted apart and enter no other figure. Empty input gives zeros
 * instead of a division by zero.
 */
#include "Statistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "Economy.h"

namespace {

constexpr double kZ = 1.96;  // 95%

// One end of the Wilson interval, the sign choosing which. A win rate of 0.8 over 10 runs gives
// about 0.49 to 0.94, off centre because few runs pull the middle towards one half.
double wilson(const PlayStats& s, double sign) {
    if (s.runs <= 0) return 0.0;
    const double n = s.runs;
    const double p = s.winRate();
    const double middle = (p + kZ * kZ / (2 * n)) / (1 + kZ * kZ / n);
    const double half = kZ * std::sqrt(p * (1 - p) / n + kZ * kZ / (4 * n * n)) / (1 + kZ * kZ / n);
    return std::clamp(middle + sign * half, 0.0, 1.0);
}

}  // namespace

double PlayStats::low() const { return wilson(*this, -1.0); }
double PlayStats::high() const { return wilson(*this, 1.0); }

bool clearlyAbove(const PlayStats& a, const PlayStats& b) {
    if (a.runs <= 0 || b.runs <= 0) return false;
    // With a win or a loss added to each side, a rate of 0 or 1 still has a spread.
    const double pa = (a.wins + 1.0) / (a.runs + 2.0);
    const double pb = (b.wins + 1.0) / (b.runs + 2.0);
    const double spread = std::sqrt(pa * (1 - pa) / (a.runs + 2.0) + pb * (1 - pb) / (b.runs + 2.0));
    // At 100 runs each, 60 wins against 40 differ by 0.20 with a margin near 0.13, so they pass;
    // 55 against 45 do not.
    return a.winRate() - b.winRate() > kZ * spread;
}

int median(std::vector<int> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // An even count takes the upper of the two middle values: 10, 20, 30, 40 gives 30.
    return values[values.size() / 2];
}

int percentile(std::vector<int> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Nearest rank, counted from 1: a share of 0.5 over 4 values is rank 2, the second lowest. A
    // share of 0 is raised to rank 1 below.
    const double rank = std::ceil(std::clamp(share, 0.0, 1.0) * static_cast<double>(values.size()));
    return values[static_cast<std::size_t>(std::max(1.0, rank)) - 1];
}

// Medals come in steps of a pack's price, so a median jumps a whole step between two seed ranges; the mean does not.
int roundedMean(const std::vector<int>& values) {
    if (values.empty()) return 0;
    // Starting from 0.0 sums in double, so large totals cannot overflow an int.
    const double sum = std::accumulate(values.begin(), values.end(), 0.0);
    return static_cast<int>(std::lround(sum / static_cast<double>(values.size())));
}

PlayStats summarise(std::vector<BattleOutcome>::const_iterator from, std::vector<BattleOutcome>::const_iterator to,
                    const Restock& restock) {
    PlayStats stats;
    std::vector<int> seconds, winSeconds, medals, restocks;
    int stars = 0, throws = 0, hits = 0;
    for (auto o = from; o != to; ++o) {
        if (!o->ran) {
            ++stats.failed;
            continue;
        }
        stats.runs += 1;
        stats.unfinished += o->finished ? 0 : 1;
        seconds.push_back(o->seconds);
        throws += o->throws;
        hits += o->hits;
        // Medals, stars and restocking are averaged over wins alone, while accuracy and median
        // seconds cover lost and unfinished runs too.
        if (o->won) {
            stats.wins += 1;
            stars += o->stars;
            winSeconds.push_back(o->seconds);
            medals.push_back(o->medals);
            restocks.push_back(restock.cost(o->menLeft, o->ballsLeft));
        }
    }
    stats.medianSeconds = median(seconds);
    stats.medianWinSeconds = median(winSeconds);
    stats.meanMedals = roundedMean(medals);
    stats.meanRestock = roundedMean(restocks);
    stats.meanStars = stats.wins > 0 ? static_cast<double>(stars) / stats.wins : 0.0;
    stats.accuracy = throws > 0 ? static_cast<double>(hits) / throws : 0.0;
    return stats;
}
