/*
 * Parses the text, then sorts a failure into one of two messages: not a whole number, or out of
 * range.
 */
#include "NumberOption.h"

#include <algorithm>

#include "Parse.h"

namespace host {

namespace {

// Digits with an optional sign: a number, whatever its size.
bool looksWhole(const std::string& text) {
    // A sign with no digits after it is not a number.
    const std::size_t start = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    return text.size() > start && std::all_of(text.begin() + static_cast<long>(start), text.end(),
                                              [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<int64_t> readWholeOption(const std::string& option, const std::string& text, int64_t lowest,
                                       int64_t highest, std::string& error) {
    const std::optional<int64_t> value = parseInt64(text);
    // parseInt64 gives none both for "12x" and for twenty nines. Only the first is a typing slip;
    // the second passes looksWhole and is reported below as out of range.
    if (!value && !looksWhole(text)) {
        error = option + " needs a whole number, not '" + text + "'";
        return std::nullopt;
    }
    if (!value || *value < lowest || *value > highest) {
        error = option + " " + text + " is out of range (" + std::to_string(lowest) + " to " + std::to_string(highest) +
                ")";
        return std::nullopt;
    }
    return value;
}

}  // namespace host
