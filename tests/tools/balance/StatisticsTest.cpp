// How a stage's battles are summed up: a win rate's interval, a difference larger than the noise,
// the medians and means, and which battles each figure is over.
#include <gtest/gtest.h>

#include <vector>

#include "Economy.h"
#include "Statistics.h"

namespace {

PlayStats rate(int wins, int runs) {
    PlayStats stats;
    stats.wins = wins;
    stats.runs = runs;
    return stats;
}

BattleOutcome battle(bool won, int seconds, int medals = 0, int menLeft = 3, int ballsLeft = 30) {
    BattleOutcome o;
    o.ran = true;
    o.finished = true;
    o.won = won;
    o.seconds = seconds;
    o.stars = won ? 2 : 0;
    o.medals = medals;
    o.throws = 10;
    o.hits = won ? 6 : 2;
    o.menLeft = menLeft;
    o.ballsLeft = ballsLeft;
    return o;
}

}  // namespace

TEST(BalanceStatisticsTest, IntervalsAreWilsonsAndStayWithinZeroAndOne) {
    struct Case {
        int wins, runs;
        double low, high;
    };
    for (const Case c : {Case{0, 10, 0.0, 0.278}, Case{10, 10, 0.722, 1.0}, Case{100, 200, 0.431, 0.569},
                         Case{0, 0, 0.0, 0.0}}) {
        const PlayStats s = rate(c.wins, c.runs);
        EXPECT_NEAR(s.low(), c.low, 0.002) << c.wins << "/" << c.runs;
        EXPECT_NEAR(s.high(), c.high, 0.002) << c.wins << "/" << c.runs;
    }
}

TEST(BalanceStatisticsTest, OnlyADifferenceBeyondTheNoiseCounts) {
    struct Case {
        PlayStats a, b;
        bool above;
    };
    for (const Case& c : {Case{rate(100, 200), rate(90, 200), false},   // ten points on 200 runs: noise
                         Case{rate(150, 200), rate(100, 200), true},
                         Case{rate(200, 200), rate(190, 200), true},   // a sure rate still has a spread
                         Case{rate(10, 10), rate(9, 10), false},
                         Case{rate(90, 200), rate(100, 200), false},   // below is not above
                         Case{rate(5, 5), rate(0, 0), false}}) {       // nothing to compare with
        EXPECT_EQ(clearlyAbove(c.a, c.b), c.above) << c.a.wins << "/" << c.a.runs << " against " << c.b.wins << "/" << c.b.runs;
    }
}

TEST(BalanceStatisticsTest, MediansAndMeansOfFewValues) {
    struct Case {
        std::vector<int> values;
        int median, mean;
    };
    for (const Case& c : {Case{{}, 0, 0}, Case{{7}, 7, 7}, Case{{30, 10, 20}, 20, 20},
                          Case{{10, 40, 20, 30}, 30, 25},  // of an even count, the upper middle one
                          Case{{1, 2}, 2, 2},              // 1.5 rounds up
                          Case{{100, 100, 101}, 100, 100}}) {
        EXPECT_EQ(median(c.values), c.median) << ::testing::PrintToString(c.values);
        EXPECT_EQ(roundedMean(c.values), c.mean) << ::testing::PrintToString(c.values);
    }
}

// Lengths and accuracy over every battle played; stars, medals and restock over the wins alone;
// a battle that never ran in none of them.
TEST(BalanceStatisticsTest, EachFigureIsOverItsOwnBattles) {
    const Restock restock(3, 30, Pack{1, 50}, Pack{10, 20});
    std::vector<BattleOutcome> outcomes = {
        battle(true, 40, 100, 3, 30),   // nothing to buy back
        battle(true, 60, 120, 2, 25),   // a man and a pack of balls: 70
        battle(false, 90),
        battle(false, 200),
        BattleOutcome{},                // did not run
    };
    outcomes[3].finished = false;       // cut off at the limit
    const PlayStats s = summarise(outcomes.begin(), outcomes.end(), restock);
    EXPECT_EQ(s.runs, 4);
    EXPECT_EQ(s.failed, 1);
    EXPECT_EQ(s.wins, 2);
    EXPECT_EQ(s.unfinished, 1);
    EXPECT_EQ(s.medianSeconds, 90);
    EXPECT_EQ(s.medianWinSeconds, 60);
    EXPECT_EQ(s.meanMedals, 110);
    EXPECT_EQ(s.meanRestock, 35);
    EXPECT_DOUBLE_EQ(s.meanStars, 2.0);
    EXPECT_DOUBLE_EQ(s.accuracy, 16.0 / 40.0);
    EXPECT_DOUBLE_EQ(s.winRate(), 0.5);

    const std::vector<BattleOutcome> lost = {battle(false, 50)};
    const PlayStats none = summarise(lost.begin(), lost.end(), restock);
    EXPECT_EQ(none.meanMedals, 0);
    EXPECT_EQ(none.meanRestock, 0);
    EXPECT_DOUBLE_EQ(none.meanStars, 0.0);
}
