/*
 * Pairs a level with a ball count and medal price; all three are ints, so tableKeys uses intKey
 * throughout and no fraction is kept.
 */
#pragma once
// One level of the balls-per-pick-up upgrade.
#include "engine/Ref.h"

#include "Data/TableKeys.h"

class DB_UpgradeRegenCnt : public engine::Ref {
public:
    int REGENCNT_LV = 0;
    int REGENCNT = 0;
    int NEED_MEDAL = 0;
};

constexpr auto tableKeys(const DB_UpgradeRegenCnt*) {
    return std::make_tuple(intKey("REGENCNT_LV", &DB_UpgradeRegenCnt::REGENCNT_LV),
                           intKey("REGENCNT", &DB_UpgradeRegenCnt::REGENCNT),
                           intKey("NEED_MEDAL", &DB_UpgradeRegenCnt::NEED_MEDAL));
}
