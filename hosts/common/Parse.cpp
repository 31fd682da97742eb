#include "Parse.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace host {

namespace {

// from_chars takes no leading '+'; people write one. Only one sign, though: "+-5" and "++5"
// keep a sign after it, which every reader below refuses.
std::string_view withoutPlus(std::string_view text) {
    if (text.size() >= 2 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

template <typename T>
std::optional<T> parseWhole(std::string_view text) {
    text = withoutPlus(text);
    if (text.empty()) return std::nullopt;
    T value{};
    const char* const end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<double> finite(std::optional<double> value) {
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> parseInt(std::string_view text) { return parseWhole<int>(text); }

std::optional<int64_t> parseInt64(std::string_view text) { return parseWhole<int64_t>(text); }

std::optional<double> parseDoubleWithStrtod(std::string_view text) {
    text = withoutPlus(text);
    // strtod also skips leading space, reads hexadecimal and a '+' sign; from_chars does not.
    if (text.empty() || text.front() == '+' || text.find_first_of(" \t\n\v\f\rxX") != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string copy(text);  // strtod needs the terminating zero
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (errno == ERANGE || end != copy.c_str() + copy.size()) return std::nullopt;
    return finite(value);
}

std::optional<double> parseDouble(std::string_view text) {
#if defined(__cpp_lib_to_chars)
    return finite(parseWhole<double>(text));
#else
    // emscripten's C++ library has no from_chars for double.
    return parseDoubleWithStrtod(text);
#endif
}

}  // namespace host
