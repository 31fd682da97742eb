/*
 * Defines the record of one hide-and-show behaviour together with the table keys that fill its
 * members.
 */
#pragma once
// An enemy that waits at a hiding point, steps out to a showing point, may throw there and
// goes back.
#include "engine/Ref.h"

#include "Data/TableKeys.h"

class DB_AIHideNSeek : public engine::Ref {
public:
    // Key of DB::aiHideNSeek; a spawn reaches it with AI_TYPE 4. It need only be unique within
    // this catalogue, as each AI type has its own map.
    int UID = 0;
    int MOVE_RATE = 0;
    int STAND_RATE = 0;
    int ATTACK_RATE = 0;
    // Unlike DB_AIRandom and DB_AIBoundary, this record has no minimum and maximum move time, only
    // the standing times below.
    float MOVE_D = 0.0f;
    int MIN_STAND_TIME = 0;
    int MAX_STAND_TIME = 0;
    int ATTACK_RATE_1 = 0;
    int ATTACK_RATE_2 = 0;
    int ATTACK_RATE_3 = 0;
    int ATTACK_RATE_4 = 0;
    int ATTACK_RATE_5 = 0;
    // The two points are stored as separate x and y floats, each with its own key; all start at 0.
    float HIDE_X = 0.0f;
    float HIDE_Y = 0.0f;
    float SHOW_X = 0.0f;
    float SHOW_Y = 0.0f;
};

// Pairs key names with member pointers, so the spelling of each string has to match the table's
// key while the member could be renamed freely. The parameter serves only to choose the overload
// by record type.
constexpr auto tableKeys(const DB_AIHideNSeek*) {
    return std::make_tuple(intKey("UID", &DB_AIHideNSeek::UID),
                           intKey("MOVE_RATE", &DB_AIHideNSeek::MOVE_RATE),
                           intKey("STAND_RATE", &DB_AIHideNSeek::STAND_RATE),
                           intKey("ATTACK_RATE", &DB_AIHideNSeek::ATTACK_RATE),
                           floatKey("MOVE_D", &DB_AIHideNSeek::MOVE_D),
                           intKey("MIN_STAND_TIME", &DB_AIHideNSeek::MIN_STAND_TIME),
                           intKey("MAX_STAND_TIME", &DB_AIHideNSeek::MAX_STAND_TIME),
                           intKey("ATTACK_RATE_1", &DB_AIHideNSeek::ATTACK_RATE_1),
                           intKey("ATTACK_RATE_2", &DB_AIHideNSeek::ATTACK_RATE_2),
                           intKey("ATTACK_RATE_3", &DB_AIHideNSeek::ATTACK_RATE_3),
                           intKey("ATTACK_RATE_4", &DB_AIHideNSeek::ATTACK_RATE_4),
                           intKey("ATTACK_RATE_5", &DB_AIHideNSeek::ATTACK_RATE_5),
                           floatKey("HIDE_X", &DB_AIHideNSeek::HIDE_X),
                           floatKey("HIDE_Y", &DB_AIHideNSeek::HIDE_Y),
                           floatKey("SHOW_X", &DB_AIHideNSeek::SHOW_X),
                           floatKey("SHOW_Y", &DB_AIHideNSeek::SHOW_Y));
}
