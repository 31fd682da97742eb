#pragma once
// Runs the headless host as a separate process, the way tools and scripts drive it.
#include <json/value.h>

#include <string>
#include <utility>
#include <vector>

namespace hosttest {

// Limits for a slow machine (2 cores, the sanitizers, the rest of the suite alongside): how long
// a program may take to answer a line, and to end once asked to.
constexpr int kReplyMs = 120000;
constexpr int kWaitSeconds = 300;

// A fresh directory under $TMPDIR, removed with its contents at the end of the test.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

struct HeadlessResult {
    int exitCode = -1;  // -1: did not exit normally
    std::string out;
    std::string err;

    // Standard output, one entry a line.
    std::vector<std::string> lines() const;
    // Each output line parsed as JSON (null where a line is not JSON).
    std::vector<Json::Value> json() const;
};

// A program run to its end: its exit code and what it wrote.
struct ProcessRun {
    ProcessRun(std::vector<std::string> programAndArgs, std::vector<std::string> env = {}, std::string dir = {})
        : args(std::move(programAndArgs)), environment(std::move(env)), workingDir(std::move(dir)) {}

    std::vector<std::string> args;         // the program first
    std::vector<std::string> environment;  // NAME=VALUE, replacing or adding to this process's
    std::string workingDir;                // empty: this process's
    std::string input = "/dev/null";       // the file standard input reads
    int timeoutSeconds = kWaitSeconds;     // then it is killed, and the exit code is -1
    std::string terminateOnceExists;       // a file: when it appears the program gets SIGTERM
};
HeadlessResult runProcess(const ScratchDir& scratch, const ProcessRun& run);

// Runs `tissueball-headless --resources R --writable W [extra...] SCRIPTFILE` on the script text.
// The writable directory is `scratch`/writable unless `extra` names one.
HeadlessResult runHeadless(const ScratchDir& scratch, const std::string& script,
                           const std::vector<std::string>& extra = {});

// The same with the host's own default writable directory and extra NAME=VALUE environment.
HeadlessResult runHeadlessWithDefaultWritable(const ScratchDir& scratch, const std::string& script,
                                              const std::vector<std::string>& environment,
                                              const std::vector<std::string>& extra = {});

// The same from another working directory, with no --resources or --writable added.
HeadlessResult runHeadlessIn(const ScratchDir& scratch, const std::string& workingDir, const std::string& script,
                             const std::vector<std::string>& args);

// The headless host on a pipe: commands go in as lines, output comes back as it is flushed.
// `extra` as for runHeadless; the host's log goes to `errorLog` (appended) when one is named.
class HeadlessPipe {
public:
    explicit HeadlessPipe(const ScratchDir& scratch, const std::vector<std::string>& extra = {},
                          const std::string& errorLog = {});
    ~HeadlessPipe();
    HeadlessPipe(const HeadlessPipe&) = delete;
    HeadlessPipe& operator=(const HeadlessPipe&) = delete;

    bool started() const { return pid_ > 0; }
    void send(const std::string& line);
    // The next line of standard output; empty when none arrives within the timeout.
    std::string readLine(int timeoutMs);
    // Closes standard input and waits for the exit code (-1 when killed, after kWaitSeconds at most).
    int finish();
    // Sends the host a signal, standard input left open.
    void signal(int number) const;
    // The exit code once the host exits within timeoutMs (-1: killed by a signal); kTimedOut,
    // with the host killed, when it does not.
    static constexpr int kTimedOut = -2;
    int exitWithin(int timeoutMs);

private:
    int pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string buffered_;
};

Json::Value parseJson(const std::string& text);
// A whole file as text; empty when it cannot be read.
std::string readText(const std::string& path);

}  // namespace hosttest
