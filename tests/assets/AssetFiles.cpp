/*
 * Collects what asset tests can match against each other: the files on disk, the string literals
 * in the game's code and the frames listed in atlases. gameCodeLiterals feeds each source file
 * under Classes through stringLiterals; a literal that hasFormat accepts can go to formatToRegex
 * and be tried on the names from resourceNames. allAtlases runs readAtlas over the lists under
 * img. Nothing found is kept between calls, so each call reads the disk again.
 */
#include "assets/AssetFiles.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace assets {

namespace fs = std::filesystem;

fs::path sourceDir() { return TB_SOURCE_DIR; }
fs::path resourcesDir() { return TB_RESOURCES_DIR; }

std::string readFile(const fs::path& path) {
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // string, just as an empty file does.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<fs::path> filesUnder(const fs::path& root, const std::vector<std::string>& extensions) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root, ec)) {
        if (!entry.is_regular_file()) continue;
        // The extension includes its dot and is compared case-sensitively, so ".PNG" does not pass
        // for ".png".
        const std::string ext = entry.path().extension().string();
        if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end()) files.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting makes results repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> resourceNames() {
    std::vector<std::string> names;
    std::error_code ec;
    if (!fs::is_directory(resourcesDir(), ec)) return names;
    for (const auto& entry : fs::recursive_directory_iterator(resourcesDir(), ec))
        if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), resourcesDir()).generic_string());
    std::sort(names.begin(), names.end());
    return names;
}

// One pass over the text, with i at the start of a token on each turn. Comments and character
// literals are consumed whole, so a quote inside them cannot open a string. Adjacent literals are
// not joined: "a" "b" gives two entries.
std::vector<Literal> stringLiterals(const std::string& source, const std::string& fileName) {
    std::vector<Literal> out;
    int line = 1;
    size_t i = 0;
    const size_t n = source.size();
    while (i < n) {
        const char c = source[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == '/' && i + 1 < n && source[i + 1] == '/') {
            while (i < n && source[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && source[i + 1] == '*') {
            i += 2;
            while (i + 1 < n && !(source[i] == '*' && source[i + 1] == '/')) line += source[i++] == '\n';
            i += 2;
        } else if (c == '\'') {
            // An escape moves two characters, so the quote in '\'' does not end the literal early.
            ++i;
            while (i < n && source[i] != '\'') i += source[i] == '\\' ? 2 : 1;
            ++i;
        } else if (c == 'R' && i + 1 < n && source[i + 1] == '"') {
            // Raw string R"delim( ... )delim"
            const size_t open = source.find('(', i + 2);
            if (open == std::string::npos) break;
            // The closer repeats the delimiter: R"x(a)"b)x" ends at )x" and yields a)"b, while an
            // empty delimiter gives just )".
            const std::string close = ")" + source.substr(i + 2, open - i - 2) + "\"";
            const size_t end = source.find(close, open);
            if (end == std::string::npos) break;
            out.push_back({source.substr(open + 1, end - open - 1), fileName + ":" + std::to_string(line)});
            // Counted after the push, so a literal spanning several lines is reported at the line
            // where it starts.
            line += static_cast<int>(std::count(source.begin() + i, source.begin() + end, '\n'));
            i = end + close.size();
        } else if (c == '"') {
            std::string text;
            ++i;
            while (i < n && source[i] != '"' && source[i] != '\n') {
                // Copies the backslash here and the character after it below, so an escaped quote
                // does not end the string and the text stays as written.
                if (source[i] == '\\' && i + 1 < n) text += source[i++];
                text += source[i++];
            }
            ++i;
            out.push_back({text, fileName + ":" + std::to_string(line)});
        } else {
            ++i;
        }
    }
    return out;
}

std::vector<Literal> gameCodeLiterals() {
    std::vector<Literal> all;
    const fs::path classes = sourceDir() / "Classes";
    for (const fs::path& file : filesUnder(classes, {".h", ".cpp"})) {
        auto literals = stringLiterals(readFile(file), fs::relative(file, sourceDir()).generic_string());
        all.insert(all.end(), literals.begin(), literals.end());
    }
    return all;
}

bool hasFormat(const std::string& name) {
    static const std::regex conversion(R"(%[-+ #0]*\d*(\.\d+)?(hh|h|ll|l|j|z|t|L)?[diouxXs])");
    return std::regex_search(name, conversion);
}

// Quotes the plain text between conversions and replaces each conversion by what it can print:
// "pc_walk_%02d.png" becomes pc_walk_\d{2}\.png, a plain %d becomes \d+ and %s becomes .+. The
// result has no anchors, so holding a whole name to it takes regex_match.
std::regex formatToRegex(const std::string& pattern) {
    static const std::regex conversion(R"(%([-+ #0]*)(\d*)(\.\d+)?(hh|h|ll|l|j|z|t|L)?([diouxXs]))");
    std::string out;
    auto begin = std::sregex_iterator(pattern.begin(), pattern.end(), conversion);
    size_t last = 0;
    const auto quote = [](const std::string& s) {
        std::string q;
        for (const char c : s) {
            if (std::string(".^$|()[]{}*+?\\").find(c) != std::string::npos) q += '\\';
            q += c;
        }
        return q;
    };
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        out += quote(pattern.substr(last, m.position() - last));
        if (m[5] == "s") {
            out += ".+";
        } else {
            // Group 1 holds the flags and group 2 the width. Both are needed for a fixed digit
            // count: %2d has a width but no zero flag, so it stays \d+.
            const bool zeroPadded = m[1].str().find('0') != std::string::npos && !m[2].str().empty();
            out += zeroPadded ? "\\d{" + m[2].str() + "}" : "\\d+";
        }
        last = m.position() + m.length();
    }
    // The tail after the last conversion; without any conversion, last is still 0 and this is the
    // whole pattern.
    out += quote(pattern.substr(last));
    return std::regex(out);
}

// Reads the list by patterns rather than with an XML parser, so it depends on this exact key
// order. An entry that does not fit, such as one with rotated set to true, is left out without an
// error. A missing texture name or size gives nullopt, and so does a file that cannot be read,
// since its text is empty.
std::optional<Atlas> readAtlas(const fs::path& plist) {
    const std::string text = readFile(plist);
    static const std::regex frameEntry(
        R"(<key>([^<]+)</key><dict>\s*<key>frame</key><string>\{\{(-?\d+),(-?\d+)\},\{(\d+),(\d+)\}\}</string>\s*)"
        R"(<key>offset</key><string>\{([-0-9.]+),([-0-9.]+)\}</string>\s*<key>rotated</key><false/>\s*)"
        R"(<key>sourceSize</key><string>\{(\d+),(\d+)\}</string>)");
    static const std::regex texture(R"(<key>textureFileName</key><string>([^<]+)</string>)");
    // [\s\S] also matches line breaks, which a dot would not, so the size may stand lines below
    // the metadata key.
    static const std::regex size(R"(<key>metadata</key>[\s\S]*<key>size</key><string>\{(\d+),(\d+)\}</string>)");
    Atlas atlas;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), frameEntry); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        atlas.frames.push_back(Frame{m[1], std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]),
                                     std::stod(m[6]), std::stod(m[7]), std::stoi(m[8]), std::stoi(m[9])});
    }
    std::smatch m;
    if (!std::regex_search(text, m, texture)) return std::nullopt;
    // Copied out before the next search overwrites m.
    atlas.texture = m[1];
    if (!std::regex_search(text, m, size)) return std::nullopt;
    atlas.width = std::stoi(m[1]);
    atlas.height = std::stoi(m[2]);
    return atlas;
}

std::vector<std::pair<std::string, Atlas>> allAtlases() {
    std::vector<std::pair<std::string, Atlas>> atlases;
    for (const fs::path& plist : filesUnder(resourcesDir() / "img", {".plist"})) {
        const std::string name = fs::relative(plist, resourcesDir()).generic_string();
        // Each list found gets an entry, so a failed one still shows up by name, with no frames
        // and zero size.
        if (auto atlas = readAtlas(plist)) atlases.emplace_back(name, std::move(*atlas));
        else atlases.emplace_back(name, Atlas{});  // unreadable: the tests report it
    }
    return atlases;
}

}  // namespace assets
