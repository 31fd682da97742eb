#pragma once
// The headless host's command line: tissueball-headless [options] SCRIPT.
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct HeadlessOptions {
    std::string writableDir;  // empty: a fresh temporary directory
    std::string resourceDir;  // empty: the first place that holds them (see HostPaths)
    std::optional<long> seed;
    int marketCode = 0;
    bool marketGiven = false;
    bool autoStartup = false;
    std::string language = "ko";  // the game's words: "ko" or "en"
    std::string bannerFile;       // empty: no banner
    bool packagedBanner = false;  // the banner picture of the resources, when no bannerFile
    std::string recordFile;       // empty: no recording
    // Files a recorded session started from, put into the writable directory before launch.
    std::vector<std::pair<std::string, std::string>> startFiles;
    std::string script;  // "-" reads standard input
};

struct HeadlessOptionsResult {
    std::optional<HeadlessOptions> options;  // absent: print `error` (if any) and the usage
    std::string error;
    bool helpAsked = false;
    bool versionAsked = false;
};

HeadlessOptionsResult parseHeadlessOptions(int argc, char** argv);
const char* headlessUsage();
