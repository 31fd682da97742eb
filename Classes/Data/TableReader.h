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

    // One log line about the file as a whole.
    void problem(const std::string& what);

private:
    template <class Record>
    void readKey(Record& record, const IntKey<Record>& key) {
        record.*key.field = readInt(key.name);
    }
    template <class Record>
    void readKey(Record& record, const FloatKey<Record>& key) {
        record.*key.field = readFloat(key.name);
    }
    template <class Record, std::size_t Width>
    void readKey(Record& record, const TextKey<Record, Width>& key) {
        readText(key.name, record.*key.field, Width);
    }

    // The value under key, or null when the key is absent.
    const Json::Value* find(const char* key) const;
    void keyProblem(const char* key, const std::string& what);

    std::string file_;
    const Json::Value* element_ = nullptr;
    int index_ = 0;
    int problems_ = 0;
};
