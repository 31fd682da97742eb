// The campaign between battles: the continue paid or refused after the game's loss rule, buying
// back, the replay for medals while the stock is short, the stuck run, and the campaign's page.
#include <gtest/gtest.h>

#include <string>

#include "Campaign.h"
#include "CampaignReport.h"

namespace {

// 50 medals a man, 30 for 30 balls; no upgrades to buy (no ladders), so every medal stays.
CampaignRules rules() {
    CampaignRules r;
    // The stock to keep comes first, then the man pack and the ball pack, each as how many it
    // holds and its price in medals.
    r.restock = Restock(CampaignRules::kMen, CampaignRules::kBalls, {1, 50}, {30, 30});
    r.continuePrice = 100;
    return r;
}

// A finished battle at the open stage, as the game leaves the save.
BattleOutcome battle(bool won, int medals, int men, int balls, int reached, int cleared, int clearedBeforeLoss = 0) {
    // Marked as run and finished; a test that needs a battle given up or the whole campaign
    // cleared changes those fields afterwards.
    BattleOutcome o;
    o.ran = true;
    o.finished = true;
    o.won = won;
    // Fixed, so that a test can work out the campaign's time from the number of battles.
    o.seconds = 60;
    o.medals = medals;
    o.menLeft = men;
    o.ballsLeft = balls;
    o.reachedLocation = reached;
    o.clearedStages = cleared;
    o.clearedStagesBeforeLoss = clearedBeforeLoss;
    return o;
}

}  // namespace

TEST(BalanceCampaignTest, AfterEachBattleTheRunDecidesAsAPersonDoes) {
    struct Case {
        const char* what;
        int medals;            // at the battle, with 5 men and 50 balls; the run stands at 1-5
        BattleOutcome outcome;  // the battle at 1-5
        StageId target;        // the battle after it
        int medalsAfter, menAfter, ballsAfter;
        int continues, sentBack;
    };
    // The second row has 300 + 10 = 310 medals and needs 100 for the continue and 130 for two men
    // and a ball pack, so it pays both and keeps 80. The third has 229, one short of 230, and
    // restarts at 1-1 with 99. The fourth spends 30 of its 110 on balls and 50 on one man, and the
    // last 30 buy no other. The last row spends 60 of 70 on two ball packs, stays three men short
    // and replays 1-2.
    for (const Case& c : {
             Case{"a win opens the next stage and buys back what it used", 100, battle(true, 150, 4, 20, 1, 5), {1, 6},
                  100 + 150 - 50 - 30, 5, 50, 0, 0},
             // The loss left 3 men (the game's rule) and 20 balls: 100 + 30 buys them back.
             Case{"a loss with the continue and the buying back affordable pays the continue", 300,
                  battle(false, 10, 3, 20, 1, 0, 4), {1, 5}, 300 + 10 - 100 - 130, 5, 50, 1, 0},
             Case{"a loss one medal short of both goes back to the location's start", 219, battle(false, 10, 3, 20, 1, 0, 4),
                  {1, 1}, 219 + 10 - 130, 5, 50, 0, 1},
             Case{"no continue: the stock is bought back, balls first, as far as the medals go", 30,
                  battle(false, 80, 3, 20, 1, 0, 4), {1, 1}, 30 + 80 - 30 - 50, 4, 50, 0, 1},
             Case{"a stock it cannot buy back sends it to the earlier stage that paid best", 30,
                  battle(true, 40, 2, 10, 1, 5), {1, 2}, 30 + 40 - 60, 2, 70, 0, 0},
         }) {
        // 1-1 to 1-4 won, 1-2 the one that paid best.
        CampaignRun run(rules(), UpgradeLevels{}, 5, 50, c.medals - 30);
        // The win at 1-2 pays 30 medals, which is why the run starts 30 below c.medals: for 100 it
        // starts at 70. Each win leaves the full 5 men and 50 balls, so nothing is bought in
        // between.
        for (const auto& [stage, medals] : {std::pair{1, 0}, {2, 30}, {3, 0}, {4, 0}}) {
            const int kept = run.medals();
            run.record(battle(true, medals, 5, 50, 1, stage));
            ASSERT_EQ(run.medals(), kept + medals) << c.what;
        }
        // The set-up must stand exactly at 1-5 with the row's medals, or the figures below would
        // mean nothing; hence ASSERT.
        ASSERT_EQ(run.medals(), c.medals) << c.what;
        ASSERT_EQ(run.target(), (StageId{1, 5})) << c.what;
        run.record(c.outcome);
        EXPECT_EQ(run.target(), c.target) << c.what;
        EXPECT_EQ(run.medals(), c.medalsAfter) << c.what;
        EXPECT_EQ(run.men(), c.menAfter) << c.what;
        EXPECT_EQ(run.balls(), c.ballsAfter) << c.what;
        EXPECT_EQ(run.continuesPaid(), c.continues) << c.what;
        // Kept by the stage that was lost, not the one returned to; a stage without an entry
        // counts as 0.
        const auto sent = run.sentBack().find({1, 5});
        EXPECT_EQ(sent == run.sentBack().end() ? 0 : sent->second, c.sentBack) << c.what;
        EXPECT_FALSE(run.stuck()) << c.what;
    }
}

// The medals must cover price and restock together: 230 pays for 100 + 130, and 229 does not.
// Exactly enough is enough.
TEST(BalanceCampaignTest, ContinueNeedsItsPriceBeyondTheBuyingBack) {
    struct Case {
        int medals, restock;
        bool pays;
    };
    for (const Case& c : {Case{100, 0, true}, Case{99, 0, false}, Case{230, 130, true}, Case{229, 130, false},
                          Case{0, 0, false}}) {
        EXPECT_EQ(paysContinue(c.medals, c.restock, 100), c.pays) << c.medals << " medals, " << c.restock << " to restock";
    }
}

// Packs are bought whole, so the balls may end above the stock: from 0, two packs of 30 give 60
// where 50 are kept. A surplus the player already has is left alone.
TEST(BalanceCampaignTest, BuyingBackTakesBallsFirstAndStopsWhenTheMedalsDo) {
    struct Case {
        const char* what;
        int medals, men, balls;
        int medalsAfter, menAfter, ballsAfter;
    };
    const Restock restock(5, 50, {1, 50}, {30, 30});
    // In "balls before men" the 70 medals buy two ball packs for 60, raising 10 balls to 70, and
    // the 10 left buy no man although two are missing.
    for (const Case& c : {
             Case{"everything", 500, 2, 0, 500 - 60 - 150, 5, 60},
             Case{"balls before men", 70, 3, 10, 10, 3, 70},
             Case{"nothing to buy", 40, 5, 50, 40, 5, 50},
             Case{"more than the stock is kept", 40, 7, 90, 40, 7, 90},
             Case{"too few medals for a pack", 29, 4, 0, 29, 4, 0},
         }) {
        int medals = c.medals, men = c.men, balls = c.balls;
        // Changes all three arguments in place, hence the copies of the row's values.
        restock.buy(medals, men, balls);
        EXPECT_EQ(medals, c.medalsAfter) << c.what;
        EXPECT_EQ(men, c.menAfter) << c.what;
        EXPECT_EQ(balls, c.ballsAfter) << c.what;
    }
}

TEST(BalanceCampaignTest, ARunWithoutBallsThatEarnsNoneIsStuck) {
    CampaignRules r = rules();
    // How many dry battles in a row make a run stuck.
    r.dryBattles = 3;
    CampaignRun run(r, UpgradeLevels{}, 5, 0, 0);
    // A battle without balls that brings enough for a pack is no dry one.
    run.record(battle(false, 40, 3, 0, 1, 0));
    // The 40 medals pay for one pack of 30, so the run has balls again.
    EXPECT_EQ(run.balls(), 30);
    CampaignRun dry(r, UpgradeLevels{}, 5, 0, 0);
    // Five medals a battle make 15 after three, still below the 30 a ball pack costs. The check
    // comes before each battle, so the run must not count as stuck until the third is recorded.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(dry.stuck()) << i;
        dry.record(battle(false, 5, 3, 0, 1, 0));
    }
    EXPECT_TRUE(dry.stuck());
    EXPECT_TRUE(dry.over());
}

TEST(BalanceCampaignTest, MarksTheLocationsClearedThePresentAndTheCap) {
    CampaignRules r = rules();
    r.present = 70;
    // The present is counted in battles: it comes after the second one, not the first.
    r.presentEvery = 2;
    r.cap = 5;
    CampaignRun run(r, UpgradeLevels{}, 5, 50, 0);
    run.record(battle(true, 0, 5, 50, 1, 9));
    EXPECT_EQ(run.medals(), 0);
    run.record(battle(true, 0, 5, 50, 2, 0));  // 1-10 won: location 2 open, the present comes
    EXPECT_EQ(run.medals(), 70);
    // The present counts as earned, although the battle itself brought nothing.
    EXPECT_EQ(run.earnedTrace(), (std::vector<int>{0, 70}));
    // Index 0 is location 1, and the figure is the number of battles played when it was cleared.
    EXPECT_EQ(run.clearedAt()[0].battles, 2);
    // Each battle costs its own 60 seconds plus a fixed time for the screens around it.
    EXPECT_EQ(run.clearedAt()[0].seconds, 2 * (60 + CampaignRules::kScreenSeconds));
    // -1 marks a location not yet cleared.
    EXPECT_EQ(run.clearedAt()[1].battles, -1);
    // Given up at the time limit: left by the pause menu, no continue asked, nothing sent back.
    BattleOutcome givenUp = battle(false, 0, 5, 20, 2, 0);
    // An unfinished battle is neither a win nor a loss to the run, so the loss rule with its
    // continue does not apply.
    givenUp.finished = false;
    givenUp.seconds = 300;
    run.record(givenUp);
    EXPECT_EQ(run.target(), (StageId{2, 1}));
    EXPECT_TRUE(run.sentBack().empty());
    // The stock is bought back all the same: 20 balls and one pack of 30 make 50.
    EXPECT_EQ(run.balls(), 50);
    EXPECT_FALSE(run.over());
    run.record(battle(true, 0, 5, 50, 3, 0));
    BattleOutcome last = battle(true, 0, 5, 50, 3, 10);
    // There is no location after the third to reach, so the end of the campaign has to come from
    // this flag.
    last.allCleared = true;
    run.record(last);
    EXPECT_TRUE(run.cleared());
    EXPECT_TRUE(run.over());
    EXPECT_EQ(run.clearedAt()[2].battles, 5);
    // One entry for each battle, the one given up included.
    EXPECT_EQ(static_cast<int>(run.medalTrace().size()), 5);

    CampaignRun capped(r, UpgradeLevels{}, 5, 50, 0);
    // Five battles reach the cap without clearing anything, which shows that over() alone does not
    // mean the campaign was won.
    for (int i = 0; i < 5; ++i) capped.record(battle(true, 0, 5, 50, 1, 0));
    EXPECT_TRUE(capped.over());
    EXPECT_FALSE(capped.cleared());
}

// The stages part and the campaign part are written separately, so each must survive a rewrite of
// the other.
TEST(BalanceCampaignTest, TheCampaignSectionReplacesItsOwnPartOfThePageOnly) {
    const std::string stages = "# Balance report\n\ntext\n";
    const std::string section = "## The campaign\n\nfigures\n";
    const std::string page = withCampaignSection(stages, section);
    EXPECT_EQ(page, stages + "\n" + section);
    EXPECT_EQ(campaignSectionOf(page), section);
    EXPECT_EQ(withCampaignSection(page, "## The campaign\n\nnew\n"), stages + "\n## The campaign\n\nnew\n");
    // The way a new stages part keeps the old campaign: the section is cut from the old page and
    // put onto the new text.
    EXPECT_EQ(withCampaignSection("# Balance report\n\nnew stages\n", campaignSectionOf(page)),
              "# Balance report\n\nnew stages\n\n" + section);
    EXPECT_EQ(campaignSectionOf(stages), "");
    // An empty section removes the old one but leaves the blank line that stood before it.
    EXPECT_EQ(withCampaignSection(page, ""), stages + "\n");
}
