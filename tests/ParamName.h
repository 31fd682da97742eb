#pragma once
// Names for parameterized cases, so that a failure says which case it was: letters and digits
// as written, signs, points, quotes and brackets spelt out, anything else an underscore.
#include <cctype>
#include <string>
#include <string_view>

namespace testname {

inline std::string of(std::string_view text) {
    std::string name;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        else if (c == '-') name += "minus";
        else if (c == '+') name += "plus";
        else if (c == '.') name += "point";
        else if (c == '"') name += "quote";
        else if (c == '[') name += "array";
        else if (c == '{') name += "object";
        else if (name.empty() || name.back() != '_') name += '_';
    }
    return name.empty() ? "empty" : name;
}

}  // namespace testname
