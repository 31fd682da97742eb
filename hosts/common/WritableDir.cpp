/*
 * Prepares the directory that holds the saves, and reads and writes whole files in it.
 * claimWritableDir() runs the start-up steps in order: prove that the directory takes a write and
 * a rename, lock it, then clear temporary files left by a killed copy. Replacement goes through a
 * fresh file beside the target and a rename, so a failed write leaves the old file as it was.
 * Failures travel as text: an empty string means success, and anything else names the step and the
 * system's reason.
 */
#include "WritableDir.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdint>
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

// Reads errno, so it has to be called before any other call can change it.
std::string failure(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

// A file of our own in dir, written and renamed as a save is, then removed.
std::string tryWriteAndRename(const std::string& dir) {
    const std::string probe = joinPath(dir, ".tissueball-probe-XXXXXX");
    // mkstemp writes the chosen name over the six X's, so it needs a writable buffer with a
    // terminating zero.
    std::vector<char> name(probe.begin(), probe.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return failure("cannot create a file");
    const bool written = ::write(fd, "probe", 5) == 5;
    // The reason is put into words before close(), which may set errno itself.
    const std::string writeError = written ? std::string() : failure("cannot write a file");
    ::close(fd);
    const std::string from = name.data();
    if (!written) {
        std::remove(from.c_str());
        return writeError;
    }
    const std::string to = from + ".renamed";
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        // Saved before the clean-up below for the same reason: remove() may change errno.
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
    // The prefix has 13 characters, so only names of exactly 19 pass: "data.sav.tmp-a1B2c3" does,
    // while one letter fewer or more does not. The length is tested first, which keeps the loop
    // below to the six varying characters.
    if (name.size() != kPrefix.size() + 6 || name.compare(0, kPrefix.size(), kPrefix) != 0) return false;
    for (std::size_t i = kPrefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

// A write may take only part of the data, so it goes on from where the last one stopped. An
// interrupted call is repeated; a write of zero bytes counts as a failure, or the loop could spin
// forever. Empty contents succeed without a write.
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

// Writes contents into the fresh file fd at path and closes it; empty, or what failed (and the
// file is removed).
std::string fill(int fd, const std::string& path, const std::string& contents) {
    std::string problem = writeAll(fd, contents) ? std::string() : failure("cannot write it");
    // Some file systems report a failed write only at close, so that counts too. An earlier
    // problem is kept, as it is the first cause.
    if (::close(fd) != 0 && problem.empty()) problem = failure("cannot close it");
    if (!problem.empty()) std::remove(path.c_str());
    return problem;
}

// Up to limit bytes of fd into bytes; empty, or what failed.
std::string readUpTo(int fd, std::size_t limit, std::string& bytes) {
    char chunk[64 * 1024];
    while (bytes.size() < limit) {
        // Never asks for more than is still allowed: with a limit of 100000 the first read asks
        // for 65536 bytes, and after a full one the next asks for 34464.
        const ssize_t got = ::read(fd, chunk, std::min(sizeof chunk, limit - bytes.size()));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::strerror(errno);
        if (got == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return {};
}

}  // namespace

// A directory that cannot be opened counts as nothing removed. The caller must hold the lock,
// because the name alone cannot tell an abandoned file from one that another copy is still
// writing.
int removeLeftOverSaves(const std::string& dir) {
    DIR* listing = ::opendir(dir.c_str());
    if (!listing) return 0;
    int removed = 0;
    // New files belong to the effective user, so that is the id to compare with.
    const uid_t self = ::geteuid();
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (!isLeftOverSave(name)) continue;
        struct stat info {};
        // Not a link, not a directory, not someone else's: only what a save of ours leaves.
        if (::fstatat(::dirfd(listing), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(info.st_mode) || info.st_uid != self) continue;
        // Both the check and the removal go through the open directory, so they stay in it even if
        // its path is renamed meanwhile. Only removals that worked are counted.
        if (::unlinkat(::dirfd(listing), name.c_str(), 0) == 0) ++removed;
    }
    ::closedir(listing);
    return removed;
}

FileWrite writeNewFile(const std::string& path, const std::string& contents) {
    FileWrite result;
    // O_CREAT with O_EXCL makes the test and the creation one step: nothing can appear at path in
    // between, and a link there fails with EEXIST even when it dangles.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        struct stat info {};
        // If the file vanished again before lstat, the outcome is Failed, not Kept, and errno
        // below is the one lstat set.
        const bool there = errno == EEXIST && ::lstat(path.c_str(), &info) == 0;
        result.outcome = there ? WriteOutcome::Kept : WriteOutcome::Failed;
        result.problem = !there ? std::strerror(errno) : S_ISLNK(info.st_mode) ? "a link is there" : "a file is there";
        return result;
    }
    result.problem = fill(fd, path, contents);
    // The outcome starts as Failed, so only success has to set it.
    if (result.problem.empty()) result.outcome = WriteOutcome::Written;
    return result;
}

FileWrite replaceFile(const std::string& path, const std::string& contents) {
    FileWrite result;
    std::vector<char> name(path.begin(), path.end());
    const char kPattern[] = ".tmp-XXXXXX";
    // sizeof counts the terminating zero, which mkostemp needs. For "data.sav" this gives
    // "data.sav.tmp-XXXXXX", the shape isLeftOverSave() looks for; change both together.
    name.insert(name.end(), kPattern, kPattern + sizeof kPattern);
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        result.problem = failure("cannot create a file beside it");
        return result;
    }
    ::fchmod(fd, 0644);
    const std::string temporary = name.data();
    result.problem = fill(fd, temporary, contents);
    // The temporary file is in the same directory, so the rename stays within one file system and
    // swaps the name in one step: a reader finds the old contents or the new, never a part. When
    // it fails, the old file is still there.
    if (result.problem.empty() && std::rename(temporary.c_str(), path.c_str()) != 0) {
        result.problem = failure("cannot put it in place");
        std::remove(temporary.c_str());
    }
    if (result.problem.empty()) result.outcome = WriteOutcome::Written;
    return result;
}

std::string copyReplacing(const std::string& from, const std::string& path, std::size_t maxBytes) {
    std::string problem;
    // The source is read whole before the target is touched, so an unreadable or oversized one
    // leaves path as it was.
    const std::optional<std::string> bytes = readRegularFile(from, maxBytes, problem);
    if (!bytes) return "cannot read " + from + ": " + problem;
    const FileWrite written = replaceFile(path, *bytes);
    if (written.outcome != WriteOutcome::Written) return "cannot write " + path + ": " + written.problem;
    return {};
}

std::optional<std::string> readRegularFile(const std::string& path, std::size_t maxBytes, std::string& problem) {
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer, and O_NOCTTY keeps a
    // terminal from becoming the process's own.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        problem = std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    std::string bytes;
    // Asks the open descriptor, not the path, so the file checked is the one read even if the path
    // is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = "not a regular file";
    } else if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        problem = std::to_string(info.st_size) + " bytes, more than the " + std::to_string(maxBytes) + " it may have";
    } else {
        // One byte more than the bound tells a file that grew since fstat.
        problem = readUpTo(fd, maxBytes + 1, bytes);
        if (problem.empty() && bytes.size() > maxBytes) problem = "it grew past " + std::to_string(maxBytes) + " bytes";
    }
    ::close(fd);
    if (!problem.empty()) return std::nullopt;
    return bytes;
}

std::string writableDirProblem(const std::string& dir) {
    if (!ensureDirectory(dir)) return "cannot create it";
    return tryWriteAndRename(dir);
}

// A null result means the host must not start the game. The caller has to keep the returned
// object, because the lock lasts as long as it does.
std::unique_ptr<DirectoryLock> claimWritableDir(const char* program, const std::string& dir, std::string* refusal) {
    // Returns nullptr so that each refusal can log, fill in the reason and leave in one statement.
    // On the paths that return a lock, refusal is left untouched.
    const auto refuse = [&](const std::string& why) {
        logLine("%s: %s", program, why.c_str());
        if (refusal) *refusal = why;
        return nullptr;
    };
    // Comes before the lock because it also creates a missing directory.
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
        // Returns before the clean-up: without a lock, a temporary file may belong to a copy that
        // is saving right now.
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
