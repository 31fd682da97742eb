/*
 * Loads four price ladders and walks them to decide what a player buys. An upgrade's index is the
 * same everywhere: in kFiles, in prices_ and in the levels passed in. spend repeats nextChoice and
 * priceAfter until the money or the ladders run out; load has to come first, since unfilled
 * ladders read as already at the top.
 */
#include "UpgradePlan.h"

#include <vector>

#include "Data/DB_UpgradeHp.h"
#include "Data/DB_UpgradePow.h"
#include "Data/DB_UpgradeRegenCnt.h"
#include "Data/DB_UpgradeRegenTime.h"
#include "TableFiles.h"

namespace {

// As the game's dictionaries: a later record of a level replaces an earlier one.
template <class Record>
std::map<int, int> ladder(const TableFiles& files, const char* name, int Record::*level) {
    std::map<int, int> prices;
    for (const auto& record : files.read<Record>(name)) prices[(*record).*level] = record->NEED_MEDAL;
    return prices;
}

}  // namespace

bool UpgradePlan::load(const TableFiles& files) {
    prices_ = {ladder(files, kFiles[0], &DB_UpgradePow::POW_LV), ladder(files, kFiles[1], &DB_UpgradeHp::HP_LV),
               ladder(files, kFiles[2], &DB_UpgradeRegenTime::REGENTIME_LV),
               ladder(files, kFiles[3], &DB_UpgradeRegenCnt::REGENCNT_LV)};
    for (const auto& prices : prices_) {
        if (prices.empty()) return false;
    }
    return true;
}

bool UpgradePlan::load(const std::string& datDir) { return load(TableFiles(datDir)); }

int UpgradePlan::priceAfter(int upgrade, int level) const {
    const auto& prices = prices_[static_cast<std::size_t>(upgrade)];
    // The price is stored under the level it buys: at level 1 the entry for level 2 is looked up.
    const auto next = prices.find(level + 1);
    return next == prices.end() ? -1 : next->second;
}

int UpgradePlan::nextChoice(const UpgradeLevels& levels) const {
    int best = -1;
    for (int u = 0; u < 4; ++u) {
        if (priceAfter(u, levels.level[u]) < 0) continue;
        // The strict comparison keeps the earlier upgrade on a tie: levels 2, 1, 1, 3 give upgrade
        // 1.
        if (best < 0 || levels.level[u] < levels.level[best]) best = u;
    }
    return best;
}

UpgradeLevels UpgradePlan::spend(UpgradeLevels levels, int& medals) const {
    for (int u = nextChoice(levels); u >= 0; u = nextChoice(levels)) {
        const int price = priceAfter(u, levels.level[u]);
        // Stops even if another upgrade would be affordable, so the medals are kept for this one.
        if (price > medals) break;
        medals -= price;
        levels.level[u] += 1;
    }
    return levels;
}
