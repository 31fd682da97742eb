#include "WritableDir.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <unistd.h>

#include "HostLog.h"
#include "HostPaths.h"

namespace host {

namespace {

std::string failure(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

// A file of our own in dir, written and renamed as a save is, then removed.
std::string tryWriteAndRename(const std::string& dir) {
    const std::string probe = joinPath(dir, ".tissueball-probe-XXXXXX");
    std::vector<char> name(probe.begin(), probe.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return failure("cannot create a file");
    const bool written = ::write(fd, "probe", 5) == 5;
    const std::string writeError = written ? std::string() : failure("cannot write a file");
    ::close(fd);
    const std::string from = name.data();
    if (!written) {
        std::remove(from.c_str());
        return writeError;
    }
    const std::string to = from + ".renamed";
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        const std::string renameError = failure("cannot rename a file");
        std::remove(from.c_str());
        return renameError;
    }
    std::remove(to.c_str());
    return {};
}

}  // namespace

std::string writableDirProblem(const std::string& dir) {
    if (!ensureDirectory(dir)) return "cannot create it";
    return tryWriteAndRename(dir);
}

std::unique_ptr<DirectoryLock> claimWritableDir(const char* program, const std::string& dir, std::string* refusal) {
    const auto refuse = [&](const std::string& why) {
        logLine("%s: %s", program, why.c_str());
        if (refusal) *refusal = why;
        return nullptr;
    };
    const std::string problem = writableDirProblem(dir);
    if (!problem.empty()) {
        return refuse("the writable directory " + dir + " cannot hold the save file (" + problem +
                      "); give another with --writable DIR");
    }
    auto lock = std::make_unique<DirectoryLock>(dir);
    if (lock->takenByAnother()) {
        return refuse("another copy of the game is running on " + dir +
                      "; close it, or give this one another directory with --writable DIR");
    }
    if (!lock->held()) {
        // A file system without locks: the game still runs, unguarded.
        logLine("%s: cannot lock the writable directory %s (%s); make sure no other copy uses it", program,
                dir.c_str(), lock->problem().c_str());
    }
    return lock;
}

}  // namespace host
