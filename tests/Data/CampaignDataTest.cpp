// The packaged campaign: complete and playable, and the check that says so catches broken data.
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/writer.h>

#include "Data/CampaignCheck.h"
#include "Data/DB.h"
#include "Data/DataTestEnv.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// Runs the campaign check over the packaged tables, first as they are and then with faults edited
// into the copies under the test's resource root. The edits go in as JSON before the test's first
// DB::getInstance(), so the store is built from the changed files. Faults that survive loading are
// expected from CampaignCheck::problems, while references to absent records are expected in the
// log, because loading has already dropped them. Over-long strings are looked for in the file
// itself through CampaignCheck::longStrings.
class CampaignDataTest : public DataTestEnv {
protected:
    // Edits one packaged table in the resource root.
    template <class Edit>
    void editTable(const std::string& name, Edit edit) const {
        std::ifstream in(resources_ / "dat" / name);
        Json::Value root;
        // ASSERT_TRUE leaves only this method when parsing fails: the edit is not run, the file
        // stays as it was, and the test is marked failed but carries on.
        ASSERT_TRUE(Json::Reader().parse(in, root, false)) << name;
        edit(root);
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // later edit or the store reads it.
        std::ofstream(resources_ / "dat" / name) << Json::StyledWriter().write(root);
    }
};

TEST_F(CampaignDataTest, PackagedCampaignIsComplete) {
    usePackagedTables();
    const DB* db = DB::getInstance();
    EXPECT_EQ(CampaignCheck::problems(*db), std::vector<std::string>{});
    // Reads the table file and not the store, since a loaded record holds text already cut to its
    // field.
    EXPECT_EQ(CampaignCheck::longStrings(std::string(TB_SOURCE_DIR) + "/Resources/dat/hurdle.dat"),
              std::vector<std::string>{});
    // 3 locations of 10 stages each.
    EXPECT_EQ(db->stageEnemies.size(), 30u);
    EXPECT_EQ(db->hurdles.size(), 18u);
}

TEST_F(CampaignDataTest, EveryLocationHasTimeAttackStagesAndEveryAIKind) {
    usePackagedTables();
    const DB* db = DB::getInstance();
    for (int location = 1; location <= 3; ++location) {
        int timeAttacks = 0;
        std::set<int> kinds;
        for (int stage = 1; stage <= 10; ++stage) {
            // Stops the test here, because the next line dereferences the record.
            ASSERT_NE(db->getStageEnemy(location, stage), nullptr);
            // The comparison adds 1 for a stage whose MODE is 1 and 0 otherwise.
            timeAttacks += db->getStageEnemy(location, stage)->MODE == 1;
        }
        for (const auto& spawn : db->stageSpawns) {
            if (spawn->LOCATION_NO == location) kinds.insert(spawn->AI_TYPE);
        }
        EXPECT_GE(timeAttacks, 2) << location;
        // Comparing whole sets fails on a missing kind and also on a kind outside 0 to 4.
        EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4})) << location;
    }
}

TEST_F(CampaignDataTest, CheckFindsEveryKindOfBreakage) {
    usePackagedTables();
    editTable("stage_enemy.dat", [](Json::Value& root) {
        Json::Value kept(Json::arrayValue);
        for (const Json::Value& record : root) {
            if (!(record["LOCATION_NO"] == 2 && record["STAGE_NO"] == 3)) kept.append(record);
        }
        root = kept;
    });
    editTable("stage_spawn.dat", [](Json::Value& root) {
        for (Json::Value& record : root) {
            if (record["LOCATION_NO"] == 1 && record["STAGE_NO"] == 4 && record["AI_TYPE"] == 0) record["SY"] = 400;
            // For this AI_TYPE the AI_UID is looked up in ai_random.dat, as the log line expected
            // below shows.
            if (record["LOCATION_NO"] == 3 && record["STAGE_NO"] == 1 && record["AI_TYPE"] == 1) record["AI_UID"] = 99;
        }
    });
    editTable("stage_regen_area.dat", [](Json::Value& root) {
        for (Json::Value& record : root) {
            if (record["LOCATION_NO"] == 1 && record["STAGE_NO"] == 6) record["SY"] = 500;
        }
    });
    editTable("stage_hurdle_1_2.dat", [](Json::Value& root) {
        Json::Value missing;
        missing["HURDLE_UID"] = 4242;
        missing["SX"] = 500;
        missing["SY"] = 100;
        root.append(missing);
    });
    // The fourth record moves from level 4 to 12, which leaves a hole in the ladder at 4.
    editTable("upgrade_pow.dat", [](Json::Value& root) { root[3]["POW_LV"] = 12; });
    editTable("buy_man.dat", [](Json::Value& root) { root.resize(3); });
    // Second edit of the same table: it parses what the first one wrote, so stage 2-3 stays
    // removed.
    editTable("stage_enemy.dat", [](Json::Value& root) {
        for (Json::Value& record : root) {
            if (record["LOCATION_NO"] == 3 && record["STAGE_NO"] == 4) record["MAX_ENEMY_NO"] = 3;
            if (record["LOCATION_NO"] == 2 && record["STAGE_NO"] == 8) record["REMAIN_TIME"] = 37.2;
        }
    });
    // Well over the 49 bytes that fit in NAME. The store would only hold the cut text, hence the
    // separate longStrings call at the end.
    editTable("hurdle.dat", [](Json::Value& root) { root[0]["NAME"] = std::string(60, 'x'); });

    // Loads the tables, so it has to follow the edits and come before takeLog().
    const auto problems = CampaignCheck::problems(*DB::getInstance());
    // References to nothing are left out as the tables load, each with a line in the log.
    const auto lines = takeLog();
    EXPECT_THAT(lines, Contains(HasSubstr("stage_spawn.dat: element")));
    EXPECT_THAT(lines, Contains(HasSubstr("AI_UID: 99 names no record of dat/ai_random.dat; record skipped")));
    EXPECT_THAT(lines, Contains(HasSubstr("HURDLE_UID: 4242 names no record of dat/hurdle.dat; record skipped")));
    EXPECT_THAT(problems, Contains(HasSubstr("stage 2-3 has no enemy record")));
    EXPECT_THAT(problems, Contains(HasSubstr("stage 1-4 has a player spawn area off the player's side")));
    EXPECT_THAT(problems, Contains(HasSubstr("stage 1-6 has a regeneration area off the player's side")));
    EXPECT_THAT(problems, Contains(HasSubstr("upgrade_pow skips level 4")));
    EXPECT_THAT(problems, Contains(HasSubstr("buy_man has fewer than four packs")));
    EXPECT_THAT(problems, Contains(HasSubstr("stage 3-4 has fewer enemies than the stage before it")));
    EXPECT_THAT(problems, Contains(HasSubstr("stage 2-8 has a time limit that is not a whole number of seconds")));
    EXPECT_THAT(CampaignCheck::longStrings((resources_ / "dat" / "hurdle.dat").string()),
                Contains(HasSubstr("NAME of obstacle 1001")));
}

TEST_F(CampaignDataTest, ObstaclesOverSpawnAreasOutOfTheWayOrMisplacedOnTheHelpPagesAreFound) {
    usePackagedTables();
    // An obstacle dropped on the player's spawn area of 1-1, and one listed at the wrong stage.
    editTable("stage_hurdle_1_1.dat", [](Json::Value& root) {
        Json::Value rock;
        // This one record is expected to cause two problems: it covers a spawn area, and 1-1 is
        // not the stage where 1005 is listed as first appearing.
        rock["HURDLE_UID"] = 1005;
        rock["SX"] = 650;
        rock["SY"] = 60;
        root.append(rock);
        Json::Value fire;  // up in the enemies' half, where no dragged man gets
        fire["HURDLE_UID"] = 1006;
        fire["SX"] = 100;
        fire["SY"] = 450;
        root.append(fire);
    });
    const auto problems = CampaignCheck::problems(*DB::getInstance());
    EXPECT_THAT(problems, Contains(HasSubstr("stage 1-1 obstacle 1005 covers a spawn area")));
    EXPECT_THAT(problems, Contains(HasSubstr("obstacle 1005 is not listed where it first appears")));
    EXPECT_THAT(problems, Contains(HasSubstr("stage 1-1 obstacle 1006 is out of everyone's way")));
}

}  // namespace
