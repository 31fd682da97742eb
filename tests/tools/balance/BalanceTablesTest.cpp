// The tables the report plans with are read as the game reads them: through its loader and
// ranges, a replacing file taking the packaged one's place, a stage's first record counting.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BalanceTables.h"
#include "TableFiles.h"
#include "hosts/HeadlessProcess.h"

namespace {

void write(const hosttest::ScratchDir& dir, const std::string& name, const std::string& text) {
    std::ofstream(dir.file(name)) << text;
}

// A small packaged set: 20000 starting balls, beyond what a player can own; 1-2 a time attack of
// 58.5 s with a second record after it; a record of a location the game does not have.
class Packaged {
public:
    Packaged() {
        write(dir_, "init.dat", R"([{"HP_LV": 2, "POW_LV": 1, "REGENTIME_LV": 1, "REGENCNT_LV": 3, "MAN_CNT": 3,
                                     "BALL_CNT": 20000, "MEDAL_CNT": 40}, {"MAN_CNT": 9}])");
        write(dir_, "stage_enemy.dat", R"([{"LOCATION_NO": 1, "STAGE_NO": 1, "MODE": 0, "HP": 10, "POW": 5, "INTERVAL": 3.0},
            {"LOCATION_NO": 1, "STAGE_NO": 2, "MODE": 1, "HP": 10, "POW": 5, "INTERVAL": 3.0, "REMAIN_TIME": 58.5},
            {"LOCATION_NO": 1, "STAGE_NO": 2, "MODE": 0, "HP": 10, "POW": 5, "INTERVAL": 3.0},
            {"LOCATION_NO": 4, "STAGE_NO": 3, "MODE": 1, "HP": 10, "POW": 5, "INTERVAL": 3.0, "REMAIN_TIME": 30.0}])");
        write(dir_, "buy_man.dat", R"([{"NUM": 1, "NEED_MEDAL": 50}, {"NUM": 5, "NEED_MEDAL": 200}])");
        write(dir_, "buy_ball.dat", R"([{"NUM": 10, "NEED_MEDAL": 20}])");
        for (const char* ladder : {"upgrade_pow.dat:POW_LV", "upgrade_hp.dat:HP_LV", "upgrade_regen_time.dat:REGENTIME_LV",
                                   "upgrade_regen_cnt.dat:REGENCNT_LV"}) {
            const std::string entry = ladder;
            const std::string key = entry.substr(entry.find(':') + 1);
            write(dir_, entry.substr(0, entry.find(':')),
                  "[{\"" + key + "\": 1, \"NEED_MEDAL\": 0}, {\"" + key + "\": 2, \"NEED_MEDAL\": 100}]");
        }
    }
    const hosttest::ScratchDir& dir() const { return dir_; }

private:
    hosttest::ScratchDir dir_;
};

}  // namespace

TEST(BalanceTablesTest, ValuesAreTheOnesTheGamePlaysWith) {
    const Packaged packaged;
    BalanceTables tables;
    ASSERT_TRUE(tables.load(TableFiles(packaged.dir().path())));
    EXPECT_EQ(tables.startLevels.level, (std::array<int, 4>{1, 2, 1, 3})) << "in the shop's order, power first";
    EXPECT_EQ(tables.startMen, 3) << "only the first record counts";
    EXPECT_EQ(tables.startBalls, 9999) << "brought into range";
    EXPECT_EQ(tables.startMedals, 40);
    EXPECT_EQ(tables.restock.rule(), "50 medals a man, 20 medals for 10 balls, back to 3 men and at least 9999 balls");
    struct Case {
        int location, stage;
        bool timeAttack;
        int timeLimit;
    };
    for (const Case& c : {Case{1, 1, false, 0}, Case{1, 2, true, 58}, Case{1, 3, false, 0}}) {
        const StageMode mode = tables.modeOf(c.location, c.stage);
        EXPECT_EQ(mode.timeAttack, c.timeAttack) << c.location << "-" << c.stage;
        EXPECT_EQ(mode.timeLimit, c.timeLimit) << c.location << "-" << c.stage;
    }
    EXPECT_EQ(tables.stages.size(), 2u) << "no stage of a location the game does not have";
    EXPECT_EQ(tables.plan.priceAfter(0, 1), 100);
}

// Tables to try: each file of the trial replaces the packaged one; the rest stay the game's.
TEST(BalanceTablesTest, ATrialFileReplacesOnlyItsOwnTable) {
    const Packaged packaged;
    const hosttest::ScratchDir trial;
    write(trial, "buy_ball.dat", R"([{"NUM": 5, "NEED_MEDAL": 30}])");
    const TableFiles files(packaged.dir().path(), trial.path());
    EXPECT_EQ(files.pathOf("buy_ball.dat"), trial.file("buy_ball.dat"));
    EXPECT_EQ(files.pathOf("init.dat"), packaged.dir().file("init.dat"));
    BalanceTables tables;
    ASSERT_TRUE(tables.load(files));
    EXPECT_EQ(tables.restock.rule(), "50 medals a man, 30 medals for 5 balls, back to 3 men and at least 9999 balls");
}

TEST(BalanceTablesTest, MissingTablesAreRefused) {
    for (const char* missing : {"init.dat", "stage_enemy.dat", "upgrade_regen_cnt.dat"}) {
        const Packaged packaged;
        std::filesystem::remove(packaged.dir().file(missing));
        BalanceTables tables;
        EXPECT_FALSE(tables.load(TableFiles(packaged.dir().path()))) << missing;
    }
    // Without packs, buying back costs nothing rather than failing the run.
    const Packaged packaged;
    write(packaged.dir(), "buy_man.dat", "[]");
    BalanceTables tables;
    ASSERT_TRUE(tables.load(TableFiles(packaged.dir().path())));
    EXPECT_EQ(tables.restock.cost(0, 9999), 0);
}
