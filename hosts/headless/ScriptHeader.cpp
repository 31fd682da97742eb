/*
 * Reads the comment lines at the top of a script and collects the settings that the "#@" ones
 * among them carry. Each marked line goes through readMarkLine, which checks its key and value and
 * fills the header or returns an error text. The lines are also kept as they came, because reading
 * takes them off the stream and the caller has to run them from the copy.
 */
#include "ScriptHeader.h"

#include <sstream>

#include "Parse.h"

namespace {

constexpr std::string_view kMark = "#@";
// The longest file name the game reads from the writable directory is far shorter.
constexpr std::size_t kMaxFileName = 64;

// A plain name in the writable directory: the save file or a table override, nothing with a path.
bool isGameFileName(const std::string& name) {
    // Refusing a leading dot rules out "..", hidden files and a bare ".dat"; the loop below then
    // refuses slashes and spaces.
    if (name.empty() || name.size() > kMaxFileName || name.front() == '.') return false;
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-' || c == '.';
        if (!plain) return false;
    }
    const bool table = name.size() > 4 && name.compare(name.size() - 4, 4, ".dat") == 0;
    return name == "data.sav" || table;
}

// The digit's value from 0 to 15, or -1 for any other character.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> unhex(const std::string& text) {
    // Two digits make one byte, high half first: "4a" gives 4 * 16 + 10 = 74. An odd length is
    // refused, while an empty text gives an empty file.
    if (text.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hexDigit(text[i]), low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

// The name shortened for an error line (a malformed name may be any length).
std::string shown(const std::string& name) {
    if (name.size() <= kMaxFileName) return name;
    return name.substr(0, kMaxFileName) + "... (" + std::to_string(name.size()) + " characters)";
}

// A later line for the same file replaces the earlier one, wherever the replay runs.
void putFile(ScriptHeader& header, const std::string& name, std::string bytes, std::size_t lineNumber) {
    for (auto& [known, contents] : header.files) {
        if (known != name) continue;
        // Overwriting in place keeps one entry a name, at the position of its first line.
        contents = std::move(bytes);
        header.notes.push_back("line " + std::to_string(lineNumber) + " gives " + name +
                               " again; this later one is used, the earlier one is not");
        return;
    }
    header.files.emplace_back(name, std::move(bytes));
}

// One "#@ key value..." line; an error text when it is malformed.
std::string readMarkLine(const std::string& line, std::size_t lineNumber, ScriptHeader& header) {
    std::istringstream words(line.substr(kMark.size()));
    std::string key, value, extra;
    // Words that are missing stay empty, so the checks below see an empty value and not a stale
    // one.
    words >> key >> value;
    if (key == "seed") {
        const auto seed = host::parseInt64(value);
        if (!seed) return "the recorded seed '" + value + "' is not a whole number";
        header.seed = static_cast<long>(*seed);
    } else if (key == "market") {
        const auto market = host::parseInt(value);
        if (!market) return "the recorded market '" + value + "' is not a whole number";
        header.market = *market;
    } else if (key == "banner") {
        if (!value.empty()) return "unexpected '" + shown(value) + "' after '#@ banner'";
        header.banner = true;
    } else if (key == "file") {
        std::string contents;
        words >> contents;
        if (!isGameFileName(value)) {
            return "a recorded file must be data.sav or a table (a plain name of at most " +
                   std::to_string(kMaxFileName) + " characters), not '" + shown(value) + "'";
        }
        const auto bytes = unhex(contents);
        if (!bytes) return "the recorded file " + value + " is not written in hexadecimal";
        // Checked before putFile, so a line with extra words stores nothing.
        if (words >> extra) return "unexpected '" + shown(extra) + "' after the recorded file " + value;
        putFile(header, value, *bytes, lineNumber);
        return {};
    } else {
        return "unknown header line '" + shown(line) + "'";
    }
    if (words >> extra) return "unexpected '" + shown(extra) + "' after '#@ " + key + "'";
    return {};
}

}  // namespace

ScriptHeader readScriptHeader(std::istream& script) {
    ScriptHeader header;
    // Peeking takes nothing off the stream, so a script without a header can still be read from
    // its first line.
    if (script.peek() != '#') return header;
    std::string line;
    while (std::getline(script, line)) {
        // Kept before the test below: the line that ends the header is often a command, and it has
        // already left the stream.
        header.lines.push_back(line);
        if (line.empty() || line.front() != '#') break;
        if (line.compare(0, kMark.size(), kMark) != 0) continue;
        const std::string error = readMarkLine(line, header.lines.size(), header);
        // The first error wins, but reading goes on to the header's end. The size of `lines` is
        // the current line's number, counted from 1.
        if (!error.empty() && header.error.empty()) {
            header.error = "line " + std::to_string(header.lines.size()) + ": " + error;
        }
    }
    return header;
}
