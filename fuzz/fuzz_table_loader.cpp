// Any bytes as a table file: loading must neither crash nor throw, and every record it keeps must
// hold its strings within their fields and its numbers within their ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "Data/DB.h"
#include "Data/TableLoader.h"
#include "Data/TableRanges.h"
#include "engine/Log.h"

namespace {

// Width is deduced from the array reference, so the search covers exactly the field and stops at
// its end even when no terminator exists.
template <std::size_t Width>
void requireTerminated(const char (&field)[Width]) {
    if (std::memchr(field, '\0', Width) == nullptr) {
        std::abort();
    }
}

template <class Record, class Value>
void requireWithin(const Record& record, const FieldRange<Record, Value>& range) {
    const Value value = record.*range.field;
    // Written as a negated "inside" test so that NaN, which fails every comparison, aborts too.
    if (!(value >= range.low && value <= range.high)) {
        std::abort();
    }
}

template <class Record>
std::vector<engine::RefPtr<Record>> load(std::string text) {
    std::vector<engine::RefPtr<Record>> records;
    TableLoader::parse<Record>("fuzz.dat", text, [&](engine::RefPtr<Record> record) { records.push_back(record); });
    for (const auto& record : records) {
        // Unpacks the tuple of ranges and checks the record against each in turn; the comma fold
        // allows the ranges to have different value types.
        std::apply([&](const auto&... range) { (requireWithin(*record, range), ...); }, tableRanges(record.get()));
    }
    return records;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::getInstance().setEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Built with an explicit size, so zero bytes in the input reach the parser instead of ending
    // the text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& hurdle : load<DB_Hurdle>(text)) {
        requireTerminated(hurdle->NAME);
        requireTerminated(hurdle->DESC);
        requireTerminated(hurdle->PNG);
    }
    // The returned records are dropped here because load has already checked their ranges.
    load<DB_StageSpawn>(text);
    load<DB_AIHideNSeek>(text);
    load<DB_UpgradeRegenTime>(text);
    for (const auto& enemy : load<DB_StageEnemy>(text)) {
        // Rules between two fields, which the single-field ranges cannot express; a positive
        // REMAIN_TIME is demanded only in MODE 1.
        if (enemy->INIT_ENEMY_NO > enemy->MAX_ENEMY_NO || (enemy->MODE == 1 && enemy->REMAIN_TIME <= 0.0f)) {
            std::abort();
        }
    }
    for (const auto& ai : load<DB_AIRandom>(text)) {
        if (ai->MAX_MOVE_TIME < ai->MIN_MOVE_TIME || ai->MAX_STAND_TIME < ai->MIN_STAND_TIME) {
            std::abort();
        }
    }
    engine::Log::getInstance().takeLines();
    return 0;
}
