#include "WritableDir.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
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

// A name mkostemp made from the save's: "data.sav.tmp-" and six letters or digits.
bool isLeftOverSave(const std::string& name) {
    static const std::string kPrefix = "data.sav.tmp-";
    if (name.size() != kPrefix.size() + 6 || name.compare(0, kPrefix.size(), kPrefix) != 0) return false;
    for (std::size_t i = kPrefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

bool writeAll(int fd, const std::string& contents) {
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t written = ::write(fd, contents.data() + done, contents.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

int removeLeftOverSaves(const std::string& dir) {
    DIR* listing = ::opendir(dir.c_str());
    if (!listing) return 0;
    int removed = 0;
    const uid_t self = ::geteuid();
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (!isLeftOverSave(name)) continue;
        struct stat info {};
        // Not a link, not a directory, not someone else's: only what a save of ours leaves.
        if (::fstatat(::dirfd(listing), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(info.st_mode) || info.st_uid != self) continue;
        if (::unlinkat(::dirfd(listing), name.c_str(), 0) == 0) ++removed;
    }
    ::closedir(listing);
    return removed;
}

FileWrite writeNewFile(const std::string& path, const std::string& contents) {
    FileWrite result;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        struct stat info {};
        const bool there = errno == EEXIST && ::lstat(path.c_str(), &info) == 0;
        result.outcome = there ? WriteOutcome::Kept : WriteOutcome::Failed;
        result.problem = !there ? std::strerror(errno) : S_ISLNK(info.st_mode) ? "a link is there" : "a file is there";
        return result;
    }
    bool written = writeAll(fd, contents);
    if (!written) result.problem = failure("cannot write it");
    if (::close(fd) != 0 && written) {
        written = false;
        result.problem = failure("cannot close it");
    }
    if (!written) {
        std::remove(path.c_str());
        return result;
    }
    result.outcome = WriteOutcome::Written;
    return result;
}

std::string writableDirProblem(const std::string& dir) {
    if (!ensureDirectory(dir)) return "cannot create it";
    return tryWriteAndRename(dir);
}

std::unique_ptr<DirectoryLock> claimWritableDir(const char* program, const std::string& dir) {
    const std::string problem = writableDirProblem(dir);
    if (!problem.empty()) {
        logLine("%s: the writable directory %s cannot hold the save file (%s); give another with --writable DIR",
                program, dir.c_str(), problem.c_str());
        return nullptr;
    }
    auto lock = std::make_unique<DirectoryLock>(dir);
    if (lock->takenByAnother()) {
        logLine("%s: another copy of the game is running on %s; close it, or give this one another directory with "
                "--writable DIR",
                program, dir.c_str());
        return nullptr;
    }
    if (!lock->held()) {
        // A file system without locks: the game still runs, unguarded.
        logLine("%s: cannot lock the writable directory %s (%s); make sure no other copy uses it", program,
                dir.c_str(), lock->problem().c_str());
        return lock;
    }
    // A copy killed while saving leaves its temporary file; with the lock held none is in use.
    if (const int removed = removeLeftOverSaves(dir); removed > 0) {
        logLine("%s: removed %d left-over temporary save file%s from %s", program, removed, removed == 1 ? "" : "s",
                dir.c_str());
    }
    return lock;
}

}  // namespace host
