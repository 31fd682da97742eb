// The balance report's judgement: the curve's requirements read from the rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Report.h"

namespace {

PlayStats rate(int wins, int runs, int medianSeconds = 60) {
    PlayStats stats;
    stats.wins = wins;
    stats.runs = runs;
    stats.medianSeconds = medianSeconds;
    return stats;
}

// One location of rows for one model, its affordable and starting win rates per stage.
std::vector<StageRow> location(const std::vector<int>& affordableWins, const std::vector<int>& startWins, int runs) {
    std::vector<StageRow> rows;
    for (std::size_t i = 0; i < affordableWins.size(); ++i) {
        StageRow row;
        row.location = 1;
        row.stage = static_cast<int>(i) + 1;
        ModelRow model;
        model.affordable = rate(affordableWins[i], runs);
        model.atStart = rate(startWins[i], runs);
        row.models.push_back(model);
        rows.push_back(row);
    }
    return rows;
}

bool met(const std::vector<std::pair<std::string, bool>>& checks, const std::string& part) {
    const auto it = std::find_if(checks.begin(), checks.end(), [&part](const auto& c) { return c.first.find(part) != std::string::npos; });
    EXPECT_NE(it, checks.end()) << "no check about " << part;
    return it != checks.end() && it->second;
}

}  // namespace

TEST(BalanceReportTest, CurveChecksJudgeFallsWithTheNoise) {
    const std::vector<std::string> models = {"practised"};
    // Falling with small steps up inside the noise: met. Tenth at 65%.
    auto rows = location({196, 190, 192, 180, 170, 172, 160, 150, 140, 130}, {180, 150, 155, 120, 100, 90, 70, 60, 50, 30}, 200);
    auto checks = curveChecks(rows, models);
    EXPECT_TRUE(met(checks, "location 1, affordable upgrades: no stage wins more often"));
    EXPECT_TRUE(met(checks, "location 1, affordable upgrades: 1-10 won clearly less often"));
    EXPECT_TRUE(met(checks, "location 1, starting upgrades: 1-10 won clearly less often"));
    EXPECT_EQ(startRises(rows), std::vector<std::string>{"location 1: none"});
    EXPECT_TRUE(met(checks, "1-10 won 50% to 80%"));
    EXPECT_TRUE(met(checks, "location 1, affordable upgrades: every stage won at least half the time"));
    // A rise at 1-6 beyond the noise, a tenth stage too easy, one stage under half.
    rows = location({196, 190, 185, 180, 120, 175, 160, 150, 140, 190}, {180, 150, 140, 120, 100, 90, 70, 60, 50, 30}, 200);
    rows[6].models[0].affordable = rate(90, 200);
    checks = curveChecks(rows, models);
    EXPECT_FALSE(met(checks, "location 1, affordable upgrades: no stage wins more often"));
    const auto rise = std::find_if(checks.begin(), checks.end(), [](const auto& c) { return c.first.find("rises at") != std::string::npos; });
    ASSERT_NE(rise, checks.end());
    EXPECT_NE(rise->first.find("1-6"), std::string::npos) << rise->first;
    EXPECT_FALSE(met(checks, "1-10 won 50% to 80%"));
    EXPECT_FALSE(met(checks, "location 1, affordable upgrades: every stage won at least half the time"));
    // At the starting upgrades a rise is recorded, not required.
    rows[4].models[0].atStart = rate(160, 200);
    EXPECT_EQ(startRises(rows), std::vector<std::string>{"location 1: at 1-5"});
}

TEST(BalanceReportTest, EveryWayOfPlayingWinsEachStageAtLeastFortyPercent) {
    // Three stages, four players: the built-in player and the beginner are held to nothing here.
    const std::vector<std::string> models = {"careful", "eager", "beginner", "built-in"};
    std::vector<StageRow> rows;
    for (const auto& wins : {std::vector<int>{90, 40, 0, 100}, {60, 39, 10, 100}, {40, 80, 0, 100}}) {
        StageRow row;
        row.location = 1;
        row.stage = static_cast<int>(rows.size()) + 1;
        for (const int w : wins) {
            ModelRow model;
            model.affordable = rate(w, 100);
            row.models.push_back(model);
        }
        rows.push_back(row);
    }
    const auto checks = waysChecks(rows, models);
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_TRUE(checks[0].second) << checks[0].first;
    EXPECT_FALSE(checks[1].second);
    EXPECT_EQ(checks[1].first, "eager: every stage won at least 40% of the time at the affordable upgrades, not at 1-2 (39%)");
}
