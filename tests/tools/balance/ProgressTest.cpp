// The progress lines: battles and stage runs done, time gone and the estimate of time left, at
// most one line every five seconds between stage runs, and nothing when quiet.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "Progress.h"
#include "Report.h"

namespace {

using namespace std::chrono_literals;

struct Recorded {
    std::chrono::steady_clock::time_point now{};
    std::vector<std::string> lines;
    Progress progress(long battles, int stageRuns, bool quiet) {
        return Progress(battles, stageRuns, quiet, [this] { return now; },
                        [this](const std::string& line) { lines.push_back(line); });
    }
};

}  // namespace

TEST(BalanceProgressTest, ALineEveryFiveSecondsAndOneForEachStageRun) {
    Recorded out;
    out.now += 1000s;
    Progress progress = out.progress(400, 2, false);
    progress.battleDone();  // the first battle shows at once
    out.now += 3s;
    progress.battleDone();  // too soon after it
    out.now += 2s;
    for (int i = 0; i < 98; ++i) progress.battleDone();  // 100 in 5 s: one line
    out.now += 70s;
    progress.stageDone("1-1 at the starting upgrades");
    ASSERT_EQ(out.lines.size(), 3u);
    EXPECT_EQ(out.lines[0], "tb_balance: 1 of 400 battles, 0 of 2 stage runs done, 0m00s gone, about 0m00s left");
    EXPECT_EQ(out.lines[1], "tb_balance: 3 of 400 battles, 0 of 2 stage runs done, 0m05s gone, about 11m01s left");
    EXPECT_EQ(out.lines[2],
              "tb_balance: 100 of 400 battles, 1 of 2 stage runs done (last 1-1 at the starting upgrades), 1m15s gone, "
              "about 3m45s left");
    EXPECT_DOUBLE_EQ(progress.minutes(), 1.25);
}

TEST(BalanceProgressTest, QuietSaysNothing) {
    Recorded out;
    Progress progress = out.progress(10, 1, true);
    progress.battleDone();
    progress.stageDone("1-1 at the starting upgrades");
    progress.note("1-1 practised ...");
    EXPECT_TRUE(out.lines.empty());
}

TEST(BalanceProgressTest, AResultLineNamesBothRatesAndTheLevels) {
    ModelRow model;
    model.atStart.runs = 200;
    model.atStart.wins = 1;
    model.atStart.medianSeconds = 76;
    model.affordable.runs = 200;
    model.affordable.wins = 132;
    model.affordable.medianSeconds = 110;
    model.affordableLevels.level = {3, 3, 3, 2};
    EXPECT_EQ(Progress::resultLine(1, 9, "practised", model),
              "1-9 practised win   0% /  66%, median 76 s / 110 s, levels 3/3/3/2");
}
