/*
 * Pairs a level with its throwing power and medal price; tableKeys binds the three column names to
 * the int members.
 */
#pragma once
// One level of the throwing-power upgrade.
#include "engine/Ref.h"

#include "Data/TableKeys.h"

class DB_UpgradePow : public engine::Ref {
public:
    int POW_LV = 0;
    int POW = 0;
    int NEED_MEDAL = 0;
};

constexpr auto tableKeys(const DB_UpgradePow*) {
    return std::make_tuple(intKey("POW_LV", &DB_UpgradePow::POW_LV),
                           intKey("POW", &DB_UpgradePow::POW),
                           intKey("NEED_MEDAL", &DB_UpgradePow::NEED_MEDAL));
}
