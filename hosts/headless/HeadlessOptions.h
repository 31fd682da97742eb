#pragma once
// The headless host's command line: tissueball-headless [options] SCRIPT.
#include <optional>
#include <string>

struct HeadlessOptions {
    std::string writableDir;  // empty: a fresh temporary directory
    std::string resourceDir;  // empty: Resources beside the executable
    std::optional<long> seed;
    int marketCode = 0;
    bool autoStartup = false;
    std::string bannerFile;  // empty: no banner
    std::string script;      // "-" reads standard input
};

struct HeadlessOptionsResult {
    std::optional<HeadlessOptions> options;  // absent: print `error` (if any) and the usage
    std::string error;
    bool helpAsked = false;
};

HeadlessOptionsResult parseHeadlessOptions(int argc, char** argv);
const char* headlessUsage();
