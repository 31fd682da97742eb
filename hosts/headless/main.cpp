// tissueball-headless: runs the game without a window from a script of commands (see README).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "HeadlessHost.h"
#include "HeadlessOptions.h"
#include "HostLog.h"
#include "ScriptRunner.h"

namespace {

constexpr int kExitFailed = 1;     // some command could not do its work
constexpr int kExitMalformed = 2;  // bad command line or script

int runScript(HeadlessHost& host, std::istream& script) {
    ScriptRunner runner(host);
    bool anyFailed = false;
    std::string line;
    for (int lineNumber = 1; std::getline(script, line); ++lineNumber) {
        const ScriptRunner::Outcome outcome = runner.runLine(line, lineNumber);
        if (outcome == ScriptRunner::Outcome::Malformed) return kExitMalformed;
        if (outcome == ScriptRunner::Outcome::Quit) break;
        if (outcome == ScriptRunner::Outcome::Failed) anyFailed = true;
    }
    return anyFailed ? kExitFailed : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const HeadlessOptionsResult parsed = parseHeadlessOptions(argc, argv);
    if (parsed.helpAsked) {
        std::puts(headlessUsage());
        return 0;
    }
    if (!parsed.options) {
        host::logLine("tissueball-headless: %s\n%s", parsed.error.c_str(), headlessUsage());
        return kExitMalformed;
    }
    const HeadlessOptions& options = *parsed.options;

    std::ifstream file;
    if (options.script != "-") {
        file.open(options.script);
        if (!file) {
            host::logLine("tissueball-headless: cannot read the script %s", options.script.c_str());
            return kExitMalformed;
        }
    }

    HeadlessHost host(options);
    if (!host.start()) return kExitFailed;
    return runScript(host, options.script == "-" ? std::cin : file);
}
