#pragma once
// Things that are not regular files, put where a game file is expected: what a player's broken
// directory or a hostile one can hold.
#include <string>
#include <vector>

namespace testfiles {

enum class Special { Directory, Fifo, LinkToZero, LinkToRandom };

struct SpecialCase {
    Special kind;
    const char* name;      // for the test's messages
    const char* logWords;  // what the log line about it says
};

// Every kind, with the words a log line about it holds.
const std::vector<SpecialCase>& specialCases();

// Makes path one of them; false when the system would not.
bool makeSpecial(const std::string& path, Special kind);

}  // namespace testfiles
