#pragma once
// The present box's daily present: one gift of medals a calendar day, by the player's local date.
// The host keeps the day the last one was taken ("YYYY-MM-DD"); a missing or broken record counts
// as not taken, and a clock set back before the recorded day gives nothing until that day has
// passed, so turning the clock back and forth cannot take two presents on one recorded day.
#include <ctime>
#include <string>
#include <string_view>

namespace host {

class DailyPresent {
public:
    static constexpr int kMedals = 100;

    struct Decision {
        bool give = false;
        std::string note;  // a log line when the record could not be used or the clock is behind it
    };

    // Whether a present is due `today` when the last one was taken on `recordedDay` (empty: never).
    static Decision decide(std::string_view recordedDay, std::string_view today);
    // A calendar day as the record keeps it: "YYYY-MM-DD", month 01 to 12, day 01 to 31.
    static bool isDay(std::string_view text);
    // The local date at `when`.
    static std::string localDay(std::time_t when);
};

}  // namespace host
