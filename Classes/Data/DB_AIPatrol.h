/*
 * Defines the record of one patrol route, the smallest of the AI records, with the table keys that
 * fill it.
 */
#pragma once
// An enemy that walks between two points and never throws.
#include "engine/Ref.h"

#include "Data/TableKeys.h"

class DB_AIPatrol : public engine::Ref {
public:
    // Key of DB::aiPatrol, looked up for spawns with AI_TYPE 3.
    int UID = 0;
    float MOVE_D = 0.0f;
    float START_X = 0.0f;
    float START_Y = 0.0f;
    float END_X = 0.0f;
    float END_Y = 0.0f;
};

// Every member except UID is a float and so goes through floatKey.
constexpr auto tableKeys(const DB_AIPatrol*) {
    return std::make_tuple(intKey("UID", &DB_AIPatrol::UID),
                           floatKey("MOVE_D", &DB_AIPatrol::MOVE_D),
                           floatKey("START_X", &DB_AIPatrol::START_X),
                           floatKey("START_Y", &DB_AIPatrol::START_Y),
                           floatKey("END_X", &DB_AIPatrol::END_X),
                           floatKey("END_Y", &DB_AIPatrol::END_Y));
}
