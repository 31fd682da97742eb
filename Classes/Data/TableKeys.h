#pragma once
// How a record's fields map to the keys of its table file: each record class lists its keys in
// file order as a tuple of these, and the table loader reads them in that order.
#include <cstddef>
#include <tuple>

template <class Record>
struct IntKey {
    const char* name;
    int Record::*field;
};

// An int in the file, kept as the enum the game reads it as.
template <class Record, class Enum>
struct EnumKey {
    const char* name;
    Enum Record::*field;
};

template <class Record>
struct FloatKey {
    const char* name;
    float Record::*field;
};

template <class Record, std::size_t Width>
struct TextKey {
    const char* name;
    char (Record::*field)[Width];
};

template <class Record>
constexpr IntKey<Record> intKey(const char* name, int Record::*field) {
    return {name, field};
}

template <class Record, class Enum>
constexpr EnumKey<Record, Enum> enumKey(const char* name, Enum Record::*field) {
    return {name, field};
}

template <class Record>
constexpr FloatKey<Record> floatKey(const char* name, float Record::*field) {
    return {name, field};
}

template <class Record, std::size_t Width>
constexpr TextKey<Record, Width> textKey(const char* name, char (Record::*field)[Width]) {
    return {name, field};
}
