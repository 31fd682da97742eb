#pragma once
// Strict number parsing for command lines and scripts: the whole text must be the number.
#include <cstdint>
#include <optional>
#include <string_view>

namespace host {

std::optional<int> parseInt(std::string_view text);
std::optional<int64_t> parseInt64(std::string_view text);
// Finite values only: "nan" and "inf" are not positions or durations.
std::optional<double> parseDouble(std::string_view text);
// The same through strtod, for C++ libraries without from_chars for double (emscripten's);
// it reads exactly what parseDouble reads where both exist.
std::optional<double> parseDoubleWithStrtod(std::string_view text);

}  // namespace host
