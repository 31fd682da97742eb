#pragma once
// An area of a stage where a man is placed; AI_TYPE 0 is the player's team, 1 to 4 an enemy
// driven by the AI record AI_UID of that kind.
#include "engine/Ref.h"

#include "Data/TableKeys.h"

class DB_StageSpawn : public engine::Ref {
public:
    int LOCATION_NO = 0;
    int STAGE_NO = 0;
    float SX = 0.0f;
    float SY = 0.0f;
    float SW = 0.0f;
    float SH = 0.0f;
    int AI_TYPE = 0;
    int AI_UID = 0;
};

constexpr auto tableKeys(const DB_StageSpawn*) {
    return std::make_tuple(intKey("LOCATION_NO", &DB_StageSpawn::LOCATION_NO),
                           intKey("STAGE_NO", &DB_StageSpawn::STAGE_NO),
                           floatKey("SX", &DB_StageSpawn::SX),
                           floatKey("SY", &DB_StageSpawn::SY),
                           floatKey("SW", &DB_StageSpawn::SW),
                           floatKey("SH", &DB_StageSpawn::SH),
                           intKey("AI_TYPE", &DB_StageSpawn::AI_TYPE),
                           intKey("AI_UID", &DB_StageSpawn::AI_UID));
}
