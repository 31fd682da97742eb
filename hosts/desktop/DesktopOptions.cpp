#include "DesktopOptions.h"

#include <string_view>

#include "Parse.h"

namespace {

DesktopOptionsResult failure(std::string error) {
    DesktopOptionsResult result;
    result.error = std::move(error);
    return result;
}

}  // namespace

const char* desktopUsage() { return "usage: tissueball [--writable DIR] [--market N] [--no-banner] [--demo [LEVEL]]"; }

DesktopOptionsResult parseDesktopOptions(int argc, char** argv) {
    DesktopOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            DesktopOptionsResult result;
            result.helpAsked = true;
            return result;
        }
        if (arg == "--no-banner") {
            options.banner = false;
        } else if (arg == "--demo") {
            options.demo = true;
            if (hasValue && argv[i + 1][0] != '-') options.demoLevel = argv[++i];
        } else if (arg == "--writable") {
            if (!hasValue) return failure("--writable needs a directory");
            options.writableDir = argv[++i];
        } else if (arg == "--market") {
            if (!hasValue) return failure("--market needs a number");
            const std::string text = argv[++i];
            const auto market = host::parseInt(text);
            if (!market) return failure("--market needs a whole number, not '" + text + "'");
            options.marketCode = *market;
        } else {
            return failure("unknown argument " + std::string(arg));
        }
    }
    DesktopOptionsResult result;
    result.options = options;
    return result;
}
