/*
 * Applies the limits that depend on another field of the same record, with one overload for each
 * record class concerned. The lower or upper bound is itself a field, so that field must already
 * be in its own range.
 */
#include "Data/TableRanges.h"

#include "Data/TableReader.h"

namespace {

template <class Record>
void longestAtLeastShortest(Record& record, TableReader& reader) {
    reader.clampField("MAX_STAND_TIME", record.MAX_STAND_TIME, record.MIN_STAND_TIME, limits::kMaxFrames);
}

template <class Record>
void movesAndStands(Record& record, TableReader& reader) {
    reader.clampField("MAX_MOVE_TIME", record.MAX_MOVE_TIME, record.MIN_MOVE_TIME, limits::kMaxFrames);
    longestAtLeastShortest(record, reader);
}

}  // namespace

void relateFields(DB_AIRandom& record, TableReader& reader) { movesAndStands(record, reader); }

void relateFields(DB_AIBoundary& record, TableReader& reader) { movesAndStands(record, reader); }

void relateFields(DB_AIHideNSeek& record, TableReader& reader) { longestAtLeastShortest(record, reader); }

void relateFields(DB_StageEnemy& record, TableReader& reader) {
    // Starting with 8 enemies when the most is 5 becomes 5.
    reader.clampField("INIT_ENEMY_NO", record.INIT_ENEMY_NO, 0, record.MAX_ENEMY_NO);
    // Only mode 1 needs at least a frame on the clock; otherwise zero may stand.
    if (record.MODE == 1) reader.clampField("REMAIN_TIME", record.REMAIN_TIME, limits::kFrame, limits::kMaxSeconds);
}
