// Every picture, atlas, sound and font file the game's code names is built, and every frame name
// it asks an atlas for is in one. The code is scanned when the test runs, so new names are
// checked as soon as they are written.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "assets/AssetFiles.h"

namespace assets {
namespace {

// The `rfind(dir, 0)` call is a prefix test: it can match at position 0 and nowhere else. The
// length check turns away a bare "img/", which names a folder and no file, while "img/a.png"
// passes.
bool isResourceName(const std::string& text) {
    for (const char* dir : {"img/", "snd/", "font/"})
        if (text.rfind(dir, 0) == 0 && text.size() > std::string(dir).size()) return true;
    return false;
}

// A frame name: a picture name without a folder ("pc_walk_01.png", "regen_%02d.png").
bool isFrameName(const std::string& text) {
    // A lone ".png" is too short to count. Refusing a slash keeps this test apart from
    // isResourceName, whose names contain one, so no literal is checked both as a file and as a
    // frame.
    return text.size() > 4 && text.compare(text.size() - 4, 4, ".png") == 0 && text.find('/') == std::string::npos;
}

// The host puts the banner picture into the writable folder; it is not packaged.
const std::set<std::string> kHostPictures = {"bannerImage.png"};

// `names` must be sorted, because a wanted name without a format is looked up by binary search. A
// name with a format becomes a regular expression that has to match a whole entry, and one match
// is enough: "regen_%02d.png" passes as soon as one numbered frame exists, so gaps in a series go
// unnoticed.
bool anyMatches(const std::vector<std::string>& names, const std::string& wanted) {
    if (!hasFormat(wanted)) return std::binary_search(names.begin(), names.end(), wanted);
    const std::regex pattern = formatToRegex(wanted);
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return std::regex_match(n, pattern); });
}

std::vector<std::string> allFrameNames() {
    std::vector<std::string> names;
    for (const auto& [plist, atlas] : allAtlases())
        for (const Frame& f : atlas.frames) names.push_back(f.name);
    // anyMatches needs this order. Names that occur in several atlases stay in the list more than
    // once, which does not disturb the search.
    std::sort(names.begin(), names.end());
    return names;
}

// The sample holds the cases that could throw the scanner off: quotes inside both kinds of
// comment, a quote as a character literal, an escaped quote and a raw string with quotes in it.
// Escapes are expected back as written, with the backslash still there.
TEST(AssetNames, ScannerFindsLiteralsOutsideComments) {
    const std::string code = "// \"img/commented.png\"\n"
                             "const char* a = \"img/a.png\"; /* \"snd/no.ogg\"\n */ char q = '\"';\n"
                             "auto b = \"esc\\\"aped\"; auto r = R\"x(raw \"text\")x\"; auto c = \"snd/c.ogg\";\n";
    const auto literals = stringLiterals(code, "t.cpp");
    std::vector<std::string> texts;
    for (const auto& l : literals) texts.push_back(l.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"img/a.png", "esc\\\"aped", "raw \"text\"", "snd/c.ogg"}));
    // Three newlines come before the last literal, one of them inside the block comment, so the
    // line count must go on through comments to reach 4.
    EXPECT_EQ(literals.back().where, "t.cpp:4");
}

TEST(AssetNames, FormatPatternsMatchTheNamesTheyMake) {
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"pc_walk_%02d.png", "pc_walk_01.png", true},
        {"pc_walk_%02d.png", "pc_walk_1.png", false},
        {"tisseuball_combo_gage_%02lld.png", "tisseuball_combo_gage_10.png", true},
        {"img/eff_attacked_%s.plist", "img/eff_attacked_blue.plist", true},
        {"img/half_%d.png", "img/half_12.png", true},
        {"img/half_%d.png", "img/half_x.png", false},
        {"regen_%02d.png", "regen_01xpng", false},
    };
    // The failing cases pin the limits: %02d wants two digits, %d takes no letters, and the dot
    // before "png" is a plain dot, so "regen_01xpng" is refused.
    for (const auto& c : cases)
        EXPECT_EQ(std::regex_match(std::string(c.name), formatToRegex(c.pattern)), c.matches) << c.pattern << " vs " << c.name;
}

TEST(AssetNames, EveryFileTheCodeNamesIsBuilt) {
    const std::vector<std::string> built = resourceNames();
    ASSERT_FALSE(built.empty()) << "no resources in " << resourcesDir();
    int checked = 0;
    for (const Literal& l : gameCodeLiterals()) {
        // Literals ending in a slash are path prefixes that the code completes later, so there is
        // no file to look for. Calling back() is valid here because isResourceName has already
        // ruled out empty text.
        if (!isResourceName(l.text) || l.text.back() == '/') continue;
        ++checked;
        EXPECT_TRUE(anyMatches(built, l.text)) << l.where << ": \"" << l.text << "\" is not in " << resourcesDir();
    }
    // Without the game's sources there is nothing to scan and a count of 0 is accepted. With them,
    // 0 would mean the loop above had checked nothing and passed for that reason.
    if (std::filesystem::exists(sourceDir() / "Classes" / "Battle")) {
        EXPECT_GT(checked, 0) << "the scan found no names";
    }
}

TEST(AssetNames, EveryFrameTheCodeNamesIsInAnAtlas) {
    const std::vector<std::string> frames = allFrameNames();
    for (const Literal& l : gameCodeLiterals()) {
        if (!isFrameName(l.text) || kHostPictures.count(l.text)) continue;
        EXPECT_TRUE(anyMatches(frames, l.text)) << l.where << ": frame \"" << l.text << "\" is in no atlas";
    }
}

TEST(AssetNames, EveryPictureTheTablesNameIsBuilt) {
    // Obstacle pictures and the like are named by the packaged tables, not the code.
    static const std::regex value(R"re("((?:img|snd|font)/[^"]+)")re");
    const std::vector<std::string> built = resourceNames();
    for (const auto& table : filesUnder(resourcesDir() / "dat", {".dat"})) {
        const std::string text = readFile(table);
        // The iterator points into `text` and `value`, so both must outlive the loop. Group 1 is
        // the path without its quotes.
        for (auto it = std::sregex_iterator(text.begin(), text.end(), value); it != std::sregex_iterator(); ++it)
            EXPECT_TRUE(anyMatches(built, (*it)[1])) << table.filename().string() << ": \"" << (*it)[1] << "\" is not built";
    }
}

TEST(AssetNames, EverySoundOfTheSoundListIsBuilt) {
    const std::string list = readFile(sourceDir() / "audio" / "sounds.txt");
    ASSERT_FALSE(list.empty());
    std::istringstream in(list);
    std::string line;
    while (std::getline(in, line)) {
        // Other lines of the list are skipped. A matching line is used whole as a path, so a
        // trailing space or carriage return would become part of the file name and fail the check.
        if (line.rfind("snd/", 0) != 0) continue;
        EXPECT_TRUE(std::filesystem::exists(resourcesDir() / line)) << line;
    }
}

}  // namespace
}  // namespace assets
