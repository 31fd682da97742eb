#include "Campaign.h"

#include <algorithm>

#include "BalanceTables.h"
#include "Result/ContinueLayer.h"

CampaignRules CampaignRules::of(const BalanceTables& tables) {
    CampaignRules rules;
    rules.restock = tables.restock.to(kMen, kBalls);
    rules.plan = tables.plan;
    rules.continuePrice = ContinueLayer::kPrice;
    return rules;
}

bool paysContinue(int medals, int restockNeed, int continuePrice) { return medals - restockNeed >= continuePrice; }

CampaignRun::CampaignRun(const CampaignRules& rules, const UpgradeLevels& levels, int men, int balls, int medals)
    : rules_(rules), levels_(levels), men_(men), balls_(balls), medals_(medals) {
    spend();
}

BattleSetup CampaignRun::next(const std::string& player, long seed) const {
    BattleSetup setup;
    setup.player = player;
    setup.location = target_.first;
    setup.stage = target_.second;
    setup.seed = seed;
    setup.levels = levels_;
    setup.men = men_;
    setup.balls = balls_;
    setup.limitSeconds = rules_.limitSeconds;
    setup.reachedLocation = reached_;
    setup.clearedStages = cleared_;
    return setup;
}

void CampaignRun::record(const BattleOutcome& outcome) {
    if (!outcome.ran) {
        failed_ = true;
        return;
    }
    ++battles_;
    seconds_ += outcome.seconds + CampaignRules::kScreenSeconds;
    const bool noBall = balls_ < 1;
    afterBattle(outcome);
    earned_ += outcome.medals;
    if (rules_.present > 0 && rules_.presentEvery > 0 && battles_ % rules_.presentEvery == 0) {
        medals_ += rules_.present;
        earned_ += rules_.present;
    }
    spend();
    // Without a ball he can only fetch pick-ups; when that earns not even one pack, again and
    // again, nothing is left to play for.
    dry_ = noBall && balls_ < 1 ? dry_ + 1 : 0;
    stuck_ = !cleared() && dry_ >= rules_.dryBattles;
    trace_.push_back(medals_);
    earnedTrace_.push_back(earned_);
}

void CampaignRun::afterBattle(const BattleOutcome& outcome) {
    // What the battle cost in men and balls, priced as buying them back, against what it paid.
    const int used = rules_.restock.cost(CampaignRules::kMen - std::max(0, men_ - outcome.menLeft),
                                         CampaignRules::kBalls - std::max(0, balls_ - outcome.ballsLeft));
    auto& earned = earnings_[target_];
    earned.first += outcome.medals - used;
    earned.second += 1;

    medals_ += outcome.medals;
    men_ = outcome.menLeft;
    balls_ = outcome.ballsLeft;
    // The game has applied its rules to the progress already: a win opens the next stage, a loss
    // sends the location back to its start and keeps what it took for the continue offer. A battle
    // given up at the time limit leaves by the pause menu, where nothing is lost but what was used.
    reached_ = outcome.reachedLocation;
    cleared_ = outcome.clearedStages;
    const bool lost = outcome.finished && !outcome.won && !outcome.allCleared;
    if (lost) {
        if (paysContinue(medals_, rules_.restock.cost(men_, balls_), rules_.continuePrice)) {
            // As the offer's yes: the price paid, the progress given back, the stage played again.
            medals_ -= rules_.continuePrice;
            cleared_ = outcome.clearedStagesBeforeLoss;
            ++continues_;
        } else {
            ++sentBack_[target_];
        }
    }
    for (int location = 1; location <= 3; ++location) {
        Mark& mark = clearedAt_[static_cast<std::size_t>(location - 1)];
        const bool done = reached_ > location || (location == 3 && outcome.allCleared);
        if (done && mark.battles < 0) mark = {battles_, seconds_};
    }
}

// Buying back first, then upgrades from what stays above the reserve; then the battle to play:
// the open stage, or an earlier one for medals while the stock is short.
void CampaignRun::spend() {
    rules_.restock.buy(medals_, men_, balls_);
    int spare = std::max(0, medals_ - rules_.reserve);
    const int before = spare;
    levels_ = rules_.plan.spend(levels_, spare);
    medals_ -= before - spare;
    const bool stockShort = balls_ < CampaignRules::kBalls || men_ < CampaignRules::kMen;
    target_ = stockShort ? bestReplay() : openStage();
}

// The earlier stage whose battles have paid best, less what they used; the open stage when no
// earlier one was ever played.
StageId CampaignRun::bestReplay() const {
    const StageId open = openStage();
    StageId best = open;
    double bestRate = 0.0;
    bool found = false;
    for (const auto& [stage, earned] : earnings_) {
        if (stage >= open || earned.second == 0) continue;
        const double rate = static_cast<double>(earned.first) / earned.second;
        if (!found || rate > bestRate) {
            best = stage;
            bestRate = rate;
            found = true;
        }
    }
    return best;
}
