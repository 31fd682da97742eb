/*
 * Takes an exclusive flock on the directory's own descriptor and keeps that descriptor open for as
 * long as the lock is held.
 */
#include "DirectoryLock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace host {

DirectoryLock::DirectoryLock(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        problem_ = std::strerror(errno);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Both uses of errno come before close, which may overwrite it.
        takenByAnother_ = errno == EWOULDBLOCK;
        problem_ = std::strerror(errno);
        ::close(fd);
        return;
    }
    fd_ = fd;
}

DirectoryLock::~DirectoryLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace host
