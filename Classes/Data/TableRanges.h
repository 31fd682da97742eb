#pragma once
// The allowed range of every field of every table, and the most of each thing a player can own.
// The table loader brings each value into its field's range (or skips the record, for fields that
// say which stage or which kind a record is), logging each one; the progress store holds the
// owned counts to their maxima. The ranges are wide enough for any value a designer would write
// and narrow enough that the battle's sums and products cannot overflow, no time is shorter than
// a frame, and no count asks for more than the field and the HUD can hold.
#include <climits>
#include <cstddef>
#include <tuple>

#include "Data/DB_AIBoundary.h"
#include "Data/DB_AIHideNSeek.h"
#include "Data/DB_AIPatrol.h"
#include "Data/DB_AIRandom.h"
#include "Data/DB_BuyAntiHurdle.h"
#include "Data/DB_BuyBall.h"
#include "Data/DB_BuyFullPower.h"
#include "Data/DB_BuyMan.h"
#include "Data/DB_BuyMedal.h"
#include "Data/DB_Hurdle.h"
#include "Data/DB_Init.h"
#include "Data/DB_StageEnemy.h"
#include "Data/DB_StageHurdle.h"
#include "Data/DB_StageRegenArea.h"
#include "Data/DB_StageSpawn.h"
#include "Data/DB_UpgradeHp.h"
#include "Data/DB_UpgradePow.h"
#include "Data/DB_UpgradeRegenCnt.h"
#include "Data/DB_UpgradeRegenTime.h"

namespace limits {

// Owned counts: what the battle HUD and the shop's labels have room for.
constexpr int kMaxMen = 999;           // every man is made when a battle is set up
constexpr int kMaxBalls = 9999;
constexpr int kMaxItems = 999;         // obstacle-immunity and full-gauge items
constexpr int kMaxMedals = 99999999;
constexpr int kMaxCash = 99999999;     // a price in the host store's currency, only shown

// Battle values. With these, (HP + POW + 15) x enemies and hp x 50 stay far inside an int.
constexpr int kMaxEnemies = 99;        // every enemy is made when a battle is set up
constexpr int kMaxHitPoints = 1000000;
constexpr int kMaxPower = 1000000;
constexpr int kMaxRate = 1000000;      // five weights of a choice are summed
constexpr int kMaxFrames = 36000;      // ten minutes
constexpr int kMaxLevel = 999;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kMaxSeconds = 999.0f;  // the time-attack clock shows whole seconds, three digits
constexpr float kMaxStep = 100.0f;     // points a man walks in one frame

// Table files and their record counts: a battle at every cap still runs at 60 frames a second,
// and a file of that many records loads in a blink.
constexpr std::size_t kMaxTableBytes = 1u << 20;  // the packaged tables are 10 kB at most
constexpr int kMaxRecords = 1000;       // any table: far more than any designer writes
constexpr int kMaxObstacles = 200;      // a stage's obstacles: every ball and man checks each, every frame
constexpr int kMaxSpawnAreas = 100;     // spawn areas of one stage
constexpr int kMaxRegenAreas = 100;     // pick-up areas of one stage
constexpr int kMaxStages = 30;

// Positions and sizes: up to a field's width or height beyond the 960x640 field on every side.
constexpr float kMinX = -960.0f, kMaxX = 1920.0f;
constexpr float kMinY = -640.0f, kMaxY = 1280.0f;
constexpr float kMaxWidth = 2880.0f, kMaxHeight = 1920.0f;
constexpr float kMaxOffsetX = 960.0f, kMaxOffsetY = 640.0f;

}  // namespace limits

// What a value outside its range does to its record.
enum class OutOfRange { Clamp, Skip };

template <class Record, class Value>
struct FieldRange {
    const char* name;
    Value Record::*field;
    Value low;
    Value high;
    OutOfRange action;
};

template <class Record>
constexpr FieldRange<Record, int> intRange(const char* name, int Record::*field, int low, int high,
                                           OutOfRange action = OutOfRange::Clamp) {
    return {name, field, low, high, action};
}

template <class Record>
constexpr FieldRange<Record, float> floatRange(const char* name, float Record::*field, float low, float high) {
    return {name, field, low, high, OutOfRange::Clamp};
}

namespace ranges {

template <class Record>
constexpr auto anyId(const char* name, int Record::*field) {
    return intRange(name, field, INT_MIN, INT_MAX);
}
template <class Record>
constexpr auto level(const char* name, int Record::*field, OutOfRange action = OutOfRange::Clamp) {
    return intRange(name, field, 0, limits::kMaxLevel, action);
}
template <class Record>
constexpr auto location(int Record::*field) {
    return intRange("LOCATION_NO", field, 1, 3, OutOfRange::Skip);
}
template <class Record>
constexpr auto stage(int Record::*field) {
    return intRange("STAGE_NO", field, 1, 10, OutOfRange::Skip);
}
template <class Record>
constexpr auto x(const char* name, float Record::*field) {
    return floatRange(name, field, limits::kMinX, limits::kMaxX);
}
template <class Record>
constexpr auto y(const char* name, float Record::*field) {
    return floatRange(name, field, limits::kMinY, limits::kMaxY);
}
template <class Record>
constexpr auto width(const char* name, float Record::*field) {
    return floatRange(name, field, 0.0f, limits::kMaxWidth);
}
template <class Record>
constexpr auto height(const char* name, float Record::*field) {
    return floatRange(name, field, 0.0f, limits::kMaxHeight);
}
template <class Record>
constexpr auto rate(const char* name, int Record::*field) {
    return intRange(name, field, 0, limits::kMaxRate);
}
template <class Record>
constexpr auto frames(const char* name, int Record::*field) {
    return intRange(name, field, 1, limits::kMaxFrames);
}
template <class Record>
constexpr auto step(float Record::*field) {
    return floatRange("MOVE_D", field, 0.0f, limits::kMaxStep);
}
template <class Record>
constexpr auto medals(int Record::*field) {
    return intRange("NEED_MEDAL", field, 0, limits::kMaxMedals);
}
template <class Record>
constexpr auto cash(int Record::*field) {
    return intRange("NEED_CASH", field, 0, limits::kMaxCash);
}
// The weights of an action and of the five power bands of an enemy throw.
template <class Record>
constexpr auto choiceRates() {
    return std::make_tuple(rate("MOVE_RATE", &Record::MOVE_RATE), rate("STAND_RATE", &Record::STAND_RATE),
                           rate("ATTACK_RATE", &Record::ATTACK_RATE));
}
template <class Record>
constexpr auto bandRates() {
    return std::make_tuple(rate("ATTACK_RATE_1", &Record::ATTACK_RATE_1), rate("ATTACK_RATE_2", &Record::ATTACK_RATE_2),
                           rate("ATTACK_RATE_3", &Record::ATTACK_RATE_3), rate("ATTACK_RATE_4", &Record::ATTACK_RATE_4),
                           rate("ATTACK_RATE_5", &Record::ATTACK_RATE_5));
}
template <class Record>
constexpr auto pack(int maxNum) {
    return std::make_tuple(intRange("NUM", &Record::NUM, 0, maxNum), medals(&Record::NEED_MEDAL),
                           cash(&Record::NEED_CASH));
}

}  // namespace ranges

// The most records of one kind the game reads, and what they are called in the log line that
// says the rest were left out.
struct RecordCap {
    int most;
    const char* what;
};

// ---- Record counts: the most elements a table file may have, and the most of one stage ----

template <class Record>
constexpr RecordCap fileCap(const Record*) {
    return {limits::kMaxRecords, "records"};
}
constexpr RecordCap fileCap(const DB_StageHurdle*) { return {limits::kMaxObstacles, "obstacles of the stage"}; }
constexpr RecordCap fileCap(const DB_StageSpawn*) {
    return {limits::kMaxSpawnAreas * limits::kMaxStages, "spawn areas"};
}
constexpr RecordCap fileCap(const DB_StageRegenArea*) {
    return {limits::kMaxRegenAreas * limits::kMaxStages, "pick-up areas"};
}
constexpr RecordCap fileCap(const DB_AIRandom*) { return {limits::kMaxRecords, "AI records"}; }
constexpr RecordCap fileCap(const DB_AIBoundary*) { return {limits::kMaxRecords, "AI records"}; }
constexpr RecordCap fileCap(const DB_AIPatrol*) { return {limits::kMaxRecords, "AI records"}; }
constexpr RecordCap fileCap(const DB_AIHideNSeek*) { return {limits::kMaxRecords, "AI records"}; }

// Tables that list the records of every stage in one file: the most one stage may have.
constexpr RecordCap stageCap(const DB_StageSpawn*) { return {limits::kMaxSpawnAreas, "spawn areas"}; }
constexpr RecordCap stageCap(const DB_StageRegenArea*) { return {limits::kMaxRegenAreas, "pick-up areas"}; }

// ---- The table: one entry a record class ----

constexpr auto tableRanges(const DB_Init*) {
    using R = DB_Init;
    return std::make_tuple(ranges::level("HP_LV", &R::HP_LV), ranges::level("POW_LV", &R::POW_LV),
                           ranges::level("REGENTIME_LV", &R::REGENTIME_LV),
                           ranges::level("REGENCNT_LV", &R::REGENCNT_LV),
                           intRange("MAN_CNT", &R::MAN_CNT, 0, limits::kMaxMen),
                           intRange("BALL_CNT", &R::BALL_CNT, 0, limits::kMaxBalls),
                           intRange("ANTIHURDLE_CNT", &R::ANTIHURDLE_CNT, 0, limits::kMaxItems),
                           intRange("FULLPOWER_CNT", &R::FULLPOWER_CNT, 0, limits::kMaxItems),
                           intRange("MEDAL_CNT", &R::MEDAL_CNT, 0, limits::kMaxMedals));
}

constexpr auto tableRanges(const DB_Hurdle*) {
    using R = DB_Hurdle;
    using namespace limits;
    // REACTION has no range: every int has a meaning (HurdleReaction).
    return std::make_tuple(ranges::anyId("UID", &R::UID),
                           intRange("LOCATION_NO", &R::LOCATION_NO, 0, 3), intRange("STAGE_NO", &R::STAGE_NO, 0, 10),
                           floatRange("MAN_CX", &R::MAN_CX, -kMaxOffsetX, kMaxOffsetX),
                           floatRange("MAN_CY", &R::MAN_CY, -kMaxOffsetY, kMaxOffsetY),
                           ranges::width("MAN_CW", &R::MAN_CW), ranges::height("MAN_CH", &R::MAN_CH),
                           floatRange("BALL_CX", &R::BALL_CX, -kMaxOffsetX, kMaxOffsetX),
                           floatRange("BALL_CY", &R::BALL_CY, -kMaxOffsetY, kMaxOffsetY),
                           ranges::width("BALL_CW", &R::BALL_CW), ranges::height("BALL_CH", &R::BALL_CH));
}

constexpr auto tableRanges(const DB_AIRandom*) {
    using R = DB_AIRandom;
    return std::tuple_cat(std::make_tuple(ranges::anyId("UID", &R::UID)), ranges::choiceRates<R>(),
                          std::make_tuple(ranges::frames("MIN_MOVE_TIME", &R::MIN_MOVE_TIME),
                                          ranges::frames("MAX_MOVE_TIME", &R::MAX_MOVE_TIME), ranges::step(&R::MOVE_D),
                                          ranges::frames("MIN_STAND_TIME", &R::MIN_STAND_TIME),
                                          ranges::frames("MAX_STAND_TIME", &R::MAX_STAND_TIME)),
                          ranges::bandRates<R>());
}

constexpr auto tableRanges(const DB_AIBoundary*) {
    using R = DB_AIBoundary;
    return std::tuple_cat(std::make_tuple(ranges::anyId("UID", &R::UID)), ranges::choiceRates<R>(),
                          std::make_tuple(ranges::frames("MIN_MOVE_TIME", &R::MIN_MOVE_TIME),
                                          ranges::frames("MAX_MOVE_TIME", &R::MAX_MOVE_TIME), ranges::step(&R::MOVE_D),
                                          ranges::frames("MIN_STAND_TIME", &R::MIN_STAND_TIME),
                                          ranges::frames("MAX_STAND_TIME", &R::MAX_STAND_TIME)),
                          ranges::bandRates<R>(),
                          std::make_tuple(ranges::x("SX", &R::SX), ranges::y("SY", &R::SY),
                                          ranges::width("SW", &R::SW), ranges::height("SH", &R::SH)));
}

constexpr auto tableRanges(const DB_AIPatrol*) {
    using R = DB_AIPatrol;
    return std::make_tuple(ranges::anyId("UID", &R::UID), ranges::step(&R::MOVE_D), ranges::x("START_X", &R::START_X),
                           ranges::y("START_Y", &R::START_Y), ranges::x("END_X", &R::END_X),
                           ranges::y("END_Y", &R::END_Y));
}

constexpr auto tableRanges(const DB_AIHideNSeek*) {
    using R = DB_AIHideNSeek;
    return std::tuple_cat(std::make_tuple(ranges::anyId("UID", &R::UID)), ranges::choiceRates<R>(),
                          std::make_tuple(ranges::step(&R::MOVE_D),
                                          ranges::frames("MIN_STAND_TIME", &R::MIN_STAND_TIME),
                                          ranges::frames("MAX_STAND_TIME", &R::MAX_STAND_TIME)),
                          ranges::bandRates<R>(),
                          std::make_tuple(ranges::x("HIDE_X", &R::HIDE_X), ranges::y("HIDE_Y", &R::HIDE_Y),
                                          ranges::x("SHOW_X", &R::SHOW_X), ranges::y("SHOW_Y", &R::SHOW_Y)));
}

constexpr auto tableRanges(const DB_StageHurdle*) {
    using R = DB_StageHurdle;
    return std::make_tuple(ranges::anyId("HURDLE_UID", &R::HURDLE_UID), ranges::x("SX", &R::SX),
                           ranges::y("SY", &R::SY));
}

constexpr auto tableRanges(const DB_StageEnemy*) {
    using R = DB_StageEnemy;
    using namespace limits;
    return std::make_tuple(ranges::location(&R::LOCATION_NO), ranges::stage(&R::STAGE_NO),
                           intRange("MODE", &R::MODE, 0, 1), intRange("INIT_ENEMY_NO", &R::INIT_ENEMY_NO, 0, kMaxEnemies),
                           intRange("MAX_ENEMY_NO", &R::MAX_ENEMY_NO, 0, kMaxEnemies),
                           floatRange("INTERVAL", &R::INTERVAL, kFrame, kMaxSeconds),
                           intRange("HP", &R::HP, 1, kMaxHitPoints), intRange("POW", &R::POW, 1, kMaxPower),
                           intRange("GOAL_ENEMY_NO", &R::GOAL_ENEMY_NO, 0, kMaxEnemies),
                           floatRange("REMAIN_TIME", &R::REMAIN_TIME, 0.0f, kMaxSeconds));
}

constexpr auto tableRanges(const DB_StageRegenArea*) {
    using R = DB_StageRegenArea;
    return std::make_tuple(ranges::location(&R::LOCATION_NO), ranges::stage(&R::STAGE_NO), ranges::x("SX", &R::SX),
                           ranges::y("SY", &R::SY), ranges::width("SW", &R::SW), ranges::height("SH", &R::SH));
}

constexpr auto tableRanges(const DB_StageSpawn*) {
    using R = DB_StageSpawn;
    return std::make_tuple(ranges::location(&R::LOCATION_NO), ranges::stage(&R::STAGE_NO), ranges::x("SX", &R::SX),
                           ranges::y("SY", &R::SY), ranges::width("SW", &R::SW), ranges::height("SH", &R::SH),
                           intRange("AI_TYPE", &R::AI_TYPE, 0, 4, OutOfRange::Skip),
                           ranges::anyId("AI_UID", &R::AI_UID));
}

constexpr auto tableRanges(const DB_UpgradeHp*) {
    using R = DB_UpgradeHp;
    return std::make_tuple(ranges::level("HP_LV", &R::HP_LV, OutOfRange::Skip),
                           intRange("HP", &R::HP, 1, limits::kMaxHitPoints), ranges::medals(&R::NEED_MEDAL));
}

constexpr auto tableRanges(const DB_UpgradePow*) {
    using R = DB_UpgradePow;
    return std::make_tuple(ranges::level("POW_LV", &R::POW_LV, OutOfRange::Skip),
                           intRange("POW", &R::POW, 1, limits::kMaxPower), ranges::medals(&R::NEED_MEDAL));
}

constexpr auto tableRanges(const DB_UpgradeRegenTime*) {
    using R = DB_UpgradeRegenTime;
    return std::make_tuple(ranges::level("REGENTIME_LV", &R::REGENTIME_LV, OutOfRange::Skip),
                           floatRange("REGENTIME", &R::REGENTIME, limits::kFrame, limits::kMaxSeconds),
                           ranges::medals(&R::NEED_MEDAL));
}

constexpr auto tableRanges(const DB_UpgradeRegenCnt*) {
    using R = DB_UpgradeRegenCnt;
    return std::make_tuple(ranges::level("REGENCNT_LV", &R::REGENCNT_LV, OutOfRange::Skip),
                           intRange("REGENCNT", &R::REGENCNT, 0, limits::kMaxBalls), ranges::medals(&R::NEED_MEDAL));
}

constexpr auto tableRanges(const DB_BuyMedal*) {
    using R = DB_BuyMedal;
    return std::make_tuple(intRange("NUM", &R::NUM, 0, limits::kMaxMedals), ranges::cash(&R::NEED_CASH));
}

constexpr auto tableRanges(const DB_BuyBall*) { return ranges::pack<DB_BuyBall>(limits::kMaxBalls); }
constexpr auto tableRanges(const DB_BuyMan*) { return ranges::pack<DB_BuyMan>(limits::kMaxMen); }
constexpr auto tableRanges(const DB_BuyAntiHurdle*) { return ranges::pack<DB_BuyAntiHurdle>(limits::kMaxItems); }
constexpr auto tableRanges(const DB_BuyFullPower*) { return ranges::pack<DB_BuyFullPower>(limits::kMaxItems); }

// ---- Ranges that follow other fields of the record, applied once each field is in its own ----

// A record with no such rule.
template <class Record>
std::tuple<> relatedRanges(const Record&) {
    return {};
}

// The longest time of a range is at least its shortest.
inline auto relatedRanges(const DB_AIRandom& r) {
    using R = DB_AIRandom;
    return std::make_tuple(intRange("MAX_MOVE_TIME", &R::MAX_MOVE_TIME, r.MIN_MOVE_TIME, limits::kMaxFrames),
                           intRange("MAX_STAND_TIME", &R::MAX_STAND_TIME, r.MIN_STAND_TIME, limits::kMaxFrames));
}
inline auto relatedRanges(const DB_AIBoundary& r) {
    using R = DB_AIBoundary;
    return std::make_tuple(intRange("MAX_MOVE_TIME", &R::MAX_MOVE_TIME, r.MIN_MOVE_TIME, limits::kMaxFrames),
                           intRange("MAX_STAND_TIME", &R::MAX_STAND_TIME, r.MIN_STAND_TIME, limits::kMaxFrames));
}
inline auto relatedRanges(const DB_AIHideNSeek& r) {
    return std::make_tuple(
        intRange("MAX_STAND_TIME", &DB_AIHideNSeek::MAX_STAND_TIME, r.MIN_STAND_TIME, limits::kMaxFrames));
}

// No more enemies at the start than in all; a time-attack clock runs at least one frame.
inline auto relatedRanges(const DB_StageEnemy& r) {
    using R = DB_StageEnemy;
    return std::make_tuple(intRange("INIT_ENEMY_NO", &R::INIT_ENEMY_NO, 0, r.MAX_ENEMY_NO),
                           floatRange("REMAIN_TIME", &R::REMAIN_TIME, r.MODE == 1 ? limits::kFrame : 0.0f,
                                      limits::kMaxSeconds));
}
