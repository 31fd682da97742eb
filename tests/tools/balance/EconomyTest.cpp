// What a player pays between battles: buying back with whole packs, and upgrades bought level with
// each other from what the wins leave over.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Economy.h"
#include "TableFiles.h"
#include "UpgradePlan.h"
#include "hosts/HeadlessProcess.h"

namespace {

// Four ladders: power and hit points to level 3, regeneration time to 2, balls per pick-up to 4
// with its level 3 missing, so that it ends at 2 as the shop's ladder does.
class Ladders {
public:
    Ladders() {
        write("upgrade_pow.dat", R"([{"POW_LV": 1, "POW": 10, "NEED_MEDAL": 0}, {"POW_LV": 2, "POW": 12, "NEED_MEDAL": 100},
                                     {"POW_LV": 3, "POW": 14, "NEED_MEDAL": 300}])");
        // Level 2 stands here twice, at 80 and then at 90 medals, so a plan that kept the first
        // record would show up as a wrong price.
        write("upgrade_hp.dat", R"([{"HP_LV": 1, "HP": 100, "NEED_MEDAL": 0}, {"HP_LV": 2, "HP": 120, "NEED_MEDAL": 80},
                                    {"HP_LV": 3, "HP": 140, "NEED_MEDAL": 200}, {"HP_LV": 2, "HP": 120, "NEED_MEDAL": 90}])");
        write("upgrade_regen_time.dat", R"([{"REGENTIME_LV": 1, "REGENTIME": 5.0, "NEED_MEDAL": 0},
                                            {"REGENTIME_LV": 2, "REGENTIME": 4.0, "NEED_MEDAL": 150}])");
        write("upgrade_regen_cnt.dat", R"([{"REGENCNT_LV": 1, "REGENCNT": 1, "NEED_MEDAL": 0},
                                           {"REGENCNT_LV": 2, "REGENCNT": 2, "NEED_MEDAL": 120},
                                           {"REGENCNT_LV": 4, "REGENCNT": 4, "NEED_MEDAL": 10}])");
    }
    const std::string& dir() const { return scratch_.path(); }

private:
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // any plan reads it.
    void write(const std::string& name, const std::string& text) const { std::ofstream(scratch_.file(name)) << text; }
    hosttest::ScratchDir scratch_;
};

// The position in this list is also the upgrade's index in the plan: 0 power, 1 hit points, 2
// regeneration time, 3 balls per pick-up.
UpgradeLevels levels(int pow, int hp, int regenTime, int regenCnt) { return UpgradeLevels{{pow, hp, regenTime, regenCnt}}; }

}  // namespace

TEST(BalanceEconomyTest, RestockBuysWholePacksOfWhatWasUsed) {
    struct Case {
        const char* what;
        Pack men, balls;
        int menLeft, ballsLeft, cost;
    };
    for (const Case& c : {
             // Each pack is its size and then its price, so {10, 20} is ten balls for 20 medals.
             Case{"nothing used", {1, 50}, {10, 20}, 3, 30, 0},
             Case{"more left than at the start", {1, 50}, {10, 20}, 5, 80, 0},
             Case{"one ball short still buys a pack", {1, 50}, {10, 20}, 3, 29, 20},
             Case{"exactly two packs", {1, 50}, {10, 20}, 3, 10, 40},
             Case{"men and balls", {2, 70}, {10, 20}, 0, 0, 2 * 70 + 3 * 20},
             Case{"a pack of nothing counts as one", {0, 50}, {10, 20}, 1, 30, 100},
         }) {
        EXPECT_EQ(Restock(3, 30, c.men, c.balls).cost(c.menLeft, c.ballsLeft), c.cost) << c.what;
    }
    EXPECT_EQ(Restock(3, 30, {1, 50}, {10, 20}).rule(),
              "50 medals a man, 20 medals for 10 balls, back to 3 men and at least 30 balls");
}

TEST(BalanceEconomyTest, UpgradesStayLevelAndTheLadderEndsWhereALevelIsMissing) {
    const Ladders tables;
    UpgradePlan plan;
    ASSERT_TRUE(plan.load(tables.dir()));
    // The arguments are the upgrade's index and the level already held, so this is the price of
    // hit points from level 1 to 2.
    EXPECT_EQ(plan.priceAfter(1, 1), 90) << "a later record of a level replaces an earlier one";
    EXPECT_EQ(plan.priceAfter(3, 2), -1) << "no level 3: level 2 is the top";
    EXPECT_EQ(plan.priceAfter(2, 2), -1);
    struct Case {
        const char* what;
        UpgradeLevels from;
        int medals;
        UpgradeLevels to;
        int change;
    };
    for (const Case& c : {
             Case{"power first on a tie", levels(1, 1, 1, 1), 100, levels(2, 1, 1, 1), 0},
             Case{"the lowest next, all round", levels(1, 1, 1, 1), 460, levels(2, 2, 2, 2), 0},
             Case{"saves up when the next is too dear", levels(2, 2, 2, 2), 299, levels(2, 2, 2, 2), 299},
             Case{"upgrades at the top are passed over", levels(2, 2, 2, 2), 600, levels(3, 3, 2, 2), 100},
         }) {
        // The call takes its price out of this variable and leaves the change there, so each case
        // needs a copy.
        int medals = c.medals;
        EXPECT_EQ(plan.spend(c.from, medals).level, c.to.level) << c.what;
        EXPECT_EQ(medals, c.change) << c.what;
    }
    EXPECT_EQ(plan.nextChoice(levels(3, 3, 2, 2)), -1);
}

TEST(BalanceEconomyTest, APurseCarriesItsChangeAndEarnsNoLoss) {
    const Ladders tables;
    UpgradePlan plan;
    ASSERT_TRUE(plan.load(tables.dir()));
    Purse purse(150, levels(1, 1, 1, 1));
    EXPECT_EQ(purse.upgrade(plan).level, levels(2, 1, 1, 1).level);
    // Power took 100; the next in turn, hit points at 90, is more than the 50 left.
    EXPECT_EQ(purse.medals(), 50);
    purse.earn(40, 100);  // cost more than it paid
    // The total counts the 150 the purse began with, and the losing battle neither lowers it nor
    // touches the change.
    EXPECT_EQ(purse.earned(), 150);
    EXPECT_EQ(purse.medals(), 50);
    // The win brings 130 - 40 = 90, so 50 + 90 = 140 pays for hit points at 90 and leaves 50.
    purse.earn(130, 40);  // the change and this win buy hit points
    EXPECT_EQ(purse.earned(), 240);
    EXPECT_EQ(purse.upgrade(plan).level, levels(2, 2, 1, 1).level);
    EXPECT_EQ(purse.medals(), 50);
}
