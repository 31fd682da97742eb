/*
 * Starts programs with posix_spawn, waits for them under a deadline and hands back their exit code
 * and output. One-shot runs end in runProcess, which sends output to files in the scratch
 * directory and reads them once the program has ended. The runHeadless variants differ in the
 * arguments and environment they build before that. HeadlessPipe keeps a host alive across two
 * pipes instead, and shares the argument building, spawn retry and wait loop. Its pid_ stays
 * positive while there is a child left to reap, and the methods that signal or wait check it
 * first.
 */
#include "HeadlessProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <json/reader.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

// POSIX leaves the declaration of `environ` to the program. It is copied with changes for one-shot
// runs and passed on as it is to a piped host.
extern char** environ;

namespace hosttest {

namespace {

// How a waited-for program ended: its exit code, or -1 with the reason in `why`.
int exitCodeOf(int status, std::string& why) {
    // A normal exit leaves `why` untouched, even with a nonzero code, so callers can take an empty
    // `why` to mean the program ended by itself. Exit statuses lie in 0 to 255 and so cannot be
    // confused with -1.
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) {
        why = "ended by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    }
    return -1;
}

// The exit code, or -1 when the program is killed for running longer than the timeout.
int waitForExit(int pid, int timeoutSeconds, std::string& why, const std::string& terminateOnceExists = {}) {
    // SIGTERM is sent once. The loop then goes on polling under the same deadline, so a program
    // that ignores the request is still killed.
    bool terminated = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!terminated && !terminateOnceExists.empty() && std::filesystem::exists(terminateOnceExists)) {
            kill(pid, SIGTERM);
            terminated = true;
        }
        int status = 0;
        // WNOHANG makes waitpid return 0 while the program runs, which leaves the loop free to
        // watch the file and the clock.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return exitCodeOf(status, why);
        // An interrupted wait is simply tried again; other errors would repeat, so they end the
        // loop with a reason.
        if (done < 0 && errno != EINTR) {
            why = std::string("cannot be waited for (") + std::strerror(errno) + ")";
            return -1;
        }
        usleep(20000);
    }
    // The child has not been reaped yet, so its pid cannot have passed to another process. The
    // blocking waitpid that follows collects it and leaves no zombie.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    why = "killed after " + std::to_string(timeoutSeconds) + " s without ending";
    return -1;
}

// posix_spawn, tried again a few times when the machine is short of processes or memory.
int spawnRetrying(pid_t* pid, const char* program, const posix_spawn_file_actions_t* files, char* const argv[],
                  char* const envp[]) {
    // posix_spawn returns its error number rather than setting errno, so that value is what
    // callers pass to strerror. The pauses grow from 200 ms to 1000 ms, 3 s in all when the five
    // attempts fail.
    int error = 0;
    for (int attempt = 1; attempt <= 5; ++attempt) {
        error = posix_spawn(pid, program, files, nullptr, argv, envp);
        if (error != EAGAIN && error != ENOMEM) return error;
        std::this_thread::sleep_for(std::chrono::milliseconds(200 * attempt));
    }
    return error;
}

// argv for posix_spawn: the strings stay owned by `args`.
std::vector<char*> argvOf(std::vector<std::string>& args) {
    std::vector<char*> argv;
    // The loop takes references because the pointers must lead into `args` itself. The vector must
    // therefore outlive the spawn and stay unchanged until then: even a reallocation moves short
    // strings.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    return argv;
}

// Ties the file actions to a scope, so an early return, such as the one after a failed spawn in
// runProcess, releases them too.
struct FileActions {
    FileActions() { posix_spawn_file_actions_init(&actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
    posix_spawn_file_actions_t actions;
};

std::vector<std::string> baseArgs(const ScratchDir& scratch, const std::vector<std::string>& extra,
                                  bool defaultWritable = false) {
    std::vector<std::string> args = {TB_HEADLESS, "--resources", TB_RESOURCES_DIR};
    // Starting from true suppresses the scratch directory, which leaves the host to choose its
    // own. Otherwise an `extra` of {"--writable", "/x"} has the same effect, and the caller's
    // directory is the one passed.
    bool writableGiven = defaultWritable;
    for (const std::string& arg : extra) writableGiven = writableGiven || arg == "--writable";
    if (!writableGiven) {
        args.insert(args.end(), {"--writable", scratch.file("writable")});
    }
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// This process's environment with some variables replaced or added.
std::vector<std::string> environmentWith(const std::vector<std::string>& changes) {
    std::vector<std::string> out;
    for (char** entry = environ; *entry; ++entry) {
        const std::string assignment = *entry;
        // Only the part before '=' is compared, so "A=" replaces an inherited "A=1" with an empty
        // value; it does not remove the variable.
        const std::string name = assignment.substr(0, assignment.find('='));
        bool replaced = false;
        for (const std::string& change : changes) replaced = replaced || change.substr(0, change.find('=')) == name;
        if (!replaced) out.push_back(assignment);
    }
    out.insert(out.end(), changes.begin(), changes.end());
    return out;
}

HeadlessResult spawnWithScript(const ScratchDir& scratch, const std::string& script, std::vector<std::string> args,
                               const std::vector<std::string>& environment, const std::string& workingDir = {}) {
    const std::string scriptPath = scratch.file("script.txt");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // script before the program that reads it starts.
    std::ofstream(scriptPath) << script;
    args.push_back(scriptPath);
    return runProcess(scratch, {args, environment, workingDir});
}

}  // namespace

ScratchDir::ScratchDir() {
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp overwrites the six X characters in place, so it needs a writable string, and
    // `pattern` then holds the real name. An empty TMPDIR counts as unset.
    std::string pattern = std::string(tmp && tmp[0] ? tmp : "/tmp") + "/tb-hosts-XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> HeadlessResult::lines() const {
    std::vector<std::string> out;
    std::istringstream in(this->out);
    // A final newline adds no entry: "a\nb\n" gives two lines, while an empty line in the middle
    // is kept as an empty string.
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::vector<Json::Value> HeadlessResult::json() const {
    std::vector<Json::Value> values;
    for (const std::string& line : lines()) values.push_back(parseJson(line));
    return values;
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Json::Value parseJson(const std::string& text) {
    Json::Value value;
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    // Failure returns a fresh null value, not whatever the reader had filled in before it stopped.
    if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors)) return Json::Value();
    return value;
}

HeadlessResult runProcess(const ScratchDir& scratch, const ProcessRun& run) {
    // The names are fixed, so a later run in the same scratch directory overwrites these files;
    // the result holds its own copy of the text. Writing to files also means a program with much
    // output cannot block on a full pipe while this process waits.
    const std::string outPath = scratch.file("stdout.txt");
    const std::string errPath = scratch.file("stderr.txt");
    std::vector<std::string> args = run.args;
    std::vector<char*> argv = argvOf(args);
    std::vector<std::string> env = environmentWith(run.environment);
    std::vector<char*> envp = argvOf(env);

    FileActions files;
    // File actions run in the order they are added, so a relative `input` path is looked up in
    // workingDir.
    if (!run.workingDir.empty()) posix_spawn_file_actions_addchdir_np(&files.actions, run.workingDir.c_str());
    posix_spawn_file_actions_addopen(&files.actions, STDIN_FILENO, run.input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files.actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files.actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    HeadlessResult result;
    pid_t pid = 0;
    if (const int error = spawnRetrying(&pid, argv[0], &files.actions, argv.data(), envp.data()); error != 0) {
        // exitCode keeps its initial -1 here, and the reason goes where a test prints the
        // program's errors.
        result.err = "[test] cannot start " + run.args.front() + ": " + std::strerror(error) + "\n";
        return result;
    }
    std::string why;
    result.exitCode = waitForExit(pid, run.timeoutSeconds, why, run.terminateOnceExists);
    result.out = readText(outPath);
    result.err = readText(errPath);
    // A failure then says how the program ended, not only that it wrote nothing.
    if (!why.empty()) result.err += "[test] " + run.args.front() + " " + why + "\n";
    return result;
}

HeadlessResult runHeadlessIn(const ScratchDir& scratch, const std::string& workingDir, const std::string& script,
                             const std::vector<std::string>& args) {
    std::vector<std::string> all = {TB_HEADLESS};
    all.insert(all.end(), args.begin(), args.end());
    return spawnWithScript(scratch, script, all, {}, workingDir);
}

HeadlessResult runHeadless(const ScratchDir& scratch, const std::string& script, const std::vector<std::string>& extra) {
    return spawnWithScript(scratch, script, baseArgs(scratch, extra), {});
}

HeadlessResult runHeadlessWithDefaultWritable(const ScratchDir& scratch, const std::string& script,
                                              const std::vector<std::string>& environment,
                                              const std::vector<std::string>& extra) {
    // The `true` stops baseArgs from adding --writable.
    return spawnWithScript(scratch, script, baseArgs(scratch, extra, true), environment);
}

HeadlessPipe::HeadlessPipe(const ScratchDir& scratch, const std::vector<std::string>& extra,
                           const std::string& errorLog) {
    int input[2], output[2];
    // Returning early leaves pid_ and both descriptors at -1, so started() is false and the
    // destructor has nothing to do.
    if (pipe(input) != 0) return;
    if (pipe(output) != 0) {
        close(input[0]);
        close(input[1]);
        return;
    }
    std::vector<std::string> args = baseArgs(scratch, extra);
    // The dash takes the place that the script path has in one-shot runs.
    args.push_back("-");
    std::vector<char*> argv = argvOf(args);

    FileActions files;
    posix_spawn_file_actions_adddup2(&files.actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&files.actions, output[1], STDOUT_FILENO);
    // Without a log file the host inherits this process's standard error.
    if (!errorLog.empty()) {
        posix_spawn_file_actions_addopen(&files.actions, STDERR_FILENO, errorLog.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0644);
    }
    // The child must not keep the parent's ends. With its own copy of the write end open, it would
    // not see end of input when finish() closes toChild_.
    posix_spawn_file_actions_addclose(&files.actions, input[1]);
    posix_spawn_file_actions_addclose(&files.actions, output[0]);
    pid_t pid = 0;
    const bool spawned = spawnRetrying(&pid, argv[0], &files.actions, argv.data(), environ) == 0;
    // The parent drops the child's ends for the same reason: while it held output[1], readLine
    // would get no end of file after the host exits.
    close(input[0]);
    close(output[1]);
    toChild_ = input[1];
    fromChild_ = output[0];
    if (spawned) pid_ = pid;
}

HeadlessPipe::~HeadlessPipe() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        std::string ignored;
        // Waiting after SIGKILL reaps the child.
        waitForExit(pid_, kWaitSeconds, ignored);
    }
    if (toChild_ >= 0) close(toChild_);
    if (fromChild_ >= 0) close(fromChild_);
}

void HeadlessPipe::send(const std::string& line) {
    const std::string text = line + "\n";
    // A failed or short write closes the pipe, and later sends do nothing.
    if (toChild_ >= 0 && write(toChild_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        close(toChild_);
        toChild_ = -1;
    }
}

std::string HeadlessPipe::readLine(int timeoutMs) {
    // One read may bring several lines or part of one. What follows the first newline stays in
    // buffered_ for the next call, which may then return without touching the pipe.
    while (buffered_.find('\n') == std::string::npos) {
        pollfd ready{fromChild_, POLLIN, 0};
        if (fromChild_ < 0 || poll(&ready, 1, timeoutMs) <= 0) return {};
        char chunk[4096];
        const ssize_t got = read(fromChild_, chunk, sizeof chunk);
        // Zero means the host closed its output. The caller gets an empty string, the same as for
        // a timeout or an empty line.
        if (got <= 0) return {};
        buffered_.append(chunk, static_cast<std::size_t>(got));
    }
    const std::size_t end = buffered_.find('\n');
    std::string line = buffered_.substr(0, end);
    buffered_.erase(0, end + 1);
    return line;
}

int HeadlessPipe::finish() {
    // Closing the pipe is what tells the host that no more commands will come.
    if (toChild_ >= 0) close(toChild_);
    toChild_ = -1;
    std::string why;
    const int code = pid_ > 0 ? waitForExit(pid_, kWaitSeconds, why) : -1;
    if (!why.empty()) std::fprintf(stderr, "[test] the headless host %s\n", why.c_str());
    // The child has been reaped, so the pid is forgotten before it can be signalled again. A
    // second finish() returns -1.
    pid_ = -1;
    return code;
}

void HeadlessPipe::signal(int number) const {
    // The check matters: kill with pid -1 would signal every process this user may signal.
    if (pid_ > 0) kill(pid_, number);
}

int HeadlessPipe::exitWithin(int timeoutMs) {
    if (pid_ <= 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        // pid_ stays set on this path, which is how the destructor knows there is still a host to
        // kill.
        if (std::chrono::steady_clock::now() > deadline) return kTimedOut;  // the destructor kills it
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace hosttest
