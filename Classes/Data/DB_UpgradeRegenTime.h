#pragma once
// One level of the ball regeneration time upgrade (seconds between pick-ups).
#include "engine/Ref.h"

#include "Data/TableKeys.h"

class DB_UpgradeRegenTime : public engine::Ref {
public:
    int REGENTIME_LV = 0;
    float REGENTIME = 0.0f;
    int NEED_MEDAL = 0;
};

constexpr auto tableKeys(const DB_UpgradeRegenTime*) {
    return std::make_tuple(intKey("REGENTIME_LV", &DB_UpgradeRegenTime::REGENTIME_LV),
                           floatKey("REGENTIME", &DB_UpgradeRegenTime::REGENTIME),
                           intKey("NEED_MEDAL", &DB_UpgradeRegenTime::NEED_MEDAL));
}
