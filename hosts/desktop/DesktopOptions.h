#pragma once
// The desktop game's command line.
#include <optional>
#include <string>

struct DesktopOptions {
    std::string writableDir;  // empty: $XDG_DATA_HOME/tissueball/
    int marketCode = 0;
    bool banner = true;
    bool demo = false;                   // a player plays the battles
    std::string demoLevel = "built-in";  // which: the built-in one or a level of the human-like player
    std::string recordFile;              // empty: no recording
    std::string language;                // "ko" or "en" (--lang, remembered); empty: as remembered, else the system's
    bool standInStore = false;           // a store that delivers every purchase (tests, demonstrations); else none
};

struct DesktopOptionsResult {
    std::optional<DesktopOptions> options;  // absent: print `error` (if any) and the usage
    std::string error;
    bool helpAsked = false;
    bool versionAsked = false;
};

DesktopOptionsResult parseDesktopOptions(int argc, char** argv);
const char* desktopUsage();
// --help: the options, the keys, and where the save and the settings are kept for this user.
std::string desktopHelp();
