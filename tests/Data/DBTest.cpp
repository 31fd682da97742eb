// The table store: loading, the writable-directory override, keys, defaults and broken files.
#include <cfloat>
#include <climits>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include <json/reader.h>

#include "Data/DB.h"
#include "Data/DataTestEnv.h"
#include "Data/TableReader.h"
#include "engine/HostCalls.h"
#include "ParamName.h"

namespace {

// The tables are read at the first DB::getInstance() of a test, so a test writes its files before
// that call or calls rebuildStores() after writing them.
class DBTest : public DataTestEnv {};

// Without complaint: also no value brought into its range, no record left out (TableRanges.h).
TEST_F(DBTest, PackagedTablesAllLoadWithoutComplaint) {
    usePackagedTables();
    const DB* db = DB::getInstance();
    EXPECT_FALSE(db->inits.empty());
    EXPECT_FALSE(db->hurdles.empty());
    EXPECT_FALSE(db->aiRandom.empty());
    EXPECT_FALSE(db->aiBoundary.empty());
    EXPECT_FALSE(db->aiPatrol.empty());
    EXPECT_FALSE(db->aiHideNSeek.empty());
    EXPECT_FALSE(db->stageEnemies.empty());
    EXPECT_FALSE(db->stageRegenAreas.empty());
    EXPECT_FALSE(db->stageSpawns.empty());
    EXPECT_FALSE(db->upgradeHp.empty());
    EXPECT_FALSE(db->upgradePow.empty());
    EXPECT_FALSE(db->upgradeRegenTime.empty());
    EXPECT_FALSE(db->upgradeRegenCnt.empty());
    EXPECT_FALSE(db->buyMedal.empty());
    EXPECT_FALSE(db->buyBall.empty());
    EXPECT_FALSE(db->buyMan.empty());
    EXPECT_FALSE(db->buyAntiHurdle.empty());
    EXPECT_FALSE(db->buyFullPower.empty());
    EXPECT_EQ(db->items.size(), 6u);
    // The empty log is the stronger proof: a clamped value or a skipped record could leave every
    // table filled and would show up just here.
    EXPECT_EQ(takeLog(), std::vector<std::string>{});
}

TEST_F(DBTest, WritableFileReplacesThatTableOnly) {
    usePackagedTables();
    // Kept as plain values, since the tables are read anew below and the instance is fetched again
    // after that.
    const std::size_t packagedPow = DB::getInstance()->upgradePow.size();
    const int packagedHp = DB::getInstance()->upgradeHp.at(1)->HP;

    // One record in place of the packaged ladder: the size of 1 checked below shows that the file
    // replaces the table as a whole instead of being merged into it.
    writeWritable("upgrade_hp.dat", R"([{"HP_LV": 1, "HP": 999, "NEED_MEDAL": 0}])");
    rebuildStores();
    const DB* db = DB::getInstance();
    ASSERT_EQ(db->upgradeHp.size(), 1u);
    EXPECT_EQ(db->upgradeHp.at(1)->HP, 999);
    // Makes sure that 999 is not the packaged value, which would let the test pass without the
    // override.
    EXPECT_NE(packagedHp, 999);
    EXPECT_EQ(db->upgradePow.size(), packagedPow);
}

TEST_F(DBTest, DictionaryKeepsTheLaterOfTwoRecordsWithOneKey) {
    // Level 1 stands first and last with different values, so its whole record must come from the
    // last one, price included, while level 2 between them stays.
    writeResource("dat/upgrade_pow.dat", R"([
        {"POW_LV": 1, "POW": 10, "NEED_MEDAL": 0},
        {"POW_LV": 2, "POW": 20, "NEED_MEDAL": 50},
        {"POW_LV": 1, "POW": 11, "NEED_MEDAL": 5}
    ])");
    const DB* db = DB::getInstance();
    ASSERT_EQ(db->upgradePow.size(), 2u);
    EXPECT_EQ(db->upgradePow.at(1)->POW, 11);
    EXPECT_EQ(db->upgradePow.at(1)->NEED_MEDAL, 5);
    EXPECT_EQ(db->upgradePow.at(2)->POW, 20);
}

TEST_F(DBTest, MissingKeysReadAsDefaultsAndUnknownKeysAreIgnored) {
    // The fields left out must read as 0 or as an empty string, while the comments and the unknown
    // key with its array are passed over.
    writeResource("dat/hurdle.dat", R"([
        // comments are allowed
        {"UID": 7, "REACTION": 2, "SOMETHING_ELSE": [1, 2], /* and this */ "MAN_CW": 40.5}
    ])");
    const DB_Hurdle* hurdle = DB::find(DB::getInstance()->hurdles, 7);
    ASSERT_NE(hurdle, nullptr);
    EXPECT_EQ(hurdle->REACTION, HurdleReaction::Hurt);
    EXPECT_EQ(hurdle->LOCATION_NO, 0);
    EXPECT_STREQ(hurdle->NAME, "");
    EXPECT_STREQ(hurdle->PNG, "");
    EXPECT_FLOAT_EQ(hurdle->MAN_CW, 40.5f);
    EXPECT_EQ(hurdle->MAN_CX, 0.0f);
    EXPECT_EQ(hurdle->BALL_CH, 0.0f);
    // Looks just at lines about this file, as the tables this test does not write may log lines of
    // their own.
    EXPECT_TRUE(linesWith(takeLog(), {"dat/hurdle.dat"}).empty()) << "a missing key is not a problem";
}

TEST_F(DBTest, ArraysKeepFileOrderAndStageFilesMapToLocationAndStage) {
    writeResource("dat/hurdle.dat", R"([{"UID": 2001}, {"UID": 2003}])");
    // 2003 stands before 2001 on purpose, so that sorting by number would show.
    writeResource("dat/stage_hurdle_2_3.dat", R"([
        {"HURDLE_UID": 2003, "SX": 500, "SY": 120.25},
        {"HURDLE_UID": 2001, "SX": 640, "SY": 60}
    ])");
    const DB* db = DB::getInstance();
    const auto& placed = db->getStageHurdles(2, 3);
    ASSERT_EQ(placed.size(), 2u);
    // The same address means the getter hands out the stored list and not a copy. Location 2 and
    // stage 3 count from 1 while the array counts from 0, hence [1][2].
    EXPECT_EQ(&placed, &db->stageHurdles[1][2]);
    EXPECT_EQ(placed[0]->HURDLE_UID, 2003);
    EXPECT_FLOAT_EQ(placed[0]->SY, 120.25f);
    EXPECT_EQ(placed[1]->HURDLE_UID, 2001);
    EXPECT_TRUE(db->getStageHurdles(1, 1).empty()) << "a stage without a file has no obstacles";
    EXPECT_TRUE(db->getStageHurdles(4, 1).empty());
}

TEST_F(DBTest, FirstEnemyRecordOfAStageCounts) {
    // The two records for stage 1-2 have 10 and 30 hit points. The first one wins here, the
    // opposite of the dictionaries, where the later record replaces the earlier.
    writeResource("dat/stage_enemy.dat", R"([
        {"LOCATION_NO": 1, "STAGE_NO": 2, "HP": 10},
        {"LOCATION_NO": 1, "STAGE_NO": 1, "HP": 20},
        {"LOCATION_NO": 1, "STAGE_NO": 2, "HP": 30}
    ])");
    const DB* db = DB::getInstance();
    ASSERT_NE(db->getStageEnemy(1, 2), nullptr);
    EXPECT_EQ(db->getStageEnemy(1, 2)->HP, 10);
    EXPECT_EQ(db->getStageEnemy(1, 1)->HP, 20);
    EXPECT_EQ(db->getStageEnemy(3, 10), nullptr);
}

struct NumberCase {
    const char* json;
    int asInt;
    float asFloat;
    bool logged;
};

class DBNumberTest : public DataTestEnv, public ::testing::WithParamInterface<NumberCase> {
protected:
    // The value read under "A" from {"A": json}, as an int and as a float, and the reader's log.
    struct Read {
        int asInt;
        float asFloat;
        std::vector<std::string> log;
    };
    // Drives TableReader without the DB. The value is wrapped in an array of one record, which is
    // why the log speaks of element 0, and the key is read twice, once as each type.
    Read read(const std::string& json) const {
        Json::Value root;
        EXPECT_TRUE(Json::Reader().parse("[{\"A\": " + json + "}]", root));
        Read result{};
        {
            // Lives in its own block so that it is destroyed before the log is taken, and anything
            // it writes at its end is included.
            TableReader reader("numbers.dat");
            EXPECT_TRUE(reader.begin(root[0], 0));
            result.asInt = reader.readInt("A");
            result.asFloat = reader.readFloat("A");
        }
        result.log = linesWith(takeLog(), {"numbers.dat", "element 0, A:"});
        return result;
    }
};

// Ints truncate toward zero and clamp; floats narrow and clamp; other kinds read as 0.
TEST_P(DBNumberTest, ValueReadsAsIntAndFloat) {
    const NumberCase& c = GetParam();
    const Read value = read(c.json);
    EXPECT_EQ(value.asInt, c.asInt);
    EXPECT_FLOAT_EQ(value.asFloat, c.asFloat);
    // A value of the wrong kind is complained about by both reads, one line each, hence two.
    EXPECT_EQ(value.log.size(), c.logged ? 2u : 0u);
}

// The two limits of int are still in range and log nothing. A number in quotes and true are not
// converted: they read as 0 with a log line, as do null, arrays and objects.
INSTANTIATE_TEST_SUITE_P(Cases, DBNumberTest,
                         ::testing::Values(NumberCase{"12", 12, 12.0f, false},
                                           NumberCase{"7.9", 7, 7.9f, false},
                                           NumberCase{"-7.9", -7, -7.9f, false},
                                           NumberCase{"2147483647", INT_MAX, 2147483647.0f, false},
                                           NumberCase{"-2147483648", INT_MIN, -2147483648.0f, false},
                                           NumberCase{"\"12\"", 0, 0.0f, true},
                                           NumberCase{"true", 0, 0.0f, true},
                                           NumberCase{"null", 0, 0.0f, true},
                                           NumberCase{"[3]", 0, 0.0f, true},
                                           NumberCase{"{\"a\": 1}", 0, 0.0f, true}),
                         [](const auto& info) { return testname::of(info.param.json); });

TEST_F(DBNumberTest, NumbersBeyondTheirTypeAreClampedAndLogged) {
    const Read huge = read("1e300");
    EXPECT_EQ(huge.asInt, INT_MAX);
    EXPECT_EQ(huge.asFloat, FLT_MAX);
    const Read tiny = read("-1e300");
    EXPECT_EQ(tiny.asInt, INT_MIN);
    EXPECT_EQ(tiny.asFloat, -FLT_MAX);
    // These three fit a float, so just the int is looked at. The last is the largest unsigned
    // 64-bit number, which would turn into -1 if it were narrowed instead of clamped.
    EXPECT_EQ(read("3000000000").asInt, INT_MAX);
    EXPECT_EQ(read("-3000000000").asInt, INT_MIN);
    EXPECT_EQ(read("18446744073709551615").asInt, INT_MAX);
    for (const Read& value : {huge, tiny}) {
        // read() asks for the int first, so the line about the int comes first.
        ASSERT_EQ(value.log.size(), 2u);
        EXPECT_NE(value.log[0].find("for an int; clamped"), std::string::npos) << value.log[0];
        EXPECT_NE(value.log[1].find("too large for a float; clamped"), std::string::npos) << value.log[1];
    }
}

TEST_F(DBTest, LongStringsAreCutOnACharacterBoundary) {
    std::string hangul;
    for (int i = 0; i < 20; ++i) {
        hangul += "가";  // 3 bytes each: 60 bytes
    }
    // A field takes 49 bytes and a closing zero. DESC fits exactly and PNG is one byte too long;
    // NAME has 60 bytes, and a cut at 49 would leave one byte of the 17th syllable, so it goes
    // back to 48.
    const std::string fits(49, 'a');
    const std::string tooLong(50, 'b');
    writeResource("dat/hurdle.dat", "[{\"UID\": 1, \"NAME\": \"" + hangul + "\", \"DESC\": \"" + fits +
                                        "\", \"PNG\": \"" + tooLong + "\"},"
                                        "{\"UID\": 2, \"NAME\": 5, \"PNG\": \"img/a.png\"}]");
    const DB* db = DB::getInstance();
    const DB_Hurdle* first = DB::find(db->hurdles, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::string(first->NAME), hangul.substr(0, 48)) << "16 whole characters of 3 bytes";
    EXPECT_EQ(std::string(first->DESC), fits);
    EXPECT_EQ(std::string(first->PNG), tooLong.substr(0, 49));
    const DB_Hurdle* second = DB::find(db->hurdles, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->NAME, "");
    EXPECT_STREQ(second->PNG, "img/a.png");

    const auto lines = takeLog();
    EXPECT_EQ(linesWith(lines, {"dat/hurdle.dat", "element 0", "NAME", "cut"}).size(), 1u);
    EXPECT_EQ(linesWith(lines, {"dat/hurdle.dat", "element 0", "PNG", "cut"}).size(), 1u);
    EXPECT_EQ(linesWith(lines, {"dat/hurdle.dat", "element 1", "NAME", "not a string"}).size(), 1u);
    EXPECT_EQ(linesWith(lines, {"DESC"}).size(), 0u);
}

TEST_F(DBTest, BrokenFilesGiveEmptyTablesAndTheOthersStillLoad) {
    // This file is sound and must still load next to the damaged ones below.
    writeResource("dat/init.dat", R"([{"MAN_CNT": 5}])");
    writeResource("dat/hurdle.dat", R"([{"UID": 1}, {"UID": )");           // cut short
    writeResource("dat/ai_random.dat", R"({"UID": 1})");                   // not an array
    writeResource("dat/ai_patrol.dat", R"([])");                           // empty: fine
    // The parser gives up at such a depth, and that must end in a log line and an empty table like
    // other bad JSON.
    writeResource("dat/ai_boundary.dat", std::string(5000, '[') + "1");   // nested too deep
    writeResource("dat/stage_spawn.dat", R"([3, "x", {"LOCATION_NO": 1, "STAGE_NO": 1}, null])");
    writeResource("dat/buy_ball.dat", "");
    const DB* db = DB::getInstance();

    EXPECT_EQ(db->inits.size(), 1u);
    EXPECT_EQ(db->inits[0]->MAN_CNT, 5);
    // The first record of hurdle.dat is whole but is not kept: a file that does not parse gives no
    // records at all.
    EXPECT_TRUE(db->hurdles.empty());
    EXPECT_TRUE(db->aiRandom.empty());
    EXPECT_TRUE(db->aiPatrol.empty());
    EXPECT_TRUE(db->aiBoundary.empty());
    ASSERT_EQ(db->stageSpawns.size(), 1u) << "elements that are not objects are skipped";
    EXPECT_EQ(db->stageSpawns[0]->LOCATION_NO, 1);
    EXPECT_TRUE(db->buyBall.empty());

    const auto lines = takeLog();
    EXPECT_EQ(linesWith(lines, {"dat/hurdle.dat", "not valid JSON"}).size(), 1u);
    EXPECT_EQ(linesWith(lines, {"ai_random.dat", "not a JSON array"}).size(), 1u);
    EXPECT_EQ(linesWith(lines, {"ai_boundary.dat", "not valid JSON"}).size(), 1u);
    EXPECT_EQ(linesWith(lines, {"ai_patrol.dat"}).size(), 0u);
    // One line each for the 3, the string and the null; the object among them is the record that
    // was kept.
    EXPECT_EQ(linesWith(lines, {"stage_spawn.dat", "not an object"}).size(), 3u);
    EXPECT_EQ(linesWith(lines, {"buy_ball.dat", "missing or empty"}).size(), 1u);
}

TEST_F(DBTest, AFileWithManyProblemsLogsTheFirstAndACount) {
    std::string text = "[";
    for (int i = 0; i < 100; ++i) {
        text += std::string(i ? "," : "") + "{\"HP_LV\": " + std::to_string(i) + ", \"HP\": \"x\"}";
    }
    writeResource("dat/upgrade_hp.dat", text + "]");
    // No record is left out: a bad value is replaced and its record stays.
    EXPECT_EQ(DB::getInstance()->upgradeHp.size(), 100u);
    const auto lines = linesWith(takeLog(), {"upgrade_hp.dat"});
    // Each of the 100 records has two problems, 200 in all. The first 20 are logged one by one and
    // a last line counts the other 180, which makes 21 lines.
    ASSERT_EQ(lines.size(), 21u);
    // Each HP is not a number, and the 0 it reads as is below the least hit points.
    EXPECT_NE(lines.back().find("180 more problems"), std::string::npos) << lines.back();
}

// The market code the host reports and the six product ids expected for it, in the order of the
// items.
struct MarketCase {
    int code;
    std::vector<int64_t> productIds;
};

class DBMarketTest : public DataTestEnv, public ::testing::WithParamInterface<MarketCase> {};

TEST_P(DBMarketTest, ProductTableFollowsTheMarketCode) {
    const int code = GetParam().code;
    // Must be registered before DB::getInstance() builds the product table, which depends on the
    // code. The signature is in JNI form: no arguments and an int back. The lambda holds its own
    // copy of code, so it does not depend on the variables of this test.
    engine::HostCalls::getInstance().registerMethod("getMarketCode", "()I",
                                                    [code](const std::vector<int64_t>&) { return code; });
    const DB* db = DB::getInstance();
    ASSERT_EQ(db->items.size(), 6u);
    for (std::size_t i = 0; i < db->items.size(); ++i) {
        EXPECT_EQ(db->items[i]->itemNo, static_cast<int>(i));
        EXPECT_EQ(db->items[i]->productId, GetParam().productIds[i]);
        EXPECT_EQ(db->items[i]->itemCount, 1);
    }
}

// Codes 3 and 0 expect the same products, so a host that reports 0 gets a full list too.
INSTANTIATE_TEST_SUITE_P(Codes, DBMarketTest,
                         ::testing::Values(MarketCase{2, {2261, 2262, 2263, 2264, 2265, 2286}},
                                           MarketCase{4, {2271, 2272, 2273, 2274, 2275, 2288}},
                                           MarketCase{5, {2276, 2277, 2278, 2279, 2280, 2289}},
                                           MarketCase{3, {2266, 2267, 2268, 2269, 2270, 2287}},
                                           MarketCase{0, {2266, 2267, 2268, 2269, 2270, 2287}}),
                         [](const auto& info) { return "market" + std::to_string(info.param.code); });

TEST_F(DBTest, WithoutAHostMethodTheMarketCodeIsZero) {
    // No method is registered here, and 2266 is the first product of code 0 in the cases above.
    EXPECT_EQ(DB::getInstance()->items.front()->productId, 2266);
}

}  // namespace
