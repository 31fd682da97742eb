#pragma once
// One obstacle placed on a stage, by its bottom-left corner.
#include "engine/Ref.h"

#include "Data/TableKeys.h"

class DB_StageHurdle : public engine::Ref {
public:
    int HURDLE_UID = 0;
    float SX = 0.0f;
    float SY = 0.0f;
};

constexpr auto tableKeys(const DB_StageHurdle*) {
    return std::make_tuple(intKey("HURDLE_UID", &DB_StageHurdle::HURDLE_UID),
                           floatKey("SX", &DB_StageHurdle::SX),
                           floatKey("SY", &DB_StageHurdle::SY));
}
