#pragma once
// Reads the elements of one table file into records. Whatever the file holds, it never throws:
// each problem (an element that is not an object, a value of the wrong kind, a number that does
// not fit, a string too long for its field) gets one log line naming the file, and the value
// falls back to what a missing key gives.
#include <cstddef>
#include <string>
#include <tuple>

#include <json/value.h>

#include "Data/TableKeys.h"
#include "Data/TableRanges.h"

class TableReader {
public:
    explicit TableReader(std::string file);
    ~TableReader();
    TableReader(const TableReader&) = delete;
    TableReader& operator=(const TableReader&) = delete;

    // The elements of a parsed document; null (logged) when the root is not an array.
    const Json::Value* elements(const Json::Value& root);
    // Starts reading element index; false (logged) when it is not an object.
    bool begin(const Json::Value& element, int index);

    int readInt(const char* key);
    float readFloat(const char* key);
    void readText(const char* key, char* field, std::size_t width);

    template <class Record>
    void read(Record& record) {
        std::apply([&](const auto&... key) { (readKey(record, key), ...); }, tableKeys(&record));
    }

    // Brings every field of record into its range and the fields into agreement, logging each
    // value it changes; false (logged) when the record names no stage or kind the game has.
    template <class Record>
    bool bringIntoRange(Record& record) {
        const bool kept = std::apply([&](const auto&... range) { return (checkRange(record, range) && ...); },
                                     tableRanges(&record));
        if (kept) {
            std::apply([&](const auto&... range) { (checkRange(record, range), ...); }, relatedRanges(record));
        }
        return kept;
    }

    // Holds value within [low, high], logging a change under key; true when it changed.
    bool clampField(const char* key, int& value, int low, int high);
    bool clampField(const char* key, float& value, float low, float high);
    // Logs that the current record is left out, and why.
    void skipRecord(const char* key, const std::string& why);

    // One log line about the file as a whole.
    void problem(const std::string& what);

private:
    template <class Record>
    void readKey(Record& record, const IntKey<Record>& key) {
        record.*key.field = readInt(key.name);
    }
    template <class Record, class Enum>
    void readKey(Record& record, const EnumKey<Record, Enum>& key) {
        record.*key.field = static_cast<Enum>(readInt(key.name));
    }
    template <class Record>
    void readKey(Record& record, const FloatKey<Record>& key) {
        record.*key.field = readFloat(key.name);
    }
    template <class Record, std::size_t Width>
    void readKey(Record& record, const TextKey<Record, Width>& key) {
        readText(key.name, record.*key.field, Width);
    }

    template <class Record, class Value>
    bool checkRange(Record& record, const FieldRange<Record, Value>& range) {
        Value& value = record.*range.field;
        if (range.action == OutOfRange::Clamp || (value >= range.low && value <= range.high)) {
            clampField(range.name, value, range.low, range.high);
            return true;
        }
        skipRecord(range.name, describe(value) + " is outside " + describe(range.low) + " to " + describe(range.high));
        return false;
    }
    static std::string describe(int value);
    static std::string describe(float value);

    // The value under key, or null when the key is absent.
    const Json::Value* find(const char* key) const;
    void keyProblem(const char* key, const std::string& what);

    std::string file_;
    const Json::Value* element_ = nullptr;
    int index_ = 0;
    int problems_ = 0;
};
