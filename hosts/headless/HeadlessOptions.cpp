/*
 * Turns the headless program's command line into options, an error text, or a request for help or
 * the version. One pass runs from left to right and stops at the first problem. Files and
 * directories named here are not looked at, only their names are kept; numbers and the language
 * are checked as they are read.
 */
#include "HeadlessOptions.h"

#include <string_view>

#include <cstdint>
#include <limits>

#include "Language.h"
#include "NumberOption.h"

namespace {

HeadlessOptionsResult failure(std::string error) {
    HeadlessOptionsResult result;
    result.error = std::move(error);
    return result;
}

}  // namespace

// The text ends without a newline. The defaults it names are set elsewhere, so a change there has
// to be made here too.
const char* headlessUsage() {
    return "usage: tissueball-headless [options] SCRIPT   (SCRIPT - reads standard input)\n"
           "  --writable DIR    the game's writable directory (default: a fresh temporary one, removed at exit)\n"
           "  --resources DIR   the packaged resources (default: beside the program, ../share/tissueball,\n"
           "                    then $TISSUEBALL_RESOURCES)\n"
           "  --seed N          the random seed (default: the launch time)\n"
           "  --market N        the market code the host reports (default 0)\n"
           "  --auto-startup    the start-up service completes 0.5 s after the game asks\n"
           "  --banner FILE     copy FILE into the writable directory as the banner picture\n"
           "  --record FILE     write the session to FILE as a script that replays it\n"
           "  --lang ko|en      the language of the game's words (default ko)\n"
           "  --version         print the version\n"
           "A recorded session replays with: tissueball-headless FILE (the command line's options win\n"
           "over the recording's seed, market and banner). The commands are listed in the README.";
}

// Options may stand before or after SCRIPT, and a repeated option keeps its last value.
HeadlessOptionsResult parseHeadlessOptions(int argc, char** argv) {
    HeadlessOptions options;
    // A flag of its own, because an empty argument also counts as a SCRIPT and the name alone
    // could not tell that from none.
    bool haveScript = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // Steps `i` past the value, so the loop does not read it as an option: in "--seed -5" the
        // -5 is the seed. Call it once, and only when hasValue is true.
        auto value = [&]() { return std::string(argv[++i]); };
        // Answers at once, whatever follows: "--help --bogus" asks for help, while "--bogus
        // --help" fails on the first word.
        if (arg == "--help" || arg == "-h" || arg == "--version") {
            HeadlessOptionsResult result;
            result.helpAsked = arg != "--version";
            result.versionAsked = arg == "--version";
            return result;
        }
        if (arg == "--auto-startup") {
            options.autoStartup = true;
        } else if (arg == "--writable" || arg == "--resources" || arg == "--banner" || arg == "--seed" ||
                   arg == "--market" || arg == "--record" || arg == "--lang") {
            if (!hasValue) return failure(std::string(arg) + " needs a value");
            const std::string text = value();
            if (arg == "--writable") {
                options.writableDir = text;
            } else if (arg == "--resources") {
                options.resourceDir = text;
            } else if (arg == "--banner") {
                options.bannerFile = text;
            } else if (arg == "--record") {
                options.recordFile = text;
            } else if (arg == "--lang") {
                const auto language = host::gameLanguageOf(text);
                // The text must equal the code it is mapped to, so another spelling is refused
                // even if gameLanguageOf recognises it.
                if (!language || *language != text) return failure("--lang takes ko or en (got '" + text + "')");
                options.language = *language;
            } else if (arg == "--seed") {
                std::string error;
                // The limits are those of `long`, the type the seed is cast to below.
                const auto seed = host::readWholeOption("--seed", text, std::numeric_limits<long>::min(),
                                                        std::numeric_limits<long>::max(), error);
                if (!seed) return failure(error);
                options.seed = static_cast<long>(*seed);
            } else {
                // This last branch stands for --market. A new option with a value needs its own
                // branch above as well as its name in the list, or its value would be read as a
                // market code.
                std::string error;
                const auto market = host::readWholeOption("--market", text, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max(), error);
                if (!market) return failure(error);
                options.marketCode = static_cast<int>(*market);
                // Tells "--market 0" apart from no --market at all, which the code alone could
                // not.
                options.marketGiven = true;
            }
        } else if (arg.size() > 1 && arg.front() == '-') {
            // A lone "-" is too short to come here and becomes the SCRIPT, meaning standard input.
            return failure("unknown option " + std::string(arg));
        } else if (haveScript) {
            return failure("only one SCRIPT, please (got '" + options.script + "' and '" + std::string(arg) + "')");
        } else {
            options.script = arg;
            haveScript = true;
        }
    }
    // Known only after the whole line is read, since SCRIPT may come last.
    if (!haveScript) return failure("no SCRIPT given");
    HeadlessOptionsResult result;
    result.options = std::move(options);
    return result;
}
