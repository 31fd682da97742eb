#pragma once
// Helpers of the asset tests: where the sources and the built resources are, the string
// literals of the game's code, printf-style name patterns, and the frames of an atlas.
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace assets {

std::filesystem::path sourceDir();
std::filesystem::path resourcesDir();

std::string readFile(const std::filesystem::path& path);
// Regular files under root with one of the extensions (".png"), sorted.
std::vector<std::filesystem::path> filesUnder(const std::filesystem::path& root, const std::vector<std::string>& extensions);
// Resource names ("img/ball.png") of every file under the resources folder.
std::vector<std::string> resourceNames();

struct Literal {
    std::string text;  // as written, escapes left alone
    std::string where; // "file:line"
};
// String literals of C++ source text, outside comments and character literals.
std::vector<Literal> stringLiterals(const std::string& source, const std::string& fileName);
// Every string literal in the game's code (Classes/, headers and sources).
std::vector<Literal> gameCodeLiterals();

bool hasFormat(const std::string& name);
// A printf pattern ("pc_walk_%02d.png", "img/eff_attacked_%s.plist") as a regular expression
// for the names it can produce.
std::regex formatToRegex(const std::string& pattern);

struct Frame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;  // trimmed rectangle in the atlas picture, top-left based
    double offsetX = 0, offsetY = 0;          // centre of the trimmed rectangle minus centre of the source, +y up
    int sourceWidth = 0, sourceHeight = 0;
};

struct Atlas {
    std::string texture;  // picture file, relative to the list's folder
    int width = 0, height = 0;
    std::vector<Frame> frames;
};

std::optional<Atlas> readAtlas(const std::filesystem::path& plist);
// Every atlas under Resources/img, by resource name ("img/pc_red.plist").
std::vector<std::pair<std::string, Atlas>> allAtlases();

}  // namespace assets
