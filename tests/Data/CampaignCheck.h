#pragma once
// Checks that the loaded tables make a complete, playable campaign; each problem is one line.
#include <string>
#include <vector>

class DB;

class CampaignCheck {
public:
    static std::vector<std::string> problems(const DB& db);
    // Strings in a table file that do not fit their record fields.
    static std::vector<std::string> longStrings(const std::string& hurdleFile);
};
