// The progress store: the save file, its load rules, the settings and playback, store credits.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Data/DB.h"
#include "Data/Data.h"
#include "Data/DataTestEnv.h"
#include "Data/SaveFile.h"
#include "Data/TableRanges.h"
#include "engine/Audio.h"
#include "engine/HostCalls.h"
#include "engine/Node.h"

namespace {

// Builds a JSON array of ten records for levels 1 to 10, with the value at ten times the level and
// the medal price at a hundred times. For "HP_LV" and "HP", level 3 becomes {"HP_LV": 3, "HP": 30,
// "NEED_MEDAL": 300}. The tests that expect levels to be held between 1 and 10 match these ends.
std::string ladder(const char* levelKey, const char* valueKey) {
    std::string text = "[";
    for (int level = 1; level <= 10; ++level) {
        // The comma goes in front of each record but the first, because JSON allows neither a
        // leading nor a trailing one.
        text += std::string(level > 1 ? "," : "") + "{\"" + levelKey + "\": " + std::to_string(level) + ", \"" +
                valueKey + "\": " + std::to_string(level * 10) + ", \"NEED_MEDAL\": " + std::to_string(level * 100) +
                "}";
    }
    return text + "]";
}

// Gives the tests small tables with known numbers, plus helpers that plant raw save bytes and
// reload the store from them. The purchase, playback and broken-save fixtures build on it, so a
// changed starting value here reaches their expected numbers too.
class DataTest : public DataTestEnv {
protected:
    // The order matters: the tables must be on disk before rebuildStores, and takeLog comes last
    // to throw away the lines logged so far, so that a test counts its own only. The second init
    // record has HP_LV 9 while the first launch expects 2, which shows that the first record is
    // the one used.
    void SetUp() override {
        DataTestEnv::SetUp();
        // Distinct starting values; medals show the byte order.
        writeResource("dat/init.dat", R"([{"HP_LV": 2, "POW_LV": 3, "REGENTIME_LV": 4, "REGENCNT_LV": 5,
            "MAN_CNT": 6, "BALL_CNT": 7, "ANTIHURDLE_CNT": 8, "FULLPOWER_CNT": 9, "MEDAL_CNT": 16909060},
            {"HP_LV": 9}])");
        writeResource("dat/upgrade_hp.dat", ladder("HP_LV", "HP"));
        writeResource("dat/upgrade_pow.dat", ladder("POW_LV", "POW"));
        writeResource("dat/upgrade_regen_time.dat", ladder("REGENTIME_LV", "REGENTIME"));
        writeResource("dat/upgrade_regen_cnt.dat", ladder("REGENCNT_LV", "REGENCNT"));
        rebuildStores();
        takeLog();
    }

    // A fresh store that loads the save file as it is now.
    Data* relaunch() const {
        // The store is a singleton, so it has to be destroyed before getInstance can give a fresh
        // one. A Data pointer taken before this call must not be used after it; tests copy what
        // they still need.
        Data::destroyInstance();
        Data* data = Data::getInstance();
        data->loadData();
        return data;
    }

    static SaveFile::Block blockOf(const std::string& bytes) {
        SaveFile::Block block{};
        std::copy(bytes.begin(), bytes.begin() + static_cast<long>(std::min(bytes.size(), block.size())),
                  block.begin());
        return block;
    }

    // Puts the bytes on disk without going through the store, so a test can plant values that are
    // out of range.
    void writeSave(const SaveFile::Block& block) const {
        writeWritable("data.sav", std::string(block.begin(), block.end()));
    }
};

// Gives the four bytes of an int, lowest first, as the save file holds them. The cast to unsigned
// keeps the shifts well defined for negative values too.
std::string littleEndian(int value) {
    const auto bits = static_cast<uint32_t>(value);
    // The braces build the string from a list of four characters, so zero bytes are kept and the
    // length is always 4.
    return {static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16),
            static_cast<char>(bits >> 24)};
}

TEST_F(DataTest, FirstLaunchWritesTheStartingValuesByteForByte) {
    Data* data = relaunch();
    // The length must be passed: the literal starts with a zero byte, and without the 5 the string
    // would come out empty. The bytes are the five flags, with sound, music and vibration on.
    std::string expected = std::string("\0\0\1\1\1", 5);
    // Eleven ints follow the flags, from offset 5: reached location, cleared stages, four levels,
    // four item counts and the medals. They end at 5 + 11 * 4 = 49, which puts the medals at 45.
    for (const int value : {1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 16909060}) {
        expected += littleEndian(value);
    }
    // The stars take 3 locations * 10 stages * 4 bytes = 120 bytes, which brings the file to 49 +
    // 120 = 169.
    expected += std::string(120, '\0');
    ASSERT_EQ(expected.size(), 169u);
    EXPECT_EQ(readWritable("data.sav"), expected);
    // 16909060 is 0x01020304, so lowest byte first reads 04 03 02 01; any other byte order would
    // show here.
    EXPECT_EQ(readWritable("data.sav").substr(45, 4), std::string("\x04\x03\x02\x01"));
    EXPECT_EQ(data->selectedLocation, 1);
    EXPECT_EQ(data->selectedStage, 0);
    EXPECT_FALSE(writableExists("data.sav.tmp"));
    EXPECT_TRUE(takeLog().empty());
}

// With no record to read, counts fall to 0, but levels start at 1, the lowest step of their
// tables, and not at 0.
TEST_F(DataTest, WithoutAnInitRecordTheStartIsZeroWithLevelsOnTheirLadders) {
    writeResource("dat/init.dat", "[]");
    rebuildStores();
    const Data* data = Data::getInstance();
    EXPECT_EQ(data->hpLevel, 1);
    EXPECT_EQ(data->regenCntLevel, 1);
    EXPECT_EQ(data->manCount, 0);
    EXPECT_EQ(data->medals, 0);
}

TEST_F(DataTest, SaveThenLoadGivesBackEverySavedField) {
    Data* data = Data::getInstance();
    // The values differ from the starting ones, flags included, so a field that is not saved or
    // not loaded comes back with its default and fails the test.
    data->prologueSeen = 1;
    data->helpSeen = 1;
    data->soundOn = 0;
    data->musicOn = 0;
    data->vibrationOn = 0;
    data->reachedLocation = 2;
    data->clearedStages = 7;
    data->hpLevel = 10;
    data->powLevel = 9;
    data->regenTimeLevel = 8;
    data->regenCntLevel = 7;
    data->manCount = 12;
    data->ballCount = 345;
    data->antiHurdleCount = 6;
    data->fullPowerCount = 5;
    data->medals = 12345678;
    for (int location = 0; location < 3; ++location) {
        for (int stage = 0; stage < 10; ++stage) {
            // Fills the cells with the legal star counts 0 to 3 in a pattern that shifts from one
            // location to the next, so swapped rows would be noticed.
            data->stars[location][stage] = (location * 10 + stage) % 4;
        }
    }
    // These two are not part of the file. They are set to values that must be gone after the
    // reload.
    data->selectedStage = 3;
    data->battleLost = 1;
    ASSERT_TRUE(data->saveData());
    const std::string saved = readWritable("data.sav");
    ASSERT_EQ(saved.size(), 169u);
    // A location's row is 40 bytes and a stage 4, so location 2, stage 3 sits at 49 + 40 + 8 = 97.
    EXPECT_EQ(saved.substr(49 + 40 * 1 + 4 * 2, 4), littleEndian(12 % 4)) << "location 2, stage 3";

    // Copied by value, because relaunch destroys the store that data points to.
    const Data::Stars stars = data->stars;
    const Data* loaded = relaunch();
    EXPECT_EQ(loaded->prologueSeen, 1);
    EXPECT_EQ(loaded->helpSeen, 1);
    EXPECT_EQ(loaded->soundOn, 0);
    EXPECT_EQ(loaded->musicOn, 0);
    EXPECT_EQ(loaded->vibrationOn, 0);
    EXPECT_EQ(loaded->reachedLocation, 2);
    EXPECT_EQ(loaded->clearedStages, 7);
    EXPECT_EQ(loaded->hpLevel, 10);
    EXPECT_EQ(loaded->powLevel, 9);
    EXPECT_EQ(loaded->regenTimeLevel, 8);
    EXPECT_EQ(loaded->regenCntLevel, 7);
    EXPECT_EQ(loaded->manCount, 12);
    EXPECT_EQ(loaded->ballCount, 345);
    EXPECT_EQ(loaded->antiHurdleCount, 6);
    EXPECT_EQ(loaded->fullPowerCount, 5);
    EXPECT_EQ(loaded->medals, 12345678);
    EXPECT_EQ(loaded->stars, stars);
    // getStar counts locations and stages from one while the array counts from zero, so (2, 3) is
    // stars[1][2].
    EXPECT_EQ(loaded->getStar(2, 3), stars[1][2]);
    // Not in the file: rebuilt from the saved fields, or fresh.
    EXPECT_EQ(loaded->selectedLocation, 2);
    // The selection follows the 7 cleared stages in the file, not the 3 that was selected before
    // the save.
    EXPECT_EQ(loaded->selectedStage, 7);
    EXPECT_EQ(loaded->battleLost, 0);
    EXPECT_EQ(loaded->allCleared, 0);
    EXPECT_EQ(readWritable("data.sav"), saved) << "loading alone does not rewrite the file";
}

// Loading a save with no men left hands out three and restarts the reached location: its cleared
// stages and its row of stars go back to zero, and earlier locations stay as they were.
TEST_F(DataTest, OutOfMenInALocationSendsThePlayerBackToItsStart) {
    Data* data = Data::getInstance();
    data->manCount = 0;
    data->reachedLocation = 2;
    data->clearedStages = 4;
    data->stars[0].fill(3);
    data->stars[1].fill(2);
    ASSERT_TRUE(data->saveData());

    const Data* loaded = relaunch();
    EXPECT_EQ(loaded->manCount, 3);
    EXPECT_EQ(loaded->clearedStages, 0);
    EXPECT_EQ(loaded->stars[1], (std::array<int, 10>{}));
    EXPECT_EQ(loaded->stars[0][9], 3) << "location 1 keeps its stars";
    // The selected stage still shows the 4 cleared stages from the file, although clearedStages
    // itself is already 0. Setting the selection after the reset would change this.
    EXPECT_EQ(loaded->selectedStage, 4);
    EXPECT_EQ(loaded->selectedLocation, 2);
}

// A reached location of 4 is one past the last of the three, so it has no row of stars to reset.
// The men come back and location 3 keeps its stars.
TEST_F(DataTest, OutOfMenAfterTheWholeCampaignOnlyRestoresTheMen) {
    Data* data = Data::getInstance();
    data->manCount = 0;
    data->reachedLocation = 4;
    data->clearedStages = 0;
    data->stars[2].fill(1);
    ASSERT_TRUE(data->saveData());

    const Data* loaded = relaunch();
    EXPECT_EQ(loaded->allCleared, 1);
    EXPECT_EQ(loaded->manCount, 3);
    EXPECT_EQ(loaded->reachedLocation, 4);
    EXPECT_EQ(loaded->clearedStages, 0);
    EXPECT_EQ(loaded->stars[2][0], 1);
}

// A finished campaign can be stored in two ways, as location 3 with all 10 stages cleared or as
// location 4, and both must set allCleared.
TEST_F(DataTest, AllClearedAlsoAtTheEndOfTheLastLocation) {
    Data* data = Data::getInstance();
    data->reachedLocation = 3;
    data->clearedStages = 10;
    ASSERT_TRUE(data->saveData());
    EXPECT_EQ(relaunch()->allCleared, 1);
}

TEST_F(DataTest, ASaveStoppedBeforeItsRenameLeavesTheOldFile) {
    Data* data = Data::getInstance();
    data->medals = 111;
    ASSERT_TRUE(data->saveData());
    const std::string before = readWritable("data.sav");

    // This value stays in memory only, so the relaunch at the end has to find 111 again.
    data->medals = 222;
    bool stopped = false;
    // The callback runs before the new file takes the old one's place, and returning false
    // abandons the write. The block is all zeros, so if it did reach data.sav the comparison below
    // would fail.
    const bool saved = SaveFile::write((writable_ / "data.sav").string(), SaveFile::Block{}, [&] {
        stopped = true;
        return false;  // the crash
    });
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(saved);
    EXPECT_EQ(readWritable("data.sav"), before);
    EXPECT_EQ(relaunch()->medals, 111);
}

TEST_F(DataTest, AFailedSaveIsLoggedCountedAndToldToTheHostEveryTime) {
    int told = 0;
    // The comma expression counts the call and still returns the 0 that the host call needs as its
    // result.
    engine::HostCalls::getInstance().registerMethod(Data::kSaveFailedMethod, "()V",
                                                    [&told](const std::vector<int64_t>&) { return ++told, 0; });
    // A directory where the file should be: the rename over it fails.
    std::filesystem::create_directories(writable_ / "data.sav" / "in-the-way");
    Data* data = Data::getInstance();
    takeLog();

    EXPECT_FALSE(data->saveData());
    // purchaseResult saves on its own, so this is the second failed save. The credit of 300 for
    // item 1 is not taken back when that save fails.
    data->purchaseResult(data->getItemUID(1), 1);
    EXPECT_EQ(data->medals, 16909060 + 300) << "the credit stays in memory";
    EXPECT_EQ(data->saveFailures, 2);
    EXPECT_NE(data->lastSaveError.find("rename"), std::string::npos) << data->lastSaveError;
    EXPECT_EQ(told, 2);
    // One line for each failed save: the second failure is logged again, not suppressed as a
    // repeat.
    EXPECT_EQ(linesWith(takeLog(), {"data.sav: could not save (rename"}).size(), 2u);
    EXPECT_EQ(data->toDebugJson()["saveFailures"].asInt(), 2);
    for (const auto& entry : std::filesystem::directory_iterator(writable_)) {
        EXPECT_EQ(entry.path().filename(), "data.sav") << "no temporary file is left behind";
    }
}

TEST_F(DataTest, EachSaveWritesATemporaryFileOfItsOwn) {
    // Another copy's temporary file under the old fixed name is neither emptied nor replaced.
    writeWritable("data.sav.tmp", "another game's save in progress");
    Data* data = Data::getInstance();
    data->medals = 4321;
    ASSERT_TRUE(data->saveData());
    EXPECT_EQ(readWritable("data.sav.tmp"), "another game's save in progress");
    EXPECT_EQ(relaunch()->medals, 4321);
}

// What a save file holds past its first 169 bytes does not matter.
TEST_F(DataTest, ALongerFileIsReadAsItsFirst169Bytes) {
    SaveFile::Block block{};
    SaveFile::putInt(block, 5, 2);
    // A man count other than zero keeps the out-of-men rule from replacing it with 3.
    SaveFile::putInt(block, 29, 7);
    SaveFile::putInt(block, 45, 777);
    // 170 is the shortest file that is too long. The last size is 4 GiB plus 100: cut to 32 bits
    // it would read as 100, and the file would wrongly count as too short.
    for (const std::uintmax_t size : {std::uintmax_t{170}, std::uintmax_t{4096}, (std::uintmax_t{1} << 32) + 100}) {
        // Written anew in each pass, because the save at the end of the previous pass cut the file
        // back to 169 bytes.
        writeSave(block);
        std::filesystem::resize_file(writable_ / "data.sav", size);  // sparse beyond the block
        const Data* data = relaunch();
        EXPECT_EQ(data->reachedLocation, 2) << size;
        EXPECT_EQ(data->manCount, 7) << size;
        EXPECT_EQ(data->medals, 777) << size;
        EXPECT_EQ(linesWith(takeLog(), {"data.sav", std::to_string(size) + " bytes; reading its first 169"}).size(),
                  1u);
        ASSERT_TRUE(Data::getInstance()->saveData());
        EXPECT_EQ(std::filesystem::file_size(writable_ / "data.sav"), 169u) << "the next save writes 169 bytes";
    }
    for (const auto& entry : std::filesystem::directory_iterator(writable_)) {
        EXPECT_EQ(entry.path().filename(), "data.sav") << "nothing was kept as broken";
    }
}

// The parameter is the size of the broken file in bytes. A plain TEST_F may use this class too, as
// long as it does not call GetParam, which is valid only inside a TEST_P.
class BrokenSaveTest : public DataTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(BrokenSaveTest, IsKeptUnderItsOwnNameAndTheDefaultsAreSaved) {
    // The filler is not zero, so a field taken from the broken file would differ from its default:
    // the first byte would load as prologueSeen 1, while 0 is expected below.
    const std::string broken(GetParam(), '\x07');
    writeWritable("data.sav", broken);
    const Data* data = relaunch();

    const auto kept = keptBrokenSaves();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readWritable(kept[0]), broken);
    EXPECT_EQ(data->medals, 16909060);
    EXPECT_EQ(data->manCount, 6);
    EXPECT_EQ(data->prologueSeen, 0);
    // A broken file is replaced at load time, without waiting for the next save, whereas a valid
    // file is left alone by loading.
    const std::string fresh = readWritable("data.sav");
    ASSERT_EQ(fresh.size(), 169u);
    EXPECT_EQ(fresh.substr(45, 4), littleEndian(16909060));
    EXPECT_EQ(linesWith(takeLog(), {"data.sav", "kept as " + kept[0]}).size(), 1u);
}

// 0 is an empty file, which counts as broken and not as a first launch; 168 is one byte short of a
// full save. The suffix uses letters and digits because GoogleTest rejects most other characters
// in test names.
INSTANTIATE_TEST_SUITE_P(Sizes, BrokenSaveTest, ::testing::Values(0u, 1u, 168u),
                         [](const auto& info) { return std::to_string(info.param) + "Bytes"; });

TEST_F(BrokenSaveTest, EveryBrokenFileIsKept) {
    for (const std::string broken : {"first", "second", "third"}) {
        // Replaces the defaults that the previous relaunch saved, so each pass starts from a new
        // broken file. The kept names must differ even when the loads follow each other at once.
        writeWritable("data.sav", broken);
        relaunch();
    }
    std::vector<std::string> contents;
    for (const std::string& name : keptBrokenSaves()) contents.push_back(readWritable(name));
    // Sorted so that the test does not depend on the order in which the kept files are listed.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second", "third"}));
}

// Numbers move to the nearest end of their range, so level 99 becomes 10 and -5 becomes 1, and a
// flag that is not zero becomes 1. Values already in range stay as they are.
TEST_F(DataTest, OutOfRangeValuesAreBroughtIntoRangeWithOneLogLine) {
    SaveFile::Block block{};
    block[0] = 7;   // prologueSeen
    block[3] = 255; // musicOn
    block[4] = 0;
    // The top of the range is 4, not 3, since 4 stands for a finished campaign; that is why
    // allCleared is expected below.
    SaveFile::putInt(block, 5, 9);       // reachedLocation
    SaveFile::putInt(block, 9, -3);      // clearedStages
    SaveFile::putInt(block, 13, 99);     // hpLevel
    SaveFile::putInt(block, 17, -5);     // powLevel
    SaveFile::putInt(block, 21, 4);      // regenTimeLevel, fine
    SaveFile::putInt(block, 25, 0);      // regenCntLevel
    // Five men keep the out-of-men rule out of this test.
    SaveFile::putInt(block, 29, 5);      // manCount
    SaveFile::putInt(block, 33, -1);     // ballCount
    SaveFile::putInt(block, 45, INT_MIN);  // medals
    SaveFile::putInt(block, 49, 5);      // stars[0][0]
    SaveFile::putInt(block, 49 + 4, -2); // stars[0][1]
    // 49 + 116 = 165 is the last int in the block, ending at byte 168, so this also checks the far
    // end of the star table.
    SaveFile::putInt(block, 49 + 116, 3);  // stars[2][9], fine
    writeSave(block);

    const Data* data = relaunch();
    EXPECT_EQ(data->prologueSeen, 1);
    EXPECT_EQ(data->musicOn, 1);
    EXPECT_EQ(data->vibrationOn, 0);
    EXPECT_EQ(data->reachedLocation, 4);
    EXPECT_EQ(data->clearedStages, 0);
    EXPECT_EQ(data->hpLevel, 10);
    EXPECT_EQ(data->powLevel, 1);
    EXPECT_EQ(data->regenTimeLevel, 4);
    EXPECT_EQ(data->regenCntLevel, 1);
    EXPECT_EQ(data->manCount, 5);
    EXPECT_EQ(data->ballCount, 0);
    EXPECT_EQ(data->medals, 0);
    EXPECT_EQ(data->stars[0][0], 3);
    EXPECT_EQ(data->stars[0][1], 0);
    EXPECT_EQ(data->stars[2][9], 3);
    EXPECT_EQ(data->allCleared, 1);
    // All the corrections share one line; a line for each field would fail here.
    EXPECT_EQ(linesWith(takeLog(), {"data.sav", "range"}).size(), 1u);
}

TEST_F(DataTest, ALocationPastTheLastOneHasNothingLeftToClear) {
    SaveFile::Block block{};
    SaveFile::putInt(block, 5, 4);
    // Six cleared stages would be fine in a real location, so it is the location of 4 that forces
    // this to 0.
    SaveFile::putInt(block, 9, 6);
    SaveFile::putInt(block, 29, 0);  // out of men: must not touch a fourth row of stars
    writeSave(block);
    const Data* data = relaunch();
    EXPECT_EQ(data->reachedLocation, 4);
    EXPECT_EQ(data->clearedStages, 0);
    EXPECT_EQ(data->allCleared, 1);
    EXPECT_EQ(data->manCount, 3);
}

TEST_F(DataTest, StageOrderAndStarLookups) {
    Data* data = Data::getInstance();
    EXPECT_EQ(data->getStageOrder(1, 1), 1);
    // Stages are numbered through all locations, ten to each: (2 - 1) * 10 + 5 = 15.
    EXPECT_EQ(data->getStageOrder(2, 5), 15);
    EXPECT_EQ(data->getStageOrder(3, 10), 30);
    data->stars[2][9] = 2;
    EXPECT_EQ(data->getStar(3, 10), 2);
    // A location or stage outside the table gives 0 stars and must not read past the array.
    EXPECT_EQ(data->getStar(0, 1), 0);
    EXPECT_EQ(data->getStar(4, 1), 0);
    EXPECT_EQ(data->getStar(1, 11), 0);
}

// Store credits.

class PurchaseTest : public DataTest {
protected:
    // Looks the store up on every call, so it stays right after the instance has been replaced.
    Data* data() const { return Data::getInstance(); }
    long long product(int itemNo) const { return data()->getItemUID(itemNo); }
};

TEST_F(PurchaseTest, ItemNumbersAndProductIdsConvertBothWays) {
    EXPECT_EQ(product(0), 2266);
    EXPECT_EQ(product(5), 2287);
    // Item 6 is past the last item, and 0 marks that it has no product id.
    EXPECT_EQ(product(6), 0);
    EXPECT_EQ(data()->getItemNo(2269), 3);
    // An unknown id also gives 0, the number of a real item, so a caller cannot tell the two apart
    // by this result alone.
    EXPECT_EQ(data()->getItemNo(9999), 0);
}

// One delivery: the expected medals are the start plus count times the item's fixed amount, held
// at the cap.
struct CreditCase {
    int itemNo;
    int count;
    int startMedals;
    int expectedMedals;
};

class PurchaseCreditTest : public PurchaseTest, public ::testing::WithParamInterface<CreditCase> {};

TEST_P(PurchaseCreditTest, CreditsTheFixedAmountAndSaves) {
    const CreditCase& c = GetParam();
    data()->medals = c.startMedals;
    data()->purchaseResult(product(c.itemNo), c.count);
    EXPECT_EQ(data()->medals, c.expectedMedals);
    // Reads the medals back from offset 45, which shows that purchaseResult saved without being
    // asked to.
    EXPECT_EQ(readWritable("data.sav").substr(45, 4), littleEndian(c.expectedMedals));
}

// Items 0 to 4 are worth 100, 300, 525, 1100 and 1800 medals each, and item 5 is worth 1, so item
// 2 on top of 10 gives 535. INT_MAX times 1800 does not fit an int, so the product has to be
// formed in a wider type before it is capped.
INSTANTIATE_TEST_SUITE_P(Items, PurchaseCreditTest,
                         ::testing::Values(CreditCase{0, 1, 0, 100}, CreditCase{1, 2, 0, 600},
                                           CreditCase{2, 1, 10, 535}, CreditCase{3, 3, 0, 3300},
                                           CreditCase{4, 1, 0, 1800}, CreditCase{5, 250, 0, 250},
                                           // The most medals the game holds, whatever the store sends.
                                           CreditCase{0, 1, limits::kMaxMedals - 10, limits::kMaxMedals},
                                           CreditCase{4, INT_MAX, 0, limits::kMaxMedals},
                                           CreditCase{5, INT_MAX, 1, limits::kMaxMedals}),
                         [](const auto& info) {
                             const CreditCase& c = info.param;
                             // All three numbers go into the name because GoogleTest needs unique
                             // names: item 0 with count 1 appears twice and differs only in its
                             // start.
                             return "item" + std::to_string(c.itemNo) + "_times" + std::to_string(c.count) + "_from" +
                                    std::to_string(c.startMedals);
                         });

TEST_F(PurchaseTest, NothingIsCreditedForNoCount) {
    data()->medals = 50;
    ASSERT_TRUE(data()->saveData());
    int refreshes = 0;
    // Held here because the finder hands out a bare pointer and the node must outlive the calls.
    const engine::RefPtr<engine::Node> node(engine::Node::create());
    // Without a matching origin no finder would be asked, and a node without actions would prove
    // nothing.
    data()->purchaseOrigin = PurchaseOrigin::ShopPanel;
    data()->setPurchaseRefreshFinder(PurchaseOrigin::ShopPanel,
                                     [&] { return PurchaseRefresh{node.get(), [&] { ++refreshes; }}; });

    data()->purchaseResult(product(1), 0);
    data()->purchaseResult(product(1), -4);
    // The count is decisive even for an unknown product: the fallback to item 0 must not credit,
    // or take away, medals here.
    data()->purchaseResult(123456789, -1);
    EXPECT_EQ(data()->medals, 50);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(linesWith(takeLog(), {"credits nothing"}).size(), 3u);
}

// The host took the player's money for a product it reports, so one the game does not know is
// still credited: as the cheapest pack, saved and shown like any other.
TEST_F(PurchaseTest, AnUnknownProductIsCreditedAsItemZeroSavedAndShown) {
    struct Case {
        long long productId;
        int count;
        int credit;
    };
    const Case cases[] = {
        {123456789, 3, 300},
        {2276, 1, 100},  // another market's pack, not this market's item 0 either
        {2279, 2, 200},  // another market's item 3
        {-1, 1, 100},
    };
    const engine::RefPtr<engine::Node> node(engine::Node::create());
    data()->purchaseOrigin = PurchaseOrigin::PurchaseDialog;
    data()->setPurchaseRefreshFinder(PurchaseOrigin::PurchaseDialog,
                                     [&] { return PurchaseRefresh{node.get(), [] {}}; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.productId);
        // Reset in each pass, so the credit is always measured from 50.
        data()->medals = 50;
        data()->purchaseResult(c.productId, c.count);
        EXPECT_EQ(data()->medals, 50 + c.credit);
        EXPECT_EQ(readWritable("data.sav").substr(45, 4), littleEndian(50 + c.credit));
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        // Clears the queued refresh, so the next pass can expect exactly one action again.
        node->stopAllActions();
        EXPECT_EQ(linesWith(takeLog(), {"unknown product " + std::to_string(c.productId), "item 0"}).size(), 1u);
    }
}

TEST_F(PurchaseTest, WhatTheMedalCapTakesFromADeliveryIsLogged) {
    struct Case {
        int startMedals;
        int itemNo;
        int count;
        // The texts start with a space so that the whole number has to match: "1 medals" alone
        // would also be found in "801 medals".
        const char* overCap;  // nullptr: it all fits
    };
    // The first case has room for 999 of 1800 medals, which leaves 801 over. The third fills the
    // cap exactly and loses nothing. In the last, 1800 * 2147483647 = 3865470564600, less the cap
    // of 99999999, gives 3865370564601, so the loss must be counted in 64 bits.
    const Case cases[] = {
        {limits::kMaxMedals - 999, 4, 1, " 801 medals over the cap"},
        {limits::kMaxMedals, 5, 1, " 1 medals over the cap"},
        {limits::kMaxMedals - 100, 0, 1, nullptr},
        {0, 4, INT_MAX, " 3865370564601 medals over the cap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startMedals);
        data()->medals = c.startMedals;
        data()->purchaseResult(product(c.itemNo), c.count);
        EXPECT_LE(data()->medals, limits::kMaxMedals);
        const auto over = linesWith(takeLog(), {"over the cap"});
        if (c.overCap == nullptr) {
            EXPECT_TRUE(over.empty());
            // No line was logged, so reading over[0] below would go outside the vector.
            continue;
        }
        EXPECT_EQ(data()->medals, limits::kMaxMedals);
        ASSERT_EQ(over.size(), 1u);
        EXPECT_NE(over[0].find(c.overCap), std::string::npos) << over[0];
    }
}

TEST_F(PurchaseTest, TheScreenThatStartedThePurchaseGetsADelayedRefresh) {
    const engine::RefPtr<engine::Node> panel(engine::Node::create());
    const engine::RefPtr<engine::Node> dialog(engine::Node::create());
    int asked = 0;
    // Each origin has its own finder, and asked counts the calls to both, so a finder asked for
    // the wrong origin shows up.
    data()->setPurchaseRefreshFinder(PurchaseOrigin::ShopPanel, [&] {
        ++asked;
        return PurchaseRefresh{panel.get(), [] {}};
    });
    data()->setPurchaseRefreshFinder(PurchaseOrigin::PurchaseDialog, [&] {
        ++asked;
        return PurchaseRefresh{dialog.get(), [] {}};
    });

    data()->purchaseOrigin = PurchaseOrigin::PurchaseDialog;
    data()->purchaseResult(product(0), 1);
    // The refresh waits as an action on the node the finder returned, so it can be counted without
    // letting time pass.
    EXPECT_EQ(dialog->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(panel->getNumberOfRunningActions(), 0u);

    data()->purchaseOrigin = PurchaseOrigin::ShopPanel;
    data()->purchaseResult(product(0), 1);
    EXPECT_EQ(panel->getNumberOfRunningActions(), 1u);

    // Without an origin the medals are still credited, but no finder is asked, so asked stays at
    // 2.
    data()->purchaseOrigin = PurchaseOrigin::None;
    data()->purchaseResult(product(0), 1);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(data()->medals, 16909060 + 300);

    // A screen that is gone is no target.
    data()->setPurchaseRefreshFinder(PurchaseOrigin::ShopPanel, [] { return PurchaseRefresh{}; });
    data()->purchaseOrigin = PurchaseOrigin::ShopPanel;
    // The finder returns an empty target, so there is nothing to refresh, yet the fourth pack of
    // 100 must still arrive.
    data()->purchaseResult(product(0), 1);
    EXPECT_EQ(data()->medals, 16909060 + 400);
    panel->stopAllActions();
    dialog->stopAllActions();
}

TEST_F(PurchaseTest, SaturatedAddition) {
    EXPECT_EQ(Data::addSaturated(1, 2), 3);
    EXPECT_EQ(Data::addSaturated(INT_MAX, 1), INT_MAX);
    // This sum does not fit 64 bits either, so adding in long long first and cutting down
    // afterwards would overflow.
    EXPECT_EQ(Data::addSaturated(INT_MAX, LLONG_MAX), INT_MAX);
    EXPECT_EQ(Data::addSaturated(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(Data::addSaturated(5, -3), 2);
}

// Settings and playback.

class PlaybackTest : public DataTest {
protected:
    // The audio object is shared by all tests, so music and recorded effects left by an earlier
    // one are cleared first.
    void SetUp() override {
        DataTest::SetUp();
        audio().stopBackgroundMusic();
        audio().takePlayedEffects();
    }
    static engine::Audio& audio() { return engine::Audio::getInstance(); }
    Data* data() const { return Data::getInstance(); }
};

// An effect asked for while sound is off is dropped, not kept for later: "snd/die.ogg" and the go
// sound are missing even after sound is turned back on. The static calls obey the same setting as
// playEffect.
TEST_F(PlaybackTest, EffectsFollowTheSoundSetting) {
    data()->playEffect("snd/hit.ogg");
    Data::playSndReady();
    data()->setSnd(false);
    data()->playEffect("snd/die.ogg");
    Data::playSndGo();
    data()->setSnd(true);
    Data::playSndFullPower();
    EXPECT_EQ(audio().takePlayedEffects(),
              (std::vector<std::string>{"snd/hit.ogg", "snd/ready.ogg", "snd/fullpower.ogg"}));
    EXPECT_EQ(readWritable("data.sav")[2], 1) << "the setting is saved";
}

TEST_F(PlaybackTest, MusicStartsPausedWhenOffAndRestartsWhenTurnedOn) {
    data()->setMsc(false);
    EXPECT_EQ(readWritable("data.sav")[3], 0);
    // With music off the track is still started, then held paused, so that turning the setting on
    // has something to resume.
    data()->playBackgroundMusic("snd/leaf.mp3", true);
    EXPECT_EQ(audio().musicState().track, "snd/leaf.mp3");
    EXPECT_TRUE(audio().musicState().playing);
    EXPECT_TRUE(audio().musicState().paused);

    // Coming back to the foreground resumes music only if the setting is on; resuming without that
    // check would play music the player had turned off.
    data()->enterBackground();
    data()->enterForeground();
    EXPECT_TRUE(audio().musicState().paused) << "music that is off stays paused";

    data()->setMsc(true);
    EXPECT_FALSE(audio().musicState().paused);
    data()->enterBackground();
    EXPECT_TRUE(audio().musicState().paused);
    data()->enterForeground();
    EXPECT_FALSE(audio().musicState().paused);

    data()->setMsc(false);
    EXPECT_TRUE(audio().musicState().paused);
}

TEST_F(PlaybackTest, VibrationFollowsItsSetting) {
    std::vector<int64_t> lengths;
    // The signature means one long argument and no result. A call without arguments would be
    // recorded as -1 and fail the comparison below.
    engine::HostCalls::getInstance().registerMethod("vibrate", "(J)V", [&](const std::vector<int64_t>& args) {
        lengths.push_back(args.empty() ? -1 : args[0]);
        return int64_t{0};
    });
    data()->vibrate(200);
    data()->setVib(false);
    data()->vibrate(300);
    data()->setVib(true);
    data()->vibrate(400);
    // The 300 asked for while vibration was off is missing; it is not made up for when the setting
    // returns.
    EXPECT_EQ(lengths, (std::vector<int64_t>{200, 400}));
    EXPECT_EQ(readWritable("data.sav")[4], 1);
}

TEST_F(DataTest, DebugJsonShowsEveryField) {
    Data* data = Data::getInstance();
    // Uses the last cell, so a dump that stops short of the final row or column fails.
    data->starsBeforeLoss[2][9] = 3;
    data->startAfterHelp = 1;
    const Json::Value json = data->toDebugJson();
    for (const char* key :
         {"prologueSeen", "helpSeen", "soundOn", "musicOn", "vibrationOn", "reachedLocation", "clearedStages",
          "hpLevel", "powLevel", "regenTimeLevel", "regenCntLevel", "manCount", "ballCount", "antiHurdleCount",
          "fullPowerCount", "medals", "stars", "purchaseOrigin", "fullPowerActive", "selectedLocation",
          "selectedStage", "battleLost", "clearedStagesBeforeLoss", "starsBeforeLoss", "skipBallPopup",
          "allCleared", "progressAdvanced", "startAfterHelp", "saveFailures", "lastSaveError"}) {
        EXPECT_TRUE(json.isMember(key)) << key;
    }
    // Together with the loop above this pins the exact set of keys: the loop finds a missing one,
    // the count finds an extra one. A new field in the dump needs both the list and this number
    // changed.
    EXPECT_EQ(json.size(), 30u);
    EXPECT_EQ(json["medals"].asInt(), 16909060);
    EXPECT_EQ(json["soundOn"].asInt(), 1);
    EXPECT_EQ(json["startAfterHelp"].asInt(), 1);
    ASSERT_EQ(json["stars"].size(), 3u);
    ASSERT_EQ(json["starsBeforeLoss"][2].size(), 10u);
    EXPECT_EQ(json["starsBeforeLoss"][2][9].asInt(), 3);
}

}  // namespace
