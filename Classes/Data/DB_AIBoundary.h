/*
 * Defines the record of one boundary behaviour and, in tableKeys, the list that ties each key name
 * to the member it fills.
 */
#pragma once
// An enemy that wanders inside a box (SX, SY, SW, SH), where he also starts.
#include "engine/Ref.h"

#include "Data/TableKeys.h"

class DB_AIBoundary : public engine::Ref {
public:
    // Key of DB::aiBoundary, where a later record with the same UID replaces an earlier one.
    // Spawns with AI_TYPE 2 refer to it through AI_UID.
    int UID = 0;
    // From here to ATTACK_RATE_5 the fields match those of DB_AIRandom in name, type and order;
    // only the box is added.
    int MOVE_RATE = 0;
    int STAND_RATE = 0;
    int ATTACK_RATE = 0;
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
    float SX = 0.0f;
    float SY = 0.0f;
    float SW = 0.0f;
    float SH = 0.0f;
};

// The unnamed pointer is never read; its type alone selects this overload among the records'
// tableKeys functions. A new member needs an entry here as well, with intKey for an int and
// floatKey for a float, or no key is tied to it.
constexpr auto tableKeys(const DB_AIBoundary*) {
    return std::make_tuple(intKey("UID", &DB_AIBoundary::UID),
                           intKey("MOVE_RATE", &DB_AIBoundary::MOVE_RATE),
                           intKey("STAND_RATE", &DB_AIBoundary::STAND_RATE),
                           intKey("ATTACK_RATE", &DB_AIBoundary::ATTACK_RATE),
                           intKey("MIN_MOVE_TIME", &DB_AIBoundary::MIN_MOVE_TIME),
                           intKey("MAX_MOVE_TIME", &DB_AIBoundary::MAX_MOVE_TIME),
                           floatKey("MOVE_D", &DB_AIBoundary::MOVE_D),
                           intKey("MIN_STAND_TIME", &DB_AIBoundary::MIN_STAND_TIME),
                           intKey("MAX_STAND_TIME", &DB_AIBoundary::MAX_STAND_TIME),
                           intKey("ATTACK_RATE_1", &DB_AIBoundary::ATTACK_RATE_1),
                           intKey("ATTACK_RATE_2", &DB_AIBoundary::ATTACK_RATE_2),
                           intKey("ATTACK_RATE_3", &DB_AIBoundary::ATTACK_RATE_3),
                           intKey("ATTACK_RATE_4", &DB_AIBoundary::ATTACK_RATE_4),
                           intKey("ATTACK_RATE_5", &DB_AIBoundary::ATTACK_RATE_5),
                           floatKey("SX", &DB_AIBoundary::SX),
                           floatKey("SY", &DB_AIBoundary::SY),
                           floatKey("SW", &DB_AIBoundary::SW),
                           floatKey("SH", &DB_AIBoundary::SH));
}
