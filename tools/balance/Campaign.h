#pragma once
// The campaign as a person plays it, one run from a new save: the next open stage on the map, the
// game's own loss rule, the continue offer paid or refused, men and balls bought back between
// battles, upgrades from what is left, and an earlier stage replayed for medals when the stock
// cannot be bought back. The battles themselves are the game's; this is what happens between them.
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "BattleSetup.h"
#include "Economy.h"
#include "UpgradePlan.h"

struct BalanceTables;

struct CampaignRules {
    static constexpr int kMen = 5;     // bought back to this many men
    static constexpr int kBalls = 50;  // and at least this many balls
    static constexpr int kScreenSeconds = 20;  // the screens between two battles

    Restock restock;          // to kMen and kBalls, from the first packs
    UpgradePlan plan;
    int continuePrice = 100;  // the game's, read from its offer
    int reserve = 0;          // medals an upgrade may not go below (the report's sensible player keeps none)
    int present = 0;          // medals of the daily present; 0: none
    int presentEvery = 20;    // battles between two presents
    int cap = 2000;           // battles a run may play
    int limitSeconds = 300;   // a battle still running then is given up
    int dryBattles = 3;       // battles in a row begun without a ball that earn none: the run is stuck

    // The packs, ladders and continue price of the tables and the game.
    static CampaignRules of(const BalanceTables& tables);
};

// A stage of the campaign, as location and stage.
using StageId = std::pair<int, int>;

// After a lost battle: pay the continue when it leaves what buying back needs, else go back.
bool paysContinue(int medals, int restockNeed, int continuePrice);

class CampaignRun {
public:
    CampaignRun(const CampaignRules& rules, const UpgradeLevels& levels, int men, int balls, int medals);

    // Cleared, stuck, or at the cap.
    bool over() const { return cleared() || stuck_ || failed_ || battles_ >= rules_.cap; }
    // The next battle, with this run's levels, stock and progress.
    BattleSetup next(const std::string& player, long seed) const;
    // What the battle left, and the decisions after it.
    void record(const BattleOutcome& outcome);

    bool cleared() const { return clearedAt_[2].battles >= 0; }
    bool stuck() const { return stuck_; }
    bool failed() const { return failed_; }  // a battle could not be played
    int battles() const { return battles_; }
    int medals() const { return medals_; }
    int men() const { return men_; }
    int balls() const { return balls_; }
    const UpgradeLevels& levels() const { return levels_; }
    StageId openStage() const { return {reached_, cleared_ + 1}; }
    StageId target() const { return target_; }
    bool replaying() const { return target_ != openStage(); }

    struct Mark {
        int battles = -1;  // -1: not cleared
        int seconds = 0;   // play time by then, battle lengths and the screens between
    };
    // When each location was cleared.
    const std::array<Mark, 3>& clearedAt() const { return clearedAt_; }
    // Losses where the run went back to the location's first stage, by the stage lost.
    const std::map<StageId, int>& sentBack() const { return sentBack_; }
    int continuesPaid() const { return continues_; }
    // Medals owned after each battle, once the spending was done; and all the medals won by then
    // (battles and presents).
    const std::vector<int>& medalTrace() const { return trace_; }
    const std::vector<int>& earnedTrace() const { return earnedTrace_; }

private:
    void afterBattle(const BattleOutcome& outcome);
    void spend();
    StageId bestReplay() const;

    CampaignRules rules_;
    UpgradeLevels levels_;
    int men_;
    int balls_;
    int medals_;
    int reached_ = 1;
    int cleared_ = 0;
    StageId target_{1, 1};
    int battles_ = 0;
    int seconds_ = 0;
    int dry_ = 0;  // battles in a row begun without a ball that left no medals for one
    bool stuck_ = false;
    bool failed_ = false;
    int continues_ = 0;
    std::array<Mark, 3> clearedAt_{};
    std::map<StageId, int> sentBack_;
    std::map<StageId, std::pair<int, int>> earnings_;  // by stage: net medals of its battles, and how many
    std::vector<int> trace_;
    std::vector<int> earnedTrace_;
    int earned_ = 0;
};
