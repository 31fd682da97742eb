/*
 * Turns the command line into a DesktopOptionsResult and builds the usage and help texts. The
 * parser walks the arguments from left to right, filling a local DesktopOptions that goes into the
 * result only after the whole line has been accepted. The first bad argument, or a request for
 * help or the version, ends the walk early and leaves `options` absent. A caller therefore looks
 * at `options` first, and at the flags and `error` when it is absent.
 */
#include "DesktopOptions.h"

#include <limits>
#include <string_view>

#include "HostPaths.h"
#include "Language.h"
#include "NumberOption.h"

namespace {

// Leaves `options` absent, which is how the caller knows that the game must not start.
DesktopOptionsResult failure(std::string error) {
    DesktopOptionsResult result;
    result.error = std::move(error);
    return result;
}

// Sets exactly one of the two flags and leaves `error` empty, so the caller can tell a request
// from a mistake.
DesktopOptionsResult asked(bool help) {
    DesktopOptionsResult result;
    result.helpAsked = help;
    result.versionAsked = !help;
    return result;
}

}  // namespace

const char* desktopUsage() {
    return "usage: tissueball [--writable DIR] [--market N] [--no-banner] [--demo [LEVEL]] [--record FILE] [--lang ko|en] [--stand-in-store] [--version] [--help]";
}

// The paths are worked out at the call, so they follow this user's environment. A --writable on
// the same command line does not change the text, as the parsed options are not passed in.
std::string desktopHelp() {
    return std::string(desktopUsage()) +
           "\n\n"
           "Options:\n"
           "  --writable DIR  keep the save file (and table overrides) in DIR\n"
           "  --market N      the market code the host reports (default 0)\n"
           "  --no-banner     do not put the banner picture into the writable directory\n"
           "  --demo [LEVEL]  a player plays every battle: built-in (the default), or the human-like\n"
           "                  practised or beginner; the menus stay yours\n"
           "  --record FILE   write the session to FILE as a script; tissueball-headless FILE replays it\n"
           "  --lang ko|en    the game's language, remembered for the next runs (default: the one\n"
           "                  remembered, else the system's: Korean where Korean comes before English)\n"
           "  --stand-in-store  a pretend store that delivers every purchase a second later, for tests\n"
           "                  and demonstrations (without it there is no store: medals come from\n"
           "                  battles and from the present box, 100 once a day)\n"
           "  --version       print the version\n"
           "  --help          this text\n"
           "\n"
           "Keys:\n"
           "  left mouse button   the finger (hold to charge, drag to move)\n"
           "  Esc, Backspace      the phone's back key (pause, close, back)\n"
           "  F11, Alt+Enter      full screen on and off\n"
           "  Ctrl+Q              quit (progress is saved as it is made)\n"
           "\n"
           "Files:\n"
           "  save file  " +
           host::joinPath(host::desktopWritableDir(), "data.sav") +
           "  ($XDG_DATA_HOME/tissueball/, or --writable DIR)\n"
           "  settings   " +
           host::joinPath(host::desktopConfigDir(), "settings.json") +
           "  (window size, position, full screen, language, the last present's day;\n"
           "             $XDG_CONFIG_HOME/tissueball/)\n"
           "  resources  beside the program, ../share/tissueball from it, or $TISSUEBALL_RESOURCES\n";
}

DesktopOptionsResult parseDesktopOptions(int argc, char** argv) {
    DesktopOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Says that another argument follows, not that it looks like a value. Options with a
        // required value take it as it stands, which lets --market accept a negative number.
        const bool hasValue = i + 1 < argc;
        // Whichever comes first decides: "--help --bogus" asks for help, while "--bogus --help"
        // fails on the unknown argument.
        if (arg == "--help" || arg == "-h") return asked(true);
        if (arg == "--version") return asked(false);
        if (arg == "--no-banner") {
            options.banner = false;
        } else if (arg == "--stand-in-store") {
            options.standInStore = true;
        } else if (arg == "--demo") {
            options.demo = true;
            // The level is optional, so the next argument is taken unless it begins with a dash.
            // "--demo beginner" sets beginner; "--demo --no-banner" keeps "built-in" and leaves
            // --no-banner for the next turn. The level's name is not checked here.
            if (hasValue && argv[i + 1][0] != '-') options.demoLevel = argv[++i];
        } else if (arg == "--writable") {
            if (!hasValue) return failure("--writable needs a directory");
            options.writableDir = argv[++i];
        } else if (arg == "--record") {
            if (!hasValue) return failure("--record needs a file");
            options.recordFile = argv[++i];
        } else if (arg == "--lang") {
            if (!hasValue) return failure("--lang needs ko or en");
            const std::string text = argv[++i];
            // The text must come back from gameLanguageOf unchanged: a spelling that it maps to a
            // different name is refused, so `language` holds the exact form.
            if (const auto language = host::gameLanguageOf(text); !language || *language != text) {
                return failure("--lang takes ko or en (got '" + text + "')");
            }
            options.language = text;
        } else if (arg == "--market") {
            if (!hasValue) return failure("--market needs a number");
            std::string error;
            // The range asked for is that of int, which is what allows the narrowing cast below.
            const auto market = host::readWholeOption("--market", argv[++i], std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max(), error);
            if (!market) return failure(error);
            options.marketCode = static_cast<int>(*market);
        } else {
            // Bare words end up here too, since the program takes no arguments outside its
            // options.
            return failure("unknown argument " + std::string(arg));
        }
    }
    // When an option with a value is repeated, the last one stands, because each turn overwrites
    // the field.
    DesktopOptionsResult result;
    result.options = options;
    return result;
}
