#include "Parse.h"

#include <charconv>
#include <cmath>

namespace host {

namespace {

template <typename T>
std::optional<T> parseWhole(std::string_view text) {
    // from_chars takes no leading '+'; people write one.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    T value{};
    const char* const end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> parseInt(std::string_view text) { return parseWhole<int>(text); }

std::optional<int64_t> parseInt64(std::string_view text) { return parseWhole<int64_t>(text); }

std::optional<double> parseDouble(std::string_view text) {
    const std::optional<double> value = parseWhole<double>(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

}  // namespace host
