#include "BalanceTables.h"

#include <algorithm>

#include "Data/DB_BuyBall.h"
#include "Data/DB_BuyMan.h"
#include "Data/DB_Init.h"
#include "Data/DB_StageEnemy.h"
#include "TableFiles.h"

namespace {

// The first pack of a table; a free single one when it has none.
template <class Record>
Pack firstPack(const TableFiles& files, const char* name) {
    const auto packs = files.read<Record>(name);
    if (packs.empty()) return {};
    return {std::max(1, packs.front()->NUM), packs.front()->NEED_MEDAL};
}

}  // namespace

bool BalanceTables::load(const TableFiles& files) {
    const auto inits = files.read<DB_Init>("init.dat");
    const auto enemies = files.read<DB_StageEnemy>("stage_enemy.dat");
    const bool ladders = plan.load(files);
    if (inits.empty() || enemies.empty() || !ladders) return false;
    // Only the first record of the starting values counts.
    const DB_Init& init = *inits.front();
    startLevels.level = {init.POW_LV, init.HP_LV, init.REGENTIME_LV, init.REGENCNT_LV};
    startMen = init.MAN_CNT;
    startBalls = init.BALL_CNT;
    startMedals = init.MEDAL_CNT;
    restock = Restock(startMen, startBalls, firstPack<DB_BuyMan>(files, "buy_man.dat"),
                      firstPack<DB_BuyBall>(files, "buy_ball.dat"));
    // A stage's first record is the one the battle uses.
    for (const auto& enemy : enemies) {
        stages.try_emplace({enemy->LOCATION_NO, enemy->STAGE_NO},
                           StageMode{enemy->MODE == 1, static_cast<int>(enemy->REMAIN_TIME)});
    }
    return true;
}

StageMode BalanceTables::modeOf(int location, int stage) const {
    const auto it = stages.find({location, stage});
    return it == stages.end() ? StageMode{} : it->second;
}
