// Table values outside their field's range: brought into it, or their record left out, with one
// log line naming the file, the record and the field.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Data/DB.h"
#include "Data/Data.h"
#include "Data/DataTestEnv.h"
#include "Data/SaveFile.h"
#include "Data/TableRanges.h"
#include "ParamName.h"

namespace {

// Adds nothing to the environment; it gives these tests their own suite name and the parameterised
// fixture below a base.
class TableRangesTest : public DataTestEnv {};

// One stage's enemy record with one value replaced.
std::string enemyRecord(const std::string& key, const std::string& value, int mode = 0) {
    // The defaults all lie within range, so the replaced value is the only reason for a
    // correction. A replaced MODE overrides the mode argument.
    std::string record = R"({"LOCATION_NO": 1, "STAGE_NO": 1, "MODE": )" + std::to_string(mode) +
                         R"(, "INIT_ENEMY_NO": 2, "MAX_ENEMY_NO": 3, "INTERVAL": 6.0, "HP": 700, "POW": 25,
                            "GOAL_ENEMY_NO": 2, "REMAIN_TIME": 30.0})";
    // The quotes and colon are part of the search, so a key matches a whole field name. The key
    // has to be one of the fields above.
    const std::size_t at = record.find("\"" + key + "\": ");
    // Skips the key, its two quotes, the colon and the space: for HP that is 2 + 4 = 6 characters,
    // which lands on the 7 of 700.
    const std::size_t start = at + key.size() + 4;
    // A comma ends each value but the last; REMAIN_TIME ends at the brace.
    const std::size_t end = record.find_first_of(",}", start);
    return "[" + record.replace(start, end - start, value) + "]";
}

// The value is raw JSON text, so a case can hold forms such as 1e9 exactly as a table file would.
struct EnemyCase {
    const char* key;
    const char* value;
    int mode;
    float expected;  // the field as loaded
};

// The second base supplies GetParam, the first the fresh directories, so each case loads its own
// table.
class EnemyRangeTest : public TableRangesTest, public ::testing::WithParamInterface<EnemyCase> {};

// Whole numbers become floats so that one expected type serves every field. A key that matches
// none of the names gives MODE.
float fieldOf(const DB_StageEnemy& record, const std::string& key) {
    if (key == "INIT_ENEMY_NO") return static_cast<float>(record.INIT_ENEMY_NO);
    if (key == "MAX_ENEMY_NO") return static_cast<float>(record.MAX_ENEMY_NO);
    if (key == "INTERVAL") return record.INTERVAL;
    if (key == "HP") return static_cast<float>(record.HP);
    if (key == "POW") return static_cast<float>(record.POW);
    if (key == "GOAL_ENEMY_NO") return static_cast<float>(record.GOAL_ENEMY_NO);
    if (key == "REMAIN_TIME") return record.REMAIN_TIME;
    return static_cast<float>(record.MODE);
}

// SetUp has dropped the stores, so the file only has to be written before the first
// DB::getInstance; no rebuild is needed.
TEST_P(EnemyRangeTest, ValueIsBroughtIntoRangeWithOneLine) {
    const EnemyCase& c = GetParam();
    writeResource("dat/stage_enemy.dat", enemyRecord(c.key, c.value, c.mode));
    const DB_StageEnemy* record = DB::getInstance()->getStageEnemy(1, 1);
    ASSERT_NE(record, nullptr);
    EXPECT_FLOAT_EQ(fieldOf(*record, c.key), c.expected);
    // The key is part of the filter because one bad value can move a second field: a lowered
    // MAX_ENEMY_NO also pulls INIT_ENEMY_NO down.
    const auto lines = linesWith(takeLog(), {"stage_enemy.dat: element 0, ", c.key, "brought to"});
    EXPECT_EQ(lines.size(), 1u);
}

// Some limits depend on the rest of the record. INIT_ENEMY_NO 5 stops at the record's MAX_ENEMY_NO
// of 3, and REMAIN_TIME has one frame as its least value in mode 1 but 0 in mode 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyRangeTest,
    ::testing::Values(EnemyCase{"INTERVAL", "0", 0, limits::kFrame},  // re-queued within one frame without end
                      EnemyCase{"INTERVAL", "-1", 0, limits::kFrame},
                      EnemyCase{"INTERVAL", "1e9", 0, limits::kMaxSeconds},
                      EnemyCase{"INIT_ENEMY_NO", "-2147483648", 0, 0.0f},
                      EnemyCase{"INIT_ENEMY_NO", "5", 0, 3.0f},  // no more at the start than in all
                      EnemyCase{"MAX_ENEMY_NO", "100000", 0, static_cast<float>(limits::kMaxEnemies)},
                      EnemyCase{"MAX_ENEMY_NO", "-1", 0, 0.0f},
                      EnemyCase{"HP", "2147483647", 0, static_cast<float>(limits::kMaxHitPoints)},
                      EnemyCase{"HP", "0", 0, 1.0f},
                      EnemyCase{"POW", "-50", 0, 1.0f},
                      EnemyCase{"GOAL_ENEMY_NO", "-1", 1, 0.0f},
                      EnemyCase{"REMAIN_TIME", "0", 1, limits::kFrame},
                      EnemyCase{"REMAIN_TIME", "-5", 0, 0.0f},
                      EnemyCase{"MODE", "7", 0, 1.0f}),
    [](const auto& info) {
        // gtest needs a different name for each case, and a key such as INTERVAL occurs several
        // times, so the value and the mode go into the name too.
        const EnemyCase& c = info.param;
        return testname::of(std::string(c.key) + "_" + c.value + (c.mode == 1 ? "_timeAttack" : ""));
    });

// Zero is a legal maximum and stays. The record's INIT_ENEMY_NO of 2 follows it down to 0, while
// the other fields keep their values.
TEST_F(TableRangesTest, AnEnemyTeamOfNoneIsLeftToTheBattle) {
    writeResource("dat/stage_enemy.dat", enemyRecord("MAX_ENEMY_NO", "0"));
    const DB_StageEnemy* record = DB::getInstance()->getStageEnemy(1, 1);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->MAX_ENEMY_NO, 0);
    EXPECT_EQ(record->INIT_ENEMY_NO, 0);
    EXPECT_FLOAT_EQ(record->REMAIN_TIME, 30.0f);
}

// A bad place, kind or reference cannot be brought into range without naming something else, so
// the whole record goes and its neighbours stay.
TEST_F(TableRangesTest, RecordsThatNameNoStageOrKindAreLeftOut) {
    writeResource("dat/stage_enemy.dat", enemyRecord("LOCATION_NO", "4"));
    writeResource("dat/stage_regen_area.dat", R"([{"LOCATION_NO": 1, "STAGE_NO": 0, "SW": 10, "SH": 10},
                                                  {"LOCATION_NO": 1, "STAGE_NO": 1, "SW": 10, "SH": 10}])");
    // This table and the next hold the only valid targets: AI_UID 1 and HURDLE_UID 1001 resolve, 2
    // and 1002 do not.
    writeResource("dat/ai_random.dat", R"([{"UID": 1}])");
    writeResource("dat/hurdle.dat", R"([{"UID": 1001}])");
    writeResource("dat/stage_spawn.dat", R"([{"LOCATION_NO": 1, "STAGE_NO": 1, "AI_TYPE": 9},
                                             {"LOCATION_NO": 1, "STAGE_NO": 1, "AI_TYPE": 1, "AI_UID": 2},
                                             {"LOCATION_NO": 1, "STAGE_NO": 1, "AI_TYPE": 1, "AI_UID": 1},
                                             {"LOCATION_NO": 1, "STAGE_NO": 1, "AI_TYPE": 0, "AI_UID": 77}])");
    writeResource("dat/stage_hurdle_1_1.dat", R"([{"HURDLE_UID": 1001}, {"HURDLE_UID": 1002}])");
    const DB* db = DB::getInstance();
    EXPECT_TRUE(db->stageEnemies.empty());
    ASSERT_EQ(db->stageRegenAreas.size(), 1u);
    EXPECT_EQ(db->stageRegenAreas[0]->STAGE_NO, 1);
    // Elements 2 and 3 of the file survive and become entries 0 and 1. The last keeps AI_UID 77,
    // since AI_TYPE 0 needs no AI record.
    ASSERT_EQ(db->stageSpawns.size(), 2u) << "the player's areas follow no record";
    EXPECT_EQ(db->stageSpawns[0]->AI_UID, 1);
    EXPECT_EQ(db->stageSpawns[1]->AI_TYPE, 0);
    ASSERT_EQ(db->getStageHurdles(1, 1).size(), 1u);

    // Taking the lines empties the log, so they are kept here for all the checks. The element
    // numbers in them are positions in the file, not in the loaded list.
    const auto lines = takeLog();
    EXPECT_EQ(linesWith(lines, {"stage_enemy.dat: element 0, LOCATION_NO: 4 is outside 1 to 3; record skipped"}).size(),
              1u);
    EXPECT_EQ(linesWith(lines, {"stage_regen_area.dat: element 0, STAGE_NO", "record skipped"}).size(), 1u);
    EXPECT_EQ(linesWith(lines, {"stage_spawn.dat: element 0, AI_TYPE: 9", "record skipped"}).size(), 1u);
    EXPECT_EQ(linesWith(lines, {"stage_spawn.dat: element 1, AI_UID: 2 names no record of dat/ai_random.dat"}).size(),
              1u);
    EXPECT_EQ(linesWith(lines, {"stage_hurdle_1_1.dat: element 1, HURDLE_UID: 1002 names no record"}).size(), 1u);
}

// Each table gets values beyond its limits, so one load covers amounts, prices, levels and times
// together.
TEST_F(TableRangesTest, LaddersPacksAndAIHoldTheirValuesToWhatTheGameCanUse) {
    writeResource("dat/init.dat", R"([{"HP_LV": 1, "POW_LV": 1, "MAN_CNT": 1000000, "BALL_CNT": -1,
                                       "MEDAL_CNT": 2147483647}])");
    // The level is the key the record is found by, so a level of -1 drops the record, whereas a
    // POW of -50 is merely raised to 1.
    writeResource("dat/upgrade_pow.dat", R"([{"POW_LV": 1, "POW": -50}, {"POW_LV": -1, "POW": 10}])");
    writeResource("dat/upgrade_hp.dat", R"([{"HP_LV": 1, "HP": 2147483000, "NEED_MEDAL": -10}])");
    writeResource("dat/upgrade_regen_time.dat", R"([{"REGENTIME_LV": 1, "REGENTIME": 0}])");
    writeResource("dat/buy_ball.dat", R"([{"NUM": 50000, "NEED_MEDAL": 30}])");
    // The lower limit of each longest time is the shortest time of the same record: a stand of 90
    // to 30 becomes 90 to 90, and a move of 0 to -3 becomes 1 to 1.
    writeResource("dat/ai_random.dat", R"([{"UID": 1, "MOVE_RATE": 2147483647, "MIN_MOVE_TIME": 0,
                                            "MAX_MOVE_TIME": -3, "MIN_STAND_TIME": 90, "MAX_STAND_TIME": 30,
                                            "MOVE_D": 1e9, "ATTACK_RATE_5": -4}])");
    const DB* db = DB::getInstance();
    ASSERT_EQ(db->inits.size(), 1u);
    EXPECT_EQ(db->inits[0]->MAN_CNT, limits::kMaxMen);
    EXPECT_EQ(db->inits[0]->BALL_CNT, 0);
    EXPECT_EQ(db->inits[0]->MEDAL_CNT, limits::kMaxMedals);
    ASSERT_EQ(db->upgradePow.size(), 1u) << "a level below the first is left out";
    EXPECT_EQ(db->upgradePow.at(1)->POW, 1) << "a hit never heals";
    EXPECT_EQ(db->upgradeHp.at(1)->HP, limits::kMaxHitPoints);
    EXPECT_EQ(db->upgradeHp.at(1)->NEED_MEDAL, 0);
    EXPECT_FLOAT_EQ(db->upgradeRegenTime.at(1)->REGENTIME, limits::kFrame);
    EXPECT_EQ(db->buyBall[0]->NUM, limits::kMaxBalls);
    const DB_AIRandom& ai = *db->aiRandom.at(1);
    EXPECT_EQ(ai.MOVE_RATE, limits::kMaxRate);
    EXPECT_EQ(ai.MIN_MOVE_TIME, 1);
    EXPECT_EQ(ai.MAX_MOVE_TIME, 1);
    EXPECT_EQ(ai.MAX_STAND_TIME, 90) << "the longest stand is at least the shortest";
    EXPECT_FLOAT_EQ(ai.MOVE_D, limits::kMaxStep);
    EXPECT_EQ(ai.ATTACK_RATE_5, 0);
    const auto lines = takeLog();
    EXPECT_EQ(linesWith(lines, {"init.dat: element 0, MAN_CNT: 1000000 is outside 0 to 999; brought to 999"}).size(),
              1u);
    EXPECT_EQ(linesWith(lines, {"upgrade_pow.dat: element 1, POW_LV: -1", "record skipped"}).size(), 1u);
    // The 90 in the message is this record's own MIN_STAND_TIME, which shows that the limit was
    // taken from the record.
    EXPECT_EQ(linesWith(lines, {"ai_random.dat: element 0, MAX_STAND_TIME: 30 is outside 90 to"}).size(), 1u);
}

// A random 169-byte file loads as huge counts; each is held to what the game can show.
TEST_F(TableRangesTest, SavedCountsAreHeldToTheirMaxima) {
    usePackagedTables();
    rebuildStores();
    // The braces zero the block, so every byte not set below, such as those at offset 9, is 0.
    SaveFile::Block block{};
    SaveFile::putInt(block, 5, 1);
    SaveFile::putInt(block, 13, 1);
    SaveFile::putInt(block, 17, 1);
    SaveFile::putInt(block, 21, 1);
    SaveFile::putInt(block, 25, 1);
    SaveFile::putInt(block, 29, 878484796);  // manCount
    SaveFile::putInt(block, 33, 10000000);   // ballCount
    SaveFile::putInt(block, 37, INT_MAX);    // antiHurdleCount
    SaveFile::putInt(block, 41, 1000);       // fullPowerCount
    SaveFile::putInt(block, 45, INT_MAX);    // medals
    // Built from the iterators, the string keeps the block's zero bytes; a C string would end at
    // the first one.
    writeWritable("data.sav", std::string(block.begin(), block.end()));
    // A new Data object has to read the file just written rather than keep values from an earlier
    // load.
    Data::destroyInstance();
    Data* data = Data::getInstance();
    // Throws away the lines logged so far, so that the count below covers loadData alone.
    takeLog();
    data->loadData();
    EXPECT_EQ(data->manCount, limits::kMaxMen);
    EXPECT_EQ(data->ballCount, limits::kMaxBalls);
    EXPECT_EQ(data->antiHurdleCount, limits::kMaxItems);
    EXPECT_EQ(data->fullPowerCount, limits::kMaxItems);
    EXPECT_EQ(data->medals, limits::kMaxMedals);
    // Five counts were corrected, yet the save gets a single line, unlike the tables, where the
    // line names the field.
    EXPECT_EQ(linesWith(takeLog(), {"data.sav: values out of range; brought into range"}).size(), 1u);

    // Whatever is added in play, a save holds the same maxima.
    data->ballCount = INT_MAX;
    // Saving corrects the live object as well: ballCount goes in as INT_MAX and is read back from
    // the same object at its maximum.
    ASSERT_TRUE(data->saveData());
    EXPECT_EQ(data->ballCount, limits::kMaxBalls);
}

}  // namespace
