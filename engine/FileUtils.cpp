/*
 * Turns resource names into full paths and reads whole files under a size limit. Directories are
 * stored with a closing slash, so paths are built by plain joining. Reading goes through
 * readRegularFile, which opens the file, checks its kind and size, then reads it; getFileData is a
 * thin wrapper over it. Failures are not thrown but come back as a text in problem, with no bytes.
 */
#include "engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

std::string withSlash(std::string dir) {
    // An empty name means the current directory; adding a slash alone would give the root.
    if (dir.empty()) return "./";
    if (dir.back() != '/') dir += '/';
    return dir;
}

// What a file of this kind is, for the log; empty for a regular file.
std::string notRegular(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return "a directory, not a file";
    if (S_ISFIFO(mode)) return "a pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
    if (S_ISSOCK(mode)) return "a socket, not a file";
    return "not a regular file";
}

std::string tooLarge(uint64_t size, std::size_t maxBytes) {
    return std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) + " it may have";
}

// Takes errno as saved by the caller. A missing file gets one fixed text, other errors the
// system's own.
std::string openProblem(int error) { return error == ENOENT ? FileContents::kMissing : std::strerror(error); }

// Closes the descriptor when it goes out of scope.
class Descriptor {
public:
    // Takes ownership of fd. A failed open's -1 is accepted, and then nothing is closed.
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Up to limit bytes from fd; nullopt on a read error.
std::optional<std::vector<uint8_t>> readUpTo(int fd, std::size_t limit, uint64_t sizeHint) {
    std::vector<uint8_t> bytes;
    // The hint only saves regrowing, and is capped so that a huge file reserves no more than
    // limit. The loop goes by what read returns, not by the hint.
    bytes.reserve(static_cast<std::size_t>(std::min<uint64_t>(sizeHint, limit)));
    uint8_t chunk[64 * 1024];
    while (bytes.size() < limit) {
        // With a limit of 100000 and full reads, the first asks for 65536 bytes and the second for
        // 34464.
        const std::size_t want = std::min(sizeof chunk, limit - bytes.size());
        const ssize_t got = ::read(fd, chunk, want);
        // A signal interrupted the read before any data came, so it is simply tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setResourceRoot(const std::string& dir) { resourceRoot_ = withSlash(dir); }

void FileUtils::setWritablePath(const std::string& dir) {
    writablePath_ = withSlash(dir);
    std::error_code ignored;
    // Missing parents are created too. A failure here is ignored and the path is kept, so it shows
    // only when a file is used.
    std::filesystem::create_directories(writablePath_, ignored);
}

void FileUtils::setLanguageDirectory(const std::string& dir) {
    // Empty stays empty rather than becoming "./", because fullPathForFilename takes it to mean no
    // language directory.
    languageDirectory_ = dir.empty() ? dir : withSlash(dir);
}

// Absolute paths pass through unchanged. With root "res/" and language "fr/", "a.png" gives
// "res/fr/a.png" if that exists, else "res/a.png". The last fallback is not checked, so a missing
// file is noticed only on opening.
std::string FileUtils::fullPathForFilename(const std::string& relative) const {
    if (!relative.empty() && relative.front() == '/') return relative;
    if (!languageDirectory_.empty()) {
        std::string localised = resourceRoot_ + languageDirectory_ + relative;
        if (isFileExist(localised)) return localised;
    }
    return resourceRoot_ + relative;
}

bool FileUtils::isFileExist(const std::string& path) const {
    struct stat info {};
    // True for a directory as well, since only the success of stat counts.
    return ::stat(path.c_str(), &info) == 0;
}

std::optional<std::vector<uint8_t>> FileUtils::getFileData(const std::string& fullPath, std::size_t maxBytes,
                                                           std::string* problem) const {
    FileContents contents = readRegularFile(fullPath, maxBytes);
    // Overwritten on success too, with an empty text.
    if (problem) *problem = contents.problem;
    return std::move(contents.bytes);
}

FileContents FileUtils::readRegularFile(const std::string& path, std::size_t maxBytes, Oversize oversize) {
    FileContents contents;
    // Non-blocking: opening a FIFO with no writer would otherwise wait for one.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        contents.problem = openProblem(errno);
        return contents;
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the file checked is the file read even if
    // the path is replaced meanwhile.
    if (::fstat(file.get(), &info) != 0) {
        contents.problem = std::strerror(errno);
        return contents;
    }
    contents.problem = notRegular(info.st_mode);
    if (!contents.problem.empty()) return contents;
    // Set before the size check, so a refused file still reports its size.
    contents.size = static_cast<uint64_t>(info.st_size);
    if (contents.size > maxBytes && oversize == Oversize::Refuse) {
        contents.problem = tooLarge(contents.size, maxBytes);
        return contents;
    }
    // One byte past the bound tells a file that grew since fstat from one that fits.
    const bool keepStart = oversize == Oversize::KeepStart;
    // With maxBytes 10, a file that has grown to 15 yields 11 bytes and is refused below.
    // KeepStart reads at most 10, so that check never stops it.
    auto bytes = readUpTo(file.get(), keepStart ? maxBytes : maxBytes + 1, contents.size);
    if (!bytes) {
        contents.problem = std::strerror(errno);
        return contents;
    }
    if (bytes->size() > maxBytes) {
        contents.problem = tooLarge(bytes->size(), maxBytes);
        return contents;
    }
    contents.bytes = std::move(bytes);
    return contents;
}

// Gives the same texts as readRegularFile without opening the file; empty means no problem was
// found. A later read can still fail, for instance for lack of permission.
std::string FileUtils::regularFileProblem(const std::string& path, std::size_t maxBytes) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return openProblem(errno);
    std::string problem = notRegular(info.st_mode);
    if (problem.empty() && static_cast<uint64_t>(info.st_size) > maxBytes) {
        problem = tooLarge(static_cast<uint64_t>(info.st_size), maxBytes);
    }
    return problem;
}

}  // namespace engine
