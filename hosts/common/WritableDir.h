#pragma once
// The host's part in keeping saves safe: before the game starts, the writable directory must be
// able to take a new file and a rename (what every save does), and no other copy of the game may
// be using it.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "DirectoryLock.h"

namespace host {

// The exit status of a host that cannot use its writable directory.
constexpr int kExitWritableDir = 2;
// The most a banner picture copied into it may take (the game refuses a larger one too).
constexpr std::size_t kMaxBannerBytes = 16u << 20;

// Empty when dir (made if missing) takes a new file and a rename within it; else what failed.
std::string writableDirProblem(const std::string& dir);

// Checks dir and locks it for the life of the returned lock; null, with a log line saying why and
// how to go on, when the directory cannot hold saves or another copy of the game holds it (that
// line, without the program's name, also in `refusal` when given). Where the file system has no
// locks, the lock returned is not held (logged) and the game goes on. Once the lock is held, the
// temporary files of saves that a killed copy left behind are removed.
std::unique_ptr<DirectoryLock> claimWritableDir(const char* program, const std::string& dir,
                                                std::string* refusal = nullptr);

// Removes dir's left-over temporary saves ("data.sav.tmp-" and six letters or digits, regular
// files of this user) and nothing else; how many it removed. Only for a directory whose lock is held.
int removeLeftOverSaves(const std::string& dir);

// What writing a file into the writable directory did. Written files never follow a link.
enum class WriteOutcome { Written, Kept, Failed };
struct FileWrite {
    WriteOutcome outcome = WriteOutcome::Failed;
    std::string problem;  // why it was kept (a file or a link already there) or failed
};
// Creates path with contents; whatever is already at path (a file, a link, even a dangling one)
// is kept, and a link is never written through.
FileWrite writeNewFile(const std::string& path, const std::string& contents);
// Puts contents at path in place of what is there: written to a fresh file beside it and renamed
// over it, so a link there is replaced, never followed.
FileWrite replaceFile(const std::string& path, const std::string& contents);

// Copies the regular file from (at most maxBytes) to path as replaceFile does; empty, or what failed.
std::string copyReplacing(const std::string& from, const std::string& path, std::size_t maxBytes);

// The bytes of path when it is a regular file of at most maxBytes, read without blocking (a FIFO
// or a device is refused); nullopt with problem saying why otherwise.
std::optional<std::string> readRegularFile(const std::string& path, std::size_t maxBytes, std::string& problem);

}  // namespace host
