// tissueball-headless: runs the game without a window from a script of commands (see README).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessHost.h"
#include "HeadlessOptions.h"
#include "HostLog.h"
#include "HostPaths.h"
#include "ScriptHeader.h"
#include "ScriptRunner.h"
#include "StopSignals.h"
#include "Version.h"
#include "WritableDir.h"

namespace {

constexpr int kExitFailed = 1;     // some command could not do its work
constexpr int kExitMalformed = 2;  // bad command line or script

// Runs one line; false when the script must stop (with `code` set for the exit).
bool runOne(ScriptRunner& runner, const std::string& line, int lineNumber, bool& anyFailed, int& code) {
    const ScriptRunner::Outcome outcome = runner.runLine(line, lineNumber);
    if (outcome == ScriptRunner::Outcome::Malformed) code = kExitMalformed;
    if (outcome == ScriptRunner::Outcome::Failed) anyFailed = true;
    return outcome != ScriptRunner::Outcome::Malformed && outcome != ScriptRunner::Outcome::Quit;
}

int runScript(HeadlessHost& host, const std::vector<std::string>& header, std::istream& script) {
    ScriptRunner runner(host);
    bool anyFailed = false;
    int code = 0;
    int lineNumber = 1;
    for (const std::string& line : header) {
        if (headless::stopSignal() != 0) break;
        if (!runOne(runner, line, lineNumber++, anyFailed, code)) return code;
    }
    std::string line;
    for (; headless::stopSignal() == 0 && std::getline(script, line); ++lineNumber) {
        if (!runOne(runner, line, lineNumber, anyFailed, code)) return code;
    }
    if (headless::stopSignal() != 0) return headless::stopExitStatus();
    return anyFailed ? kExitFailed : 0;
}

// A recording's start, where the command line does not say otherwise.
void applyHeader(const ScriptHeader& header, HeadlessOptions& options) {
    if (!options.seed) options.seed = header.seed;
    if (!options.marketGiven && header.market) options.marketCode = *header.market;
    options.packagedBanner = header.banner && options.bannerFile.empty();
    options.startFiles = header.files;
}

}  // namespace

int main(int argc, char** argv) {
    const HeadlessOptionsResult parsed = parseHeadlessOptions(argc, argv);
    if (parsed.helpAsked || parsed.versionAsked) {
        if (parsed.versionAsked) std::printf("tissueball-headless %s\n", host::version());
        else std::puts(headlessUsage());
        return 0;
    }
    if (!parsed.options) {
        host::logLine("tissueball-headless: %s\n%s", parsed.error.c_str(), headlessUsage());
        return kExitMalformed;
    }
    HeadlessOptions options = *parsed.options;

    std::ifstream file;
    if (options.script != "-") {
        // A directory opens as a stream that reads nothing; a pipe is a script as it comes.
        std::error_code ignored;
        if (!std::filesystem::is_directory(options.script, ignored)) file.open(options.script);
        if (!file.is_open()) {
            host::logLine("tissueball-headless: cannot read the script %s", options.script.c_str());
            return kExitMalformed;
        }
    }
    std::istream& script = options.script == "-" ? std::cin : file;
    // Only a file is read ahead: a program on the pipe may wait for the launch before it writes.
    const ScriptHeader header = options.script == "-" ? ScriptHeader{} : readScriptHeader(script);
    if (!header.error.empty()) {
        host::logLine("tissueball-headless: %s: %s", options.script.c_str(), header.error.c_str());
        return kExitMalformed;
    }
    for (const std::string& note : header.notes) {
        host::logLine("tissueball-headless: %s: %s", options.script.c_str(), note.c_str());
    }
    applyHeader(header, options);

    // A directory of the caller's must hold saves and serve this copy alone; a fresh one does.
    std::unique_ptr<host::DirectoryLock> lock;
    if (!options.writableDir.empty()) {
        lock = host::claimWritableDir("tissueball-headless", host::absoluteDir(options.writableDir));
        if (!lock) return host::kExitWritableDir;
    }

    headless::installStopSignals();
    HeadlessHost host(options);
    if (!host.start()) return kExitFailed;
    return runScript(host, header.lines, script);
}
