// The balance tool's command line: what it takes, what it refuses, and the command the report
// names, which leaves out where files go and how many workers played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Options.h"

TEST(BalanceOptionsTest, TakesWhatItKnowsAndNamesWhatChangesTheFigures) {
    // For a refused case the command is only a filler and is not compared.
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string command;
    };
    for (const Case& c : {
             Case{{}, true, "tb_balance"},
             Case{{"--runs", "20", "--jobs", "4", "--out", "x.md", "--start-only"}, true, "tb_balance --runs 20 --start-only"},
             Case{{"--players", "beginner,built-in", "--seeds", "tuning"}, true,
                  "tb_balance --players beginner,built-in --seeds tuning"},
             Case{{"--stages", "1-1,3-10", "--levels", "3/2/2/10", "--quiet"}, true,
                  "tb_balance --stages 1-1,3-10 --levels 3/2/2/10"},
             Case{{"--players", "expert"}, false, ""},
             Case{{"--players", "practised,"}, false, ""},
             Case{{"--stages", "4-1"}, false, ""},
             Case{{"--stages", "1-11"}, false, ""},
             Case{{"--stages", "1-"}, false, ""},
             Case{{"--levels", "3/2/2"}, false, ""},
             Case{{"--levels", "0/2/2/2"}, false, ""},
             Case{{"--seeds", "other"}, false, ""},
             Case{{"--runs", "0"}, false, ""},
             Case{{"--runs", "49999"}, true, "tb_balance --runs 49999"},
             Case{{"--runs", "50000"}, false, ""},  // beyond a stage's block of seeds
             Case{{"--jobs", "0"}, false, ""},
             Case{{"--runs"}, false, ""},
             Case{{"--frobnicate", "1"}, false, ""},
             Case{{"--campaign", "--runs", "100", "--cap", "2000", "--present", "0", "--chart", "c.png"}, true,
                  "tb_balance --campaign --runs 100 --cap 2000 --present 0"},
             Case{{"--campaign", "--runs", "2001"}, false, ""},  // beyond the campaign's blocks of seeds
             Case{{"--campaign", "--cap", "2501"}, false, ""},
             Case{{"--campaign", "--present", "-1"}, false, ""},
             Case{{"--campaign", "--reserve", "-5"}, false, ""},
         }) {
        Options options;
        // The arguments come without the program's name; the directory and the 8 stand in for
        // where the tool lies and how many workers to use by default.
        const bool ok = options.parse(c.args, "/opt/tb/tools", 8);
        EXPECT_EQ(ok, c.ok) << ::testing::PrintToString(c.args);
        if (ok && c.ok) {
            EXPECT_EQ(options.command, c.command) << ::testing::PrintToString(c.args);
        }
    }
}

TEST(BalanceOptionsTest, FillsWhatIsNotGiven) {
    Options options;
    ASSERT_TRUE(options.parse({"--runs", "30", "--stages", "2-5"}, "/opt/tb/tools", 8));
    // Only --runs was given, so the starting runs take its 30 instead of a default of their own.
    EXPECT_EQ(options.startRuns, 30) << "as many as the affordable runs";
    EXPECT_EQ(options.jobs, 8);
    EXPECT_EQ(options.resources, "/opt/tb/Resources") << "beside the tools directory";
    EXPECT_EQ(options.stages, (std::vector<std::pair<int, int>>{{2, 5}}));
    EXPECT_FALSE(options.fixedLevels.has_value());

    Options all;
    ASSERT_TRUE(all.parse({"--levels", "3/2/2/1"}, "/opt/tb", 8));
    // Both /opt/tb/tools and /opt/tb lead to the same resources directory.
    EXPECT_EQ(all.resources, "/opt/tb/Resources");
    // This has to stop the test on failure, since front() and back() below need a list that is not
    // empty.
    ASSERT_EQ(all.stages.size(), 30u) << "the whole campaign";
    EXPECT_EQ(all.stages.front(), (std::pair<int, int>{1, 1}));
    EXPECT_EQ(all.stages.back(), (std::pair<int, int>{3, 10}));
    // Reading the levels through an empty optional would be undefined, so the test stops here if
    // they are missing.
    ASSERT_TRUE(all.fixedLevels.has_value());
    EXPECT_EQ(all.fixedLevels->level, (std::array<int, 4>{3, 2, 2, 1}));

    // The campaign shares the page and has a chart of its own.
    Options campaign;
    ASSERT_TRUE(campaign.parse({"--campaign"}, "/opt/tb/tools", 8));
    EXPECT_EQ(campaign.out, "docs/balance.md");
    EXPECT_EQ(campaign.chart, "docs/campaign.png");
    EXPECT_EQ(campaign.cap, 2000);
    Options chosen;
    // The chart is named before --campaign on purpose: the campaign's default must not replace a
    // path already given, whatever the order.
    ASSERT_TRUE(chosen.parse({"--chart", "mine.png", "--campaign"}, "/opt/tb/tools", 8));
    EXPECT_EQ(chosen.chart, "mine.png");
}
