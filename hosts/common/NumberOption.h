#pragma once
// A whole-number option of a command line, with a message that tells a typing slip from a
// number too big for the option.
#include <cstdint>
#include <optional>
#include <string>

namespace host {

// The value of `option` given as `text` when it is a whole number from lowest to highest;
// otherwise none, and `error` says which of the two it is not.
std::optional<int64_t> readWholeOption(const std::string& option, const std::string& text, int64_t lowest,
                                       int64_t highest, std::string& error);

}  // namespace host
