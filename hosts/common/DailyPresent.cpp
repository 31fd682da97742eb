/*
 * Compares two calendar days as text to settle whether a present is due. The class keeps no state:
 * the caller supplies the recorded day and today, typically from localDay, and does the recording
 * itself.
 */
#include "DailyPresent.h"

#include <cctype>

namespace host {

namespace {

// Expects digits only and checks nothing; isDay tests the characters before it calls this.
int number(std::string_view digits) {
    int value = 0;
    for (const char c : digits) value = value * 10 + (c - '0');
    return value;
}

}  // namespace

bool DailyPresent::isDay(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (const std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    const int month = number(text.substr(5, 2));
    const int day = number(text.substr(8, 2));
    // The day is not checked against the month: "2023-02-31" passes.
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

DailyPresent::Decision DailyPresent::decide(std::string_view recordedDay, std::string_view today) {
    if (recordedDay.empty()) return {true, {}};
    if (!isDay(recordedDay)) {
        return {true, "the day of the last present (\"" + std::string(recordedDay) +
                          "\") is not a date; counted as not taken"};
    }
    // Days written as YYYY-MM-DD sort as they come.
    if (today > recordedDay) return {true, {}};
    // Reached only when today is not later, so equal means taken and anything else means the clock
    // is behind.
    if (today == recordedDay) return {false, {}};
    return {false, "the clock (" + std::string(today) + ") is behind the day of the last present (" +
                       std::string(recordedDay) + "); the next one comes after that day"};
}

std::string DailyPresent::localDay(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

}  // namespace host
