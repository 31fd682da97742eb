#include "HeadlessOptions.h"

#include <string_view>

#include "Parse.h"

namespace {

HeadlessOptionsResult failure(std::string error) {
    HeadlessOptionsResult result;
    result.error = std::move(error);
    return result;
}

}  // namespace

const char* headlessUsage() {
    return "usage: tissueball-headless [--writable DIR] [--resources DIR] [--seed N] [--market N]\n"
           "                           [--auto-startup] [--banner FILE] SCRIPT   (SCRIPT - reads standard input)";
}

HeadlessOptionsResult parseHeadlessOptions(int argc, char** argv) {
    HeadlessOptions options;
    bool haveScript = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        auto value = [&]() { return std::string(argv[++i]); };
        if (arg == "--help" || arg == "-h") {
            HeadlessOptionsResult result;
            result.helpAsked = true;
            return result;
        }
        if (arg == "--auto-startup") {
            options.autoStartup = true;
        } else if (arg == "--writable" || arg == "--resources" || arg == "--banner" || arg == "--seed" ||
                   arg == "--market") {
            if (!hasValue) return failure(std::string(arg) + " needs a value");
            const std::string text = value();
            if (arg == "--writable") {
                options.writableDir = text;
            } else if (arg == "--resources") {
                options.resourceDir = text;
            } else if (arg == "--banner") {
                options.bannerFile = text;
            } else if (arg == "--seed") {
                const auto seed = host::parseInt64(text);
                if (!seed) return failure("--seed needs a whole number, not '" + text + "'");
                options.seed = static_cast<long>(*seed);
            } else {
                const auto market = host::parseInt(text);
                if (!market) return failure("--market needs a whole number, not '" + text + "'");
                options.marketCode = *market;
            }
        } else if (arg.size() > 1 && arg.front() == '-') {
            return failure("unknown option " + std::string(arg));
        } else if (haveScript) {
            return failure("only one SCRIPT, please (got '" + options.script + "' and '" + std::string(arg) + "')");
        } else {
            options.script = arg;
            haveScript = true;
        }
    }
    if (!haveScript) return failure("no SCRIPT given");
    HeadlessOptionsResult result;
    result.options = std::move(options);
    return result;
}
