/*
 * Holds one row of enemy settings for a location, stage and mode, and names its columns in
 * tableKeys; all values start at zero.
 */
#pragma once
// The enemy team of a stage and, in time attack, its goal and clock.
#include "engine/Ref.h"

#include "Data/TableKeys.h"

// LOCATION_NO, STAGE_NO and MODE are ordinary columns here; nothing in the record enforces that
// their combination is unique.
class DB_StageEnemy : public engine::Ref {
public:
    int LOCATION_NO = 0;
    int STAGE_NO = 0;
    int MODE = 0;
    int INIT_ENEMY_NO = 0;
    int MAX_ENEMY_NO = 0;
    float INTERVAL = 0.0f;
    int HP = 0;
    int POW = 0;
    int GOAL_ENEMY_NO = 0;
    float REMAIN_TIME = 0.0f;
};

// INTERVAL and REMAIN_TIME are the two float columns and take floatKey; the other eight are ints
// and take intKey.
constexpr auto tableKeys(const DB_StageEnemy*) {
    return std::make_tuple(intKey("LOCATION_NO", &DB_StageEnemy::LOCATION_NO),
                           intKey("STAGE_NO", &DB_StageEnemy::STAGE_NO),
                           intKey("MODE", &DB_StageEnemy::MODE),
                           intKey("INIT_ENEMY_NO", &DB_StageEnemy::INIT_ENEMY_NO),
                           intKey("MAX_ENEMY_NO", &DB_StageEnemy::MAX_ENEMY_NO),
                           floatKey("INTERVAL", &DB_StageEnemy::INTERVAL),
                           intKey("HP", &DB_StageEnemy::HP),
                           intKey("POW", &DB_StageEnemy::POW),
                           intKey("GOAL_ENEMY_NO", &DB_StageEnemy::GOAL_ENEMY_NO),
                           floatKey("REMAIN_TIME", &DB_StageEnemy::REMAIN_TIME));
}
