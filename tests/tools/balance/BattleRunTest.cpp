// Battles played one after another in one launched game: each depends only on its own set-up and
// seed, not on the battles its worker played before.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BattleRun.h"
#include "WorkerPool.h"

namespace fs = std::filesystem;

namespace {

// Every stage with three enemies who fall to the first hit, so that any battle is won soon and
// earns a few medals.
class WeakEnemyTables {
public:
    WeakEnemyTables() {
        std::string pattern = (fs::temp_directory_path() / "tb-battle-run-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        std::ofstream out(fs::path(dir_) / "stage_enemy.dat");
        out << "[\n";
        for (int location = 1; location <= 3; ++location) {
            for (int stage = 1; stage <= 10; ++stage) {
                out << R"(  {"LOCATION_NO": )" << location << R"(, "STAGE_NO": )" << stage
                    << R"(, "MODE": 0, "INIT_ENEMY_NO": 3, "MAX_ENEMY_NO": 3, "INTERVAL": 3.0, "HP": 1, "POW": 20, )"
                    << R"("GOAL_ENEMY_NO": 0, "REMAIN_TIME": 0.0})" << (location == 3 && stage == 10 ? "\n" : ",\n");
            }
        }
        out << "]\n";
    }
    ~WeakEnemyTables() {
        std::error_code ignored;
        if (!dir_.empty()) fs::remove_all(dir_, ignored);
    }
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
};

BattleSetup setupOf(const std::string& player, int location, int stage, long seed) {
    BattleSetup setup;
    setup.player = player;
    setup.location = location;
    setup.stage = stage;
    setup.seed = seed;
    return setup;
}

void expectSameOutcome(const BattleOutcome& a, const BattleOutcome& b) {
    EXPECT_EQ(a.ran, b.ran);
    EXPECT_EQ(a.finished, b.finished);
    EXPECT_EQ(a.won, b.won);
    EXPECT_EQ(a.seconds, b.seconds);
    EXPECT_EQ(a.stars, b.stars);
    EXPECT_EQ(a.medals, b.medals);
    EXPECT_EQ(a.throws, b.throws);
    EXPECT_EQ(a.hits, b.hits);
    EXPECT_EQ(a.hitsTaken, b.hitsTaken);
    EXPECT_EQ(a.menLeft, b.menLeft);
    EXPECT_EQ(a.ballsLeft, b.ballsLeft);
}

}  // namespace

// One worker plays the battles before and then the one watched; a fresh worker plays it alone.
// A won 3-10 finishes the campaign of the save the worker keeps in memory.
TEST(BattleRunTest, ABattleAfterOthersInOneWorkerPlaysAsInAFreshOne) {
    const WeakEnemyTables tables;
    ASSERT_FALSE(tables.dir().empty());
    struct Case {
        const char* name;
        std::vector<BattleSetup> before;
        BattleSetup watched;
    };
    const std::vector<Case> cases = {
        {"after the campaign's last stage", {setupOf("built-in", 3, 10, 7)}, setupOf("built-in", 1, 1, 11)},
        {"after two other stages", {setupOf("practised", 2, 6, 3), setupOf("built-in", 1, 2, 5)},
         setupOf("practised", 1, 5, 21)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkerPool one(1, TB_RESOURCES_DIR, tables.dir());
        WorkerPool fresh(1, TB_RESOURCES_DIR, tables.dir());
        std::vector<BattleSetup> sequence = c.before;
        sequence.push_back(c.watched);
        const std::vector<BattleOutcome> played = one.playAll(sequence, nullptr);
        const std::vector<BattleOutcome> alone = fresh.playAll({c.watched}, nullptr);
        ASSERT_EQ(played.size(), sequence.size());
        ASSERT_EQ(alone.size(), 1u);
        for (std::size_t i = 0; i < c.before.size(); ++i) {
            EXPECT_TRUE(played[i].won) << "battle " << i << " before, won on the weak tables";
        }
        EXPECT_TRUE(alone[0].won);
        EXPECT_GT(alone[0].medals, 1) << "enough for a halving to show";
        expectSameOutcome(played.back(), alone[0]);
        // The worker stays for the next batch, and plays it as a fresh one would.
        const std::vector<BattleOutcome> later = one.playAll({c.watched}, nullptr);
        ASSERT_EQ(later.size(), 1u);
        expectSameOutcome(later[0], alone[0]);
    }
}

// Every part of a set-up reaches the worker that plays it.
TEST(BattleRunTest, AWorkerPlaysTheSetUpItIsHanded) {
    const WeakEnemyTables tables;
    ASSERT_FALSE(tables.dir().empty());
    BattleSetup stocked = setupOf("practised", 2, 3, 9);
    stocked.men = 7;
    stocked.balls = 500;
    BattleSetup cut = setupOf("built-in", 1, 4, 9);
    cut.limitSeconds = 1;
    WorkerPool pool(2, TB_RESOURCES_DIR, tables.dir());
    const std::vector<BattleOutcome> played = pool.playAll({stocked, cut, stocked}, nullptr);
    ASSERT_EQ(played.size(), 3u);
    EXPECT_TRUE(played[0].won);
    EXPECT_GT(played[0].menLeft, 3);
    EXPECT_GT(played[0].ballsLeft, 400);
    EXPECT_TRUE(played[1].ran);
    EXPECT_FALSE(played[1].finished) << "cut off at its one second";
    EXPECT_EQ(played[1].seconds, 1);
    expectSameOutcome(played[0], played[2]);
}

// A name no player goes by enters no battle (it used to play the built-in player's), and the
// worker goes on with the next one.
TEST(BattleRunTest, APlayerOfNoKnownNamePlaysNoBattle) {
    const WeakEnemyTables tables;
    ASSERT_FALSE(tables.dir().empty());
    WorkerPool one(1, TB_RESOURCES_DIR, tables.dir());
    const std::vector<BattleOutcome> played =
        one.playAll({setupOf("expert", 1, 1, 3), setupOf("built-in", 1, 1, 3)}, nullptr);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_FALSE(played[0].ran);
    EXPECT_TRUE(played[1].won);
}
