#pragma once
// The host's part in keeping saves safe: before the game starts, the writable directory must be
// able to take a new file and a rename (what every save does), and no other copy of the game may
// be using it.
#include <memory>
#include <string>

#include "DirectoryLock.h"

namespace host {

// The exit status of a host that cannot use its writable directory.
constexpr int kExitWritableDir = 2;

// Empty when dir (made if missing) takes a new file and a rename within it; else what failed.
std::string writableDirProblem(const std::string& dir);

// Checks dir and locks it for the life of the returned lock; null, with a log line saying why and
// how to go on, when the directory cannot hold saves or another copy of the game holds it (that
// line, without the program's name, also in `refusal` when given). Where the file system has no
// locks, the lock returned is not held (logged) and the game goes on.
std::unique_ptr<DirectoryLock> claimWritableDir(const char* program, const std::string& dir,
                                                std::string* refusal = nullptr);

}  // namespace host
