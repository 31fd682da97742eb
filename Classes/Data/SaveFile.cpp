/*
 * Turns integers into bytes of a fixed-size block and back, and moves that block to and from disk.
 * A read yields either a full block or a reason for having none. A write goes through a temporary
 * file in the same directory: fill it, flush it, close it, rename it over the target, then sync
 * the directory. That order matters, because the old file is replaced only once the new bytes are
 * on disk. Helpers report a failed step as text, which the write hands to its caller after
 * removing the temporary file.
 */
#include "Data/SaveFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include "engine/FileUtils.h"

namespace {

// Closes a file descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        // A negative value means there is nothing to close, either because the open failed or
        // because close() has already run.
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool close() {
        const int fd = fd_;
        // Cleared before closing so that the destructor does not close the same number again,
        // which by then may belong to another open file.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// write may take fewer bytes than asked, so the loop goes on from where it stopped: after 100 of
// 169 bytes, 69 remain.
bool writeAll(int fd, const uint8_t* data, std::size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0) {
            // A signal arrived before anything was written, so the same bytes are tried again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

// What failed and why, for the log.
std::string failure(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

// Makes a fresh file beside path, named after it, that no other writer can be using.
int createTemporary(const std::string& path, std::string& temporary) {
    std::vector<char> name(path.begin(), path.end());
    const char kPattern[] = ".tmp-XXXXXX";
    // sizeof counts the terminating zero, which mkostemp needs because it replaces the X
    // characters in place in a C string.
    name.insert(name.end(), kPattern, kPattern + sizeof kPattern);
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) {
        // Set only once the file exists, so a non-empty name tells write that there is something
        // to remove. mkostemp creates the file for its owner alone, hence the wider mode.
        temporary = name.data();
        ::fchmod(fd, 0644);
    }
    return fd;
}

// Takes ownership of fd and closes it on every path.
bool writeFlushed(int fd, const SaveFile::Block& block, std::string& error) {
    FileDescriptor file(fd);
    if (!writeAll(file.get(), block.data(), block.size())) {
        error = failure("write");
        return false;
    }
    // Without this flush, a crash after the rename could leave the new name on incomplete data.
    if (::fsync(file.get()) != 0) {
        error = failure("fsync");
        return false;
    }
    // Closed by hand because the destructor would swallow an error reported at this point.
    if (!file.close()) {
        error = failure("close");
        return false;
    }
    return true;
}

// Makes the rename itself durable; a directory that cannot be synced does not fail the save.
void syncDirectoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    // The slash is kept so that a file in the root directory gives "/" and not an empty name.
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const FileDescriptor directory(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0) {
        ::fsync(directory.get());
    }
}

}  // namespace

void SaveFile::putInt(Block& block, std::size_t offset, int32_t value) {
    // Unsigned bits keep the shifts well defined for negative values. The lowest byte goes first:
    // 258 is stored as 2, 1, 0, 0. The offset is not checked and must be at most kSize - 4.
    const auto bits = static_cast<uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) {
        block[offset + i] = static_cast<uint8_t>(bits >> (8 * i));
    }
}

int32_t SaveFile::getInt(const Block& block, std::size_t offset) {
    uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Widened before the shift, since a byte would be promoted to int and a high bit shifted
        // by 24 could reach the sign.
        bits |= static_cast<uint32_t>(block[offset + i]) << (8 * i);
    }
    return static_cast<int32_t>(bits);
}

std::optional<SaveFile::Block> SaveFile::read(const std::string& path, std::string& problem, uint64_t& size) {
    const engine::FileContents contents = engine::FileUtils::readRegularFile(path, kSize, engine::Oversize::KeepStart);
    // Set before any check, so the caller gets the reported size even when the read is refused.
    size = contents.size;
    if (!contents.bytes) {
        problem = "unreadable (" + contents.problem + ")";
        return std::nullopt;
    }
    if (contents.bytes->size() < kSize) {
        problem = std::to_string(contents.bytes->size()) + " bytes instead of " + std::to_string(kSize);
        return std::nullopt;
    }
    Block block{};
    // Block has room for exactly kSize bytes: the check above rules out fewer, and the limit given
    // to readRegularFile has to rule out more.
    std::copy(contents.bytes->begin(), contents.bytes->end(), block.begin());
    return block;
}

bool SaveFile::write(const std::string& path, const Block& block, const std::function<bool()>& beforeRename,
                     std::string* error) {
    std::string temporary;
    // Inside the lambda each step can leave with its reason; an empty string means the rename went
    // through.
    const std::string reason = [&]() -> std::string {
        const int fd = createTemporary(path, temporary);
        if (fd < 0) return failure("create a temporary file");
        std::string written;
        if (!writeFlushed(fd, block, written)) return written;
        if (beforeRename && !beforeRename()) return "stopped before the rename";
        if (std::rename(temporary.c_str(), path.c_str()) != 0) return failure("rename");
        return {};
    }();
    if (!reason.empty()) {
        // The reason was already built from errno, so this removal cannot disturb it.
        if (!temporary.empty()) std::remove(temporary.c_str());
        if (error) *error = reason;
        return false;
    }
    syncDirectoryOf(path);
    return true;
}
