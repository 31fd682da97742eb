/*
 * Defines the record of one free-roaming behaviour and the table keys that fill its members.
 */
#pragma once
// An enemy that wanders the whole enemy side: action weights, times in frames, speed per
// frame and the weights of the five power bands of a throw.
#include "engine/Ref.h"

#include "Data/TableKeys.h"

class DB_AIRandom : public engine::Ref {
public:
    // Key of DB::aiRandom, which spawns with AI_TYPE 1 name in AI_UID. A spawn whose id is absent
    // there is left out at load.
    int UID = 0;
    int MOVE_RATE = 0;
    int STAND_RATE = 0;
    int ATTACK_RATE = 0;
    // Whole numbers, while MOVE_D below is a float and can hold a fraction. Nothing in this record
    // enforces that a minimum stays at or below its maximum.
    int MIN_MOVE_TIME = 0;
    int MAX_MOVE_TIME = 0;
    float MOVE_D = 0.0f;
    int MIN_STAND_TIME = 0;
    int MAX_STAND_TIME = 0;
    int ATTACK_RATE_1 = 0;
    int ATTACK_RATE_2 = 0;
    int ATTACK_RATE_3 = 0;
    int ATTACK_RATE_4 = 0;
    int ATTACK_RATE_5 = 0;
};

// Selected by the type of its unused pointer argument, so no record object is needed to obtain the
// keys. Being constexpr also makes it implicitly inline, which lets several source files include
// this header without duplicate definitions.
constexpr auto tableKeys(const DB_AIRandom*) {
    return std::make_tuple(intKey("UID", &DB_AIRandom::UID),
                           intKey("MOVE_RATE", &DB_AIRandom::MOVE_RATE),
                           intKey("STAND_RATE", &DB_AIRandom::STAND_RATE),
                           intKey("ATTACK_RATE", &DB_AIRandom::ATTACK_RATE),
                           intKey("MIN_MOVE_TIME", &DB_AIRandom::MIN_MOVE_TIME),
                           intKey("MAX_MOVE_TIME", &DB_AIRandom::MAX_MOVE_TIME),
                           floatKey("MOVE_D", &DB_AIRandom::MOVE_D),
                           intKey("MIN_STAND_TIME", &DB_AIRandom::MIN_STAND_TIME),
                           intKey("MAX_STAND_TIME", &DB_AIRandom::MAX_STAND_TIME),
                           intKey("ATTACK_RATE_1", &DB_AIRandom::ATTACK_RATE_1),
                           intKey("ATTACK_RATE_2", &DB_AIRandom::ATTACK_RATE_2),
                           intKey("ATTACK_RATE_3", &DB_AIRandom::ATTACK_RATE_3),
                           intKey("ATTACK_RATE_4", &DB_AIRandom::ATTACK_RATE_4),
                           intKey("ATTACK_RATE_5", &DB_AIRandom::ATTACK_RATE_5));
}
