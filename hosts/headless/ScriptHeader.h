#pragma once
// The header of a recorded session: "#@" lines at the top of a script, comments to the script
// runner, that say what the recording started from (seed, market, banner, writable files).
#include <istream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct ScriptHeader {
    std::optional<long> seed;
    std::optional<int> market;
    bool banner = false;
    // Name, contents; one entry a name: of two lines for the same file the last one counts.
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> lines;  // every line read, for the script runner to run in order
    std::vector<std::string> notes;  // "#@" lines read but not used (a file given again), for the log
    std::string error;               // a malformed "#@" line; empty when all were good
};

// Reads the leading comment lines of the script and the first line after them (kept in `lines`);
// nothing unless the script starts with '#'.
ScriptHeader readScriptHeader(std::istream& script);
