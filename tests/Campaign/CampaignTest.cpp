// The whole campaign from a new save: start-up screens, prologue, title, first start with its help,
// then every stage in order on the map, shopping between stages as a sensible player would, taking
// the continue offer or going back to the save point after a loss, until the campaign is cleared.
// The built-in player fights the battles; everything else is taps on what the screens show.
// A picture of every screen passed goes to BUILD/campaign-shots/.
#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/value.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../../tools/balance/UpgradePlan.h"
#include "Campaign/CampaignDriver.h"
#include "hosts/HeadlessProcess.h"

namespace fs = std::filesystem;

namespace {

using Point = CampaignDriver::Point;

// Ends the test with a failure if losses keep sending the player back, where the loop would
// otherwise run on without end.
constexpr int kMostBattles = 200;
// Used twice: as the medals `shop` holds back and as the least for which `leaveResult` accepts the
// offer. The two must agree, or the reserve would not pay for a continue.
constexpr int kContinuePrice = 100;
constexpr int kMenWanted = 3;
// Three locations of ten stages; `enterStage` expects exactly this many cells before it indexes
// them.
constexpr int kStageCount = 30;
// Buttons of the tabs, in the shop's order.
constexpr const char* kUpgradeButtons[4] = {"power_button.png", "hp_button.png", "speed_button.png", "mex_button.png"};
// Indexed by the item numbers below: 0 is the ball button and 2 the man button, so the order here
// must not change without them.
constexpr const char* kItemButtons[4] = {"ball_amount_button.png", "defence_button.png", "pc_amount_button_01.png",
                                         "full_pow_button.png"};
constexpr int kBallItem = 0;
constexpr int kManItem = 2;

struct Pack {
    int count = 0;
    int price = 0;
};

// Gives a null value when the file is missing, is not JSON or holds no records: an unopened stream
// reads as empty text, which does not parse to an array.
Json::Value firstRecord(const std::string& table) {
    std::ifstream in(fs::path(TB_RESOURCES_DIR) / "dat" / table, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Json::Value root;
    if (!Json::Reader().parse(text, root, false) || !root.isArray() || root.empty()) return {};
    return root[0];
}

// A null record reads as 0 for both numbers, which is why `SetUp` checks that the prices are above
// 0 before they are used.
Pack firstPack(const std::string& table) {
    const Json::Value pack = firstRecord(table);
    return {pack["NUM"].asInt(), pack["NEED_MEDAL"].asInt()};
}

class CampaignTest : public ::testing::Test {
protected:
    // The order matters: the picture and save directories must exist before the host starts, since
    // it is given both paths, and the tables are read first so that a bad table stops the test
    // without a host running.
    void SetUp() override {
        shots_ = fs::path(TB_BINARY_DIR) / "campaign-shots";
        // The overload with an error code does not throw, so a failed removal does not stop the
        // test.
        std::error_code ignored;
        fs::remove_all(shots_, ignored);
        fs::create_directories(shots_);
        writable_ = scratch_.file("writable");
        fs::create_directories(writable_);
        ASSERT_TRUE(plan_.load(std::string(TB_RESOURCES_DIR) + "/dat"));
        men_ = firstPack("buy_man.dat");
        balls_ = firstPack("buy_ball.dat");
        ballsWanted_ = firstRecord("init.dat")["BALL_CNT"].asInt();
        ASSERT_GT(men_.price, 0);
        ASSERT_GT(balls_.price, 0);
        // The seed is fixed so that a run can be repeated with the same random numbers.
        game_ = std::make_unique<CampaignDriver>(scratch_, writable_, std::vector<std::string>{"--auto-startup", "--seed", "11"},
                                                 (shots_ / "headless.log").string());
        ASSERT_TRUE(game_->started());
    }

    // The counter is raised before use and padded to three digits, so names start at `001-` and
    // sort in the order the pictures were asked for.
    void shot(const std::string& name) {
        char number[16];
        std::snprintf(number, sizeof number, "%03d-", ++shotCount_);
        game_->send("shot " + (shots_ / (number + name + ".png")).string());
    }

    // A failed ASSERT leaves only this helper and the caller runs on. The test body therefore
    // looks at `HasFatalFailure` after the longer steps.
    void tapPicture(const std::string& image) {
        Point at;
        ASSERT_TRUE(game_->find(image, at)) << "no " << image << " on " << game_->dump()["scene"].asString();
        game_->tap(at);
    }

    Json::Value data() { return game_->dump()["data"]; }

    // ---- Before the map ----

    void passStartUp() {
        game_->wait(1.2);
        shot("rating-notice");
        game_->wait(3.3);
        shot("logo");
        ASSERT_TRUE(game_->waitForScene("PrologueScene", 10.0));
    }

    void passPrologue() {
        game_->wait(1.0);
        shot("prologue-1");
        // Page 1 is already on screen, so four drags of 640 units to the left bring pages 2 to 5.
        for (int page = 2; page <= 5; ++page) {
            game_->drag({800.0f, 320.0f}, {160.0f, 320.0f}, 0.3);
            game_->wait(0.8);
            shot("prologue-" + std::to_string(page));
        }
        tapPicture("right_button.png");
        ASSERT_TRUE(game_->waitForScene("TitleScene", 5.0));
        EXPECT_EQ(data()["prologueSeen"].asInt(), 1);
    }

    void passTitleAndHelp() {
        game_->wait(3.5);  // the intro, the loading and the menu flying in
        shot("title");
        tapPicture("start_button.png");
        game_->wait(0.5);
        const Json::Value state = data();
        EXPECT_EQ(state["helpSeen"].asInt(), 1);
        EXPECT_EQ(state["startAfterHelp"].asInt(), 1) << "the first start shows the help first";
        shot("help");
        tapPicture("x_button.png");
        ASSERT_TRUE(game_->waitForScene("StageScene", 5.0));
    }

    // ---- The shop panel, open over a new map ----

    void openTab(const char* tabImage, int tab) {
        // `tab_` is the test's own record of the open tab, not read from the screen; it holds true
        // because `shop` resets it for each new map and tabs are changed only here.
        if (tab_ == tab) return;
        tapPicture(tabImage);
        game_->wait(0.2);
        tab_ = tab;
    }

    // One pack of an item through the purchase dialog; false if it could not be bought.
    bool buyItem(int item) {
        openTab("item_tab.png", 1);
        // As with the tabs, the button is tapped only when the remembered choice differs, so a
        // second pack of the same item goes straight to the buy button.
        if (itemSelected_ != item) {
            tapPicture(kItemButtons[item]);
            game_->wait(0.1);
            itemSelected_ = item;
        }
        tapPicture("buy_button.png");
        if (!game_->waitForScene("ShopScene", 2.0)) return false;
        game_->wait(0.3);  // the dialog takes touches after 0.2 s
        if (!shopShot_) {
            shot("shop-dialog");
            shopShot_ = true;
        }
        // The first row is the top one.
        std::vector<Json::Value> rows;
        // Several rows may show the same button picture, so all are gathered and the one to tap is
        // chosen by position rather than by tree order.
        CampaignDriver::collect(game_->tree(), "payment_button_01.png", rows);
        if (rows.empty()) return false;
        Point top = CampaignDriver::centreOf(rows.front());
        for (const Json::Value& row : rows) {
            // Heights grow upward here, so the topmost row is the one with the greatest y.
            if (CampaignDriver::centreOf(row).y > top.y) top = CampaignDriver::centreOf(row);
        }
        // Success is judged by the medals going down, not by anything the dialog shows. The count
        // must be taken before the tap.
        const int medalsBefore = data()["medals"].asInt();
        game_->tap(top);
        game_->wait(0.3);
        const bool bought = data()["medals"].asInt() < medalsBefore;
        // The dialog is closed whether or not the purchase went through, so that the map is back
        // before the result is reported.
        tapPicture("x_button.png");
        return game_->waitForScene("StageScene", 2.0) && bought;
    }

    // The level is read from the state before and after the tap, and only a rise of exactly one
    // counts as bought.
    bool buyUpgrade(int upgrade) {
        openTab("upgrade_tab.png", 0);
        const int before = data()[levelField(upgrade)].asInt();
        if (upgradeSelected_ != upgrade) {
            tapPicture(kUpgradeButtons[upgrade]);
            game_->wait(0.1);
            upgradeSelected_ = upgrade;
        }
        tapPicture("upgrade_button.png");
        game_->wait(0.2);
        return data()[levelField(upgrade)].asInt() == before + 1;
    }

    // In the same order as `kUpgradeButtons`, so one index picks the button, the state field and
    // the level given to the plan.
    static const char* levelField(int upgrade) {
        static constexpr const char* kFields[4] = {"powLevel", "hpLevel", "regenTimeLevel", "regenCntLevel"};
        return kFields[upgrade];
    }

    // Back to three men and the starting stock of balls first, then the upgrades, keeping enough for a
    // continue late in a location.
    void shop() {
        // A new map opens its panel at the first tab with the first entries chosen, so the
        // remembered choices go back to 0; stale ones would make the helpers skip a tap they need.
        tab_ = 0;
        upgradeSelected_ = 0;
        itemSelected_ = 0;
        game_->wait(0.4);  // the panel takes touches after 0.2 s
        if (!panelShot_) {
            shot("map-shop-panel");
            panelShot_ = true;
        }
        Json::Value state = data();
        // The state is read again after each purchase because both the count and the medals have
        // changed. The loop ends when there are enough men or the next pack is too dear.
        while (state["manCount"].asInt() < kMenWanted && state["medals"].asInt() >= men_.price) {
            ASSERT_TRUE(buyItem(kManItem)) << "a man could not be bought";
            state = data();
        }
        while (state["ballCount"].asInt() < ballsWanted_ && state["medals"].asInt() >= balls_.price) {
            ASSERT_TRUE(buyItem(kBallItem)) << "balls could not be bought";
            state = data();
        }
        // From five cleared stages on, the price of one continue is held back. With 250 medals and
        // an upgrade costing 200, 200 is more than 250 - 100 = 150, so nothing is bought; earlier
        // in the location it would be.
        const int reserve = state["clearedStages"].asInt() >= 5 ? kContinuePrice : 0;
        UpgradeLevels levels;
        for (int u = 0; u < 4; ++u) levels.level[u] = state[levelField(u)].asInt();
        // From here medals and levels are counted locally, so the plan can be asked for its next
        // choice without another dump. The check after the loop compares the sum with the game's
        // own.
        int medals = state["medals"].asInt();
        // A negative choice means the plan has nothing more to buy.
        for (int u = plan_.nextChoice(levels); u >= 0; u = plan_.nextChoice(levels)) {
            const int price = plan_.priceAfter(u, levels.level[u]);
            // Stops at the first upgrade that costs too much instead of trying a cheaper one,
            // which keeps the purchases in the plan's order.
            if (price > medals - reserve) break;
            ASSERT_TRUE(buyUpgrade(u)) << "upgrade " << u << " was not bought";
            medals -= price;
            levels.level[u] += 1;
            upgradesBought_ += 1;
        }
        EXPECT_EQ(data()["medals"].asInt(), medals);
    }

    // ---- The map ----

    void enterStage(int location, int stage) {
        tapPicture("button_board.png");  // the panel slides up out of the way
        game_->wait(0.5);
        if (!mapShot_) {
            shot("map");
            mapShot_ = true;
        }
        // Cells are numbered from 0 through all locations: location 2, stage 3 gives (2 - 1) * 10
        // + 3 - 1 = 12.
        const int index = (location - 1) * 10 + stage - 1;
        Point cell;
        // The tree is read afresh on each try because a drag moves the cells. A cell at x 1000
        // makes the drag end at 480 + (480 - 1000) * 0.8 = 64, so the finger travels 416 units
        // left; the factor 0.8 keeps the finger's path shorter than the cell's distance from the
        // middle.
        for (int tries = 0; tries < 5; ++tries) {
            std::vector<Json::Value> cells;
            collectClass(game_->tree(), "StageCell", cells);
            ASSERT_EQ(cells.size(), static_cast<std::size_t>(kStageCount));
            cell = CampaignDriver::centreOf(cells[static_cast<std::size_t>(index)]);
            // The cell's centre must be well inside the screen, clear of its edges, before it is
            // tapped.
            if (cell.x > 60.0f && cell.x < 880.0f && cell.y > 60.0f && cell.y < 520.0f) break;
            // Scroll the cell toward the middle of the screen.
            game_->drag({480.0f, 300.0f}, {480.0f + (480.0f - cell.x) * 0.8f, 300.0f + (300.0f - cell.y) * 0.8f}, 0.4);
            game_->wait(0.2);
        }
        // After five tries the last known centre is tapped anyway; if that misses, the wait for
        // the battle fails and names the stage.
        game_->tap(cell);
        ASSERT_TRUE(game_->waitForScene("GameScene", 3.0)) << "stage " << location << "-" << stage << " did not open";
        const Json::Value state = game_->dump();
        // Makes sure that the tap opened the stage meant and not a neighbouring cell.
        EXPECT_EQ(state["battle"]["location"].asInt(), location);
        EXPECT_EQ(state["battle"]["stage"].asInt(), stage);
    }

    // The class name must match in full, unlike the image search. Nodes are gathered parent first
    // and children in order, and `enterStage` relies on that order for its index.
    static void collectClass(const Json::Value& node, const std::string& name, std::vector<Json::Value>& found) {
        if (node["class"].asString() == name) found.push_back(node);
        for (const Json::Value& child : node["children"]) collectClass(child, name, found);
    }

    // ---- Battles ----

    // Plays the battle on screen to its result.
    void fight(int location, int stage, bool& won) {
        const std::string name = std::to_string(location) + "-" + std::to_string(stage);
        battles_ += 1;
        // Taken before the fight, because the report line shows the men, balls and levels the
        // battle began with.
        const Json::Value before = data();
        // A short stretch is played first so that the picture shows a battle under way; the second
        // call is long enough to reach the result.
        game_->send("autoplay 5");
        shot("battle-" + name);
        game_->send("autoplay 600");
        const Json::Value state = game_->dump();
        if (state["scene"].asString() != "ResultScene") {
            shot("unfinished-" + name);
            game_->dump();  // the picture is written before the test gives up
        }
        ASSERT_EQ(state["scene"].asString(), "ResultScene")
            << "battle " << name << " did not end: " << state["battle"].toStyledString();
        game_->wait(1.3);  // the result sequence
        // The outcome goes out through the reference because a function that uses ASSERT must
        // return void.
        won = state["data"]["battleLost"].asInt() == 0;
        shot(std::string(won ? "won-" : "lost-") + name);
        std::printf("campaign: %s %s with %d men, %d balls, levels %d/%d/%d/%d; %d medals after\n", name.c_str(),
                    won ? "won" : "lost", before["manCount"].asInt(), before["ballCount"].asInt(),
                    before["powLevel"].asInt(), before["hpLevel"].asInt(), before["regenTimeLevel"].asInt(),
                    before["regenCntLevel"].asInt(), state["data"]["medals"].asInt());
    }

    // After a loss: the continue offer when it can be paid (true: the stage is played again at once),
    // else back to the map at the save point.
    bool leaveResult(bool won) {
        game_->tap({480.0f, 320.0f});
        game_->wait(0.3);
        if (won) {
            // EXPECT is used in this function because ASSERT cannot stand in one that returns a
            // value.
            EXPECT_TRUE(game_->waitForScene("StageScene", 3.0));
            return false;
        }
        if (!continueShot_) {
            shot("continue-offer");
            continueShot_ = true;
        }
        // Having the price means that the offer is taken; the caller then fights the same stage
        // again without a visit to the shop.
        if (data()["medals"].asInt() >= kContinuePrice) {
            tapPicture("yes_button.png");
            continues_ += 1;
            EXPECT_TRUE(game_->waitForScene("GameScene", 3.0));
            return true;
        }
        tapPicture("no_button.png");
        savePoints_ += 1;
        EXPECT_TRUE(game_->waitForScene("StageScene", 3.0));
        return false;
    }

    // Declared before `game_`, so it is destroyed after it: the host's driver is gone before its
    // directory is.
    hosttest::ScratchDir scratch_;
    fs::path shots_;
    std::string writable_;
    // Held by pointer because the driver needs paths that exist only once `SetUp` has made them.
    std::unique_ptr<CampaignDriver> game_;
    UpgradePlan plan_;
    Pack men_;
    Pack balls_;
    // The number of balls a new save starts with, taken from the table; `shop` fills the stock up
    // to it.
    int ballsWanted_ = 0;
    int shotCount_ = 0;
    int tab_ = 0;
    int upgradeSelected_ = 0;
    int itemSelected_ = 0;
    // These flags let each of the repeated screens be pictured once, the first time it is met.
    bool panelShot_ = false;
    bool mapShot_ = false;
    bool shopShot_ = false;
    bool continueShot_ = false;
    int battles_ = 0;
    int continues_ = 0;
    int savePoints_ = 0;
    int upgradesBought_ = 0;
};

// Plays one save from the first launch to the cleared campaign, then starts a second host on the
// same directory to check what was kept. The stage to play comes from the state in each round, so
// going back to a save point needs no handling of its own.
TEST_F(CampaignTest, NewSaveToTheEnd) {
    passStartUp();
    passPrologue();
    passTitleAndHelp();
    while (data()["allCleared"].asInt() != 1) {
        ASSERT_LT(battles_, kMostBattles) << "the campaign is not cleared after " << battles_ << " battles";
        // Read again in each round, since a win moves the next stage on and a return to the save
        // point can move it back.
        const Json::Value state = data();
        const int location = state["reachedLocation"].asInt();
        const int stage = state["clearedStages"].asInt() + 1;
        shop();
        if (HasFatalFailure()) return;
        enterStage(location, stage);
        if (HasFatalFailure()) return;
        // Repeats the same stage as long as continues are bought; a win or a refused offer ends it
        // and leads back to the shop.
        for (bool again = true; again;) {
            bool won = false;
            fight(location, stage, won);
            if (HasFatalFailure()) return;
            again = leaveResult(won);
        }
    }
    const Json::Value finished = data();
    // The host is ended before its save file is examined, so the file is no longer being written.
    EXPECT_EQ(game_->finish(), 0);
    std::printf("campaign: %d battles, %d continues, %d returns to a save point, %d upgrades bought\n", battles_,
                continues_, savePoints_, upgradesBought_);

    // The save file holds the cleared campaign and its stars: a new launch reads them back.
    ASSERT_TRUE(fs::exists(fs::path(writable_) / "data.sav"));
    // The expected size is exact, so a change to what is saved must be matched here.
    EXPECT_EQ(fs::file_size(fs::path(writable_) / "data.sav"), 169u);
    // Runs on the same writable directory but without `--auto-startup`; the state is taken
    // straight from the first dump.
    CampaignDriver relaunched(scratch_, writable_, {"--seed", "12"}, (shots_ / "headless.log").string());
    const Json::Value saved = relaunched.dump()["data"];
    EXPECT_EQ(saved["allCleared"].asInt(), 1);
    for (int location = 0; location < 3; ++location) {
        for (int stage = 0; stage < 10; ++stage) {
            // Indexes start at 0 while the messages count from 1: `stars[1][0]` is stage 2-1.
            const int stars = saved["stars"][location][stage].asInt();
            EXPECT_GE(stars, 1) << "stage " << location + 1 << "-" << stage + 1 << " kept no star";
            EXPECT_EQ(stars, finished["stars"][location][stage].asInt());
        }
    }
    EXPECT_EQ(saved["medals"].asInt(), finished["medals"].asInt());
    EXPECT_EQ(relaunched.finish(), 0);
}

}  // namespace
