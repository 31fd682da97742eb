#pragma once
// The desktop game's command line.
#include <optional>
#include <string>

struct DesktopOptions {
    std::string writableDir;  // empty: $XDG_DATA_HOME/tissueball/
    int marketCode = 0;
    bool banner = true;
    bool demo = false;  // the built-in player plays the battles
    std::string demoLevel = "built-in";  // or a level of the human-like player
};

struct DesktopOptionsResult {
    std::optional<DesktopOptions> options;  // absent: print `error` (if any) and the usage
    std::string error;
    bool helpAsked = false;
};

DesktopOptionsResult parseDesktopOptions(int argc, char** argv);
const char* desktopUsage();
