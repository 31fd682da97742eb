/*
 * Pairs an upgrade level with its hit points and medal price, three ints that tableKeys exposes
 * under their column names.
 */
#pragma once
// One level of the hit-point upgrade.
#include "engine/Ref.h"

#include "Data/TableKeys.h"

class DB_UpgradeHp : public engine::Ref {
public:
    int HP_LV = 0;
    int HP = 0;
    int NEED_MEDAL = 0;
};

constexpr auto tableKeys(const DB_UpgradeHp*) {
    return std::make_tuple(intKey("HP_LV", &DB_UpgradeHp::HP_LV),
                           intKey("HP", &DB_UpgradeHp::HP),
                           intKey("NEED_MEDAL", &DB_UpgradeHp::NEED_MEDAL));
}
