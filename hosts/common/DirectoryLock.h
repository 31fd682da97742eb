#pragma once
// An advisory lock on a directory, held from construction until destruction: two copies of the
// game on one writable directory would overwrite each other's saves.
#include <string>

namespace host {

class DirectoryLock {
public:
    // Tries once to take the lock; see held() and problem().
    explicit DirectoryLock(const std::string& dir);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // True when another process holds it (rather than the directory being unusable).
    bool takenByAnother() const { return takenByAnother_; }
    const std::string& problem() const { return problem_; }

private:
    int fd_ = -1;
    bool takenByAnother_ = false;
    std::string problem_;
};

}  // namespace host
