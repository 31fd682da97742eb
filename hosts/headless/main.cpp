// tissueball-headless: runs the game without a window from a script of commands (see README).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "HeadlessHost.h"
#include "HeadlessOptions.h"
#include "HostLog.h"
#include "ScriptRunner.h"
#include "StopSignals.h"
#include "WritableDir.h"

namespace {

constexpr int kExitFailed = 1;     // some command could not do its work
constexpr int kExitMalformed = 2;  // bad command line or script

int runScript(HeadlessHost& host, std::istream& script) {
    ScriptRunner runner(host);
    bool anyFailed = false;
    std::string line;
    for (int lineNumber = 1; headless::stopSignal() == 0 && std::getline(script, line); ++lineNumber) {
        const ScriptRunner::Outcome outcome = runner.runLine(line, lineNumber);
        if (outcome == ScriptRunner::Outcome::Malformed) return kExitMalformed;
        if (outcome == ScriptRunner::Outcome::Quit) break;
        if (outcome == ScriptRunner::Outcome::Failed) anyFailed = true;
    }
    if (headless::stopSignal() != 0) return headless::stopExitStatus();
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

    // A directory of the caller's must hold saves and serve this copy alone; a fresh one does.
    std::unique_ptr<host::DirectoryLock> lock;
    if (!options.writableDir.empty()) {
        lock = host::claimWritableDir("tissueball-headless", options.writableDir);
        if (!lock) return host::kExitWritableDir;
    }

    headless::installStopSignals();
    HeadlessHost host(options);
    if (!host.start()) return kExitFailed;
    return runScript(host, options.script == "-" ? std::cin : file);
}
