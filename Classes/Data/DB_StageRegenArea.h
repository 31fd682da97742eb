/*
 * Ties a rectangle of four floats to a location and stage number, with tableKeys naming the six
 * columns.
 */
#pragma once
// An area of a stage where ball pick-ups appear.
#include "engine/Ref.h"

#include "Data/TableKeys.h"

// A default-constructed record has zero size and location 0, which lies below the first valid
// location, 1.
class DB_StageRegenArea : public engine::Ref {
public:
    int LOCATION_NO = 0;
    int STAGE_NO = 0;
    float SX = 0.0f;
    float SY = 0.0f;
    float SW = 0.0f;
    float SH = 0.0f;
};

constexpr auto tableKeys(const DB_StageRegenArea*) {
    return std::make_tuple(intKey("LOCATION_NO", &DB_StageRegenArea::LOCATION_NO),
                           intKey("STAGE_NO", &DB_StageRegenArea::STAGE_NO),
                           floatKey("SX", &DB_StageRegenArea::SX),
                           floatKey("SY", &DB_StageRegenArea::SY),
                           floatKey("SW", &DB_StageRegenArea::SW),
                           floatKey("SH", &DB_StageRegenArea::SH));
}
