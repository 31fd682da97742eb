// Table files and the save when they are not what their names say (a directory, a FIFO, a
// device, a file far too large), and tables with more records than a battle can hold.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Data/DB.h"
#include "Data/Data.h"
#include "Data/DataTestEnv.h"
#include "Data/TableRanges.h"
#include "engine/NonRegularFiles.h"

namespace {

class FileKindsTest : public DataTestEnv {};

std::string repeated(const std::string& element, int times) {
    std::string text = "[";
    for (int i = 0; i < times; ++i) text += (i ? "," : "") + element;
    return text + "]";
}

// In the writable directory: the packaged table is read instead, and the launch says why once.
TEST_F(FileKindsTest, ASpecialFileInPlaceOfATableOverrideLeavesThePackagedTable) {
    usePackagedTables();
    const std::size_t packagedEnemies = DB::getInstance()->stageEnemies.size();
    const std::size_t packagedHurdles = DB::getInstance()->hurdles.size();
    ASSERT_GT(packagedEnemies, 0u);
    for (const auto& special : testfiles::specialCases()) {
        for (const char* table : {"stage_enemy.dat", "hurdle.dat"}) {
            const std::filesystem::path path = writable_ / table;
            ASSERT_TRUE(testfiles::makeSpecial(path.string(), special.kind)) << special.name;
        }
        rebuildStores();
        const DB* db = DB::getInstance();
        EXPECT_EQ(db->stageEnemies.size(), packagedEnemies) << special.name;
        EXPECT_EQ(db->hurdles.size(), packagedHurdles) << special.name;
        const auto log = takeLog();
        EXPECT_EQ(linesWith(log, {"stage_enemy.dat", special.logWords, "the packaged table is used"}).size(), 1u)
            << special.name;
        EXPECT_EQ(linesWith(log, {"hurdle.dat", special.logWords, "the packaged table is used"}).size(), 1u)
            << special.name;
        for (const char* table : {"stage_enemy.dat", "hurdle.dat"}) std::filesystem::remove(writable_ / table);
    }
}

TEST_F(FileKindsTest, AnOverrideLargerThanATableMayBeLeavesThePackagedOne) {
    usePackagedTables();
    const std::size_t packaged = DB::getInstance()->upgradeHp.size();
    writeWritable("upgrade_hp.dat", std::string(limits::kMaxTableBytes + 1, ' '));
    rebuildStores();
    EXPECT_EQ(DB::getInstance()->upgradeHp.size(), packaged);
    EXPECT_EQ(linesWith(takeLog(), {"upgrade_hp.dat", "more than the", "the packaged table is used"}).size(), 1u);
}

// A packaged table that is none leaves its table empty, as a missing one does.
TEST_F(FileKindsTest, ASpecialFileInPlaceOfAPackagedTableLeavesItEmpty) {
    for (const auto& special : testfiles::specialCases()) {
        std::filesystem::create_directories(resources_ / "dat");
        ASSERT_TRUE(testfiles::makeSpecial((resources_ / "dat" / "upgrade_pow.dat").string(), special.kind));
        rebuildStores();
        EXPECT_TRUE(DB::getInstance()->upgradePow.empty()) << special.name;
        EXPECT_EQ(linesWith(takeLog(), {"upgrade_pow.dat", special.logWords, "the table stays empty"}).size(), 1u)
            << special.name;
        std::filesystem::remove(resources_ / "dat" / "upgrade_pow.dat");
    }
}

// Kept aside, as a save too short is, and play starts from the defaults; nothing blocks.
TEST_F(FileKindsTest, ASpecialFileInPlaceOfTheSaveIsKeptAsideAndTheDefaultsAreSaved) {
    for (const auto& special : testfiles::specialCases()) {
        ASSERT_TRUE(testfiles::makeSpecial((writable_ / "data.sav").string(), special.kind)) << special.name;
        Data::destroyInstance();
        Data::getInstance()->loadData();
        const auto kept = keptBrokenSaves();
        ASSERT_EQ(kept.size(), 1u) << special.name;
        EXPECT_TRUE(std::filesystem::is_regular_file(writable_ / "data.sav")) << special.name;
        EXPECT_EQ(std::filesystem::file_size(writable_ / "data.sav"), 169u) << special.name;
        EXPECT_EQ(linesWith(takeLog(), {"data.sav", special.logWords, "kept as " + kept[0]}).size(), 1u)
            << special.name;
        std::filesystem::remove_all(writable_ / kept[0]);
        std::filesystem::remove(writable_ / "data.sav");
    }
}

// What an editor on another system writes: a byte-order mark, CRLF line ends.
TEST_F(FileKindsTest, AByteOrderMarkAndCrlfLineEndsReadAsThePlainFile) {
    writeResource("dat/upgrade_pow.dat", "\xEF\xBB\xBF[\r\n {\"POW_LV\": 1, \"POW\": 10, \"NEED_MEDAL\": 0},\r\n"
                                         " {\"POW_LV\": 2, \"POW\": 20, \"NEED_MEDAL\": 50}\r\n]\r\n");
    rebuildStores();
    ASSERT_EQ(DB::getInstance()->upgradePow.size(), 2u);
    EXPECT_EQ(DB::getInstance()->upgradePow.at(2)->POW, 20);
    EXPECT_TRUE(linesWith(takeLog(), {"upgrade_pow.dat"}).empty());
}

// Past the cap the rest is left out, with one line naming what was cut; a stage's cap leaves the
// other stages' records alone.
TEST_F(FileKindsTest, RecordCountsAreCappedWithOneLineNamingWhatWasCut) {
    writeResource("dat/hurdle.dat", R"([{"UID": 1, "REACTION": 2}])");
    writeResource("dat/ai_random.dat", repeated(R"({"UID": 1})", limits::kMaxRecords + 5));
    writeResource("dat/stage_hurdle_1_1.dat",
                  repeated(R"({"HURDLE_UID": 1, "SX": 100, "SY": 100})", limits::kMaxObstacles + 50));
    std::string spawns = "[";
    for (int i = 0; i < limits::kMaxSpawnAreas + 20; ++i) {
        spawns += R"({"LOCATION_NO": 1, "STAGE_NO": 2, "AI_TYPE": 0},)";
    }
    spawns += R"({"LOCATION_NO": 1, "STAGE_NO": 3, "AI_TYPE": 0}])";
    writeResource("dat/stage_spawn.dat", spawns);
    writeResource("dat/stage_regen_area.dat",
                  repeated(R"({"LOCATION_NO": 2, "STAGE_NO": 1})", limits::kMaxRegenAreas + 1));
    rebuildStores();
    const DB* db = DB::getInstance();
    EXPECT_EQ(db->getStageHurdles(1, 1).size(), static_cast<std::size_t>(limits::kMaxObstacles));
    EXPECT_EQ(db->aiRandom.size(), 1u);
    std::map<int, int> spawnsOfStage;
    for (const auto& spawn : db->stageSpawns) ++spawnsOfStage[spawn->STAGE_NO];
    EXPECT_EQ(spawnsOfStage, (std::map<int, int>{{2, limits::kMaxSpawnAreas}, {3, 1}}));
    EXPECT_EQ(db->stageRegenAreas.size(), static_cast<std::size_t>(limits::kMaxRegenAreas));

    const auto log = takeLog();
    EXPECT_EQ(linesWith(log, {"stage_hurdle_1_1.dat", "250 elements; only the first 200 obstacles"}).size(), 1u);
    EXPECT_EQ(linesWith(log, {"ai_random.dat", "1005 elements; only the first 1000 AI records"}).size(), 1u);
    EXPECT_EQ(linesWith(log, {"stage_spawn.dat", "stage 1-2 already has 100 spawn areas"}).size(), 1u);
    EXPECT_EQ(linesWith(log, {"stage_regen_area.dat", "stage 2-1 already has 100 pick-up areas"}).size(), 1u);
}

}  // namespace
