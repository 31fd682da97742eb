/*
 * Carries the levels and counts that the Data constructor copies from the first record; with no
 * record at all, Data keeps its own member defaults.
 */
#pragma once
// The starting values of a new player; only the first record counts.
#include "engine/Ref.h"

#include "Data/TableKeys.h"

class DB_Init : public engine::Ref {
public:
    // A level missing from its upgrade ladder is moved to a neighbouring one by Data::clampSaved.
    int HP_LV = 0;
    int POW_LV = 0;
    int REGENTIME_LV = 0;
    int REGENCNT_LV = 0;
    // Counts below zero or above the game's limits are clamped after copying.
    int MAN_CNT = 0;
    int BALL_CNT = 0;
    int ANTIHURDLE_CNT = 0;
    int FULLPOWER_CNT = 0;
    int MEDAL_CNT = 0;
};

constexpr auto tableKeys(const DB_Init*) {
    return std::make_tuple(intKey("HP_LV", &DB_Init::HP_LV),
                           intKey("POW_LV", &DB_Init::POW_LV),
                           intKey("REGENTIME_LV", &DB_Init::REGENTIME_LV),
                           intKey("REGENCNT_LV", &DB_Init::REGENCNT_LV),
                           intKey("MAN_CNT", &DB_Init::MAN_CNT),
                           intKey("BALL_CNT", &DB_Init::BALL_CNT),
                           intKey("ANTIHURDLE_CNT", &DB_Init::ANTIHURDLE_CNT),
                           intKey("FULLPOWER_CNT", &DB_Init::FULLPOWER_CNT),
                           intKey("MEDAL_CNT", &DB_Init::MEDAL_CNT));
}
