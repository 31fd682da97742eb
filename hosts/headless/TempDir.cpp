/*
 * Makes a uniquely named directory with mkdtemp and deletes it with the object.
 */
#include "TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "HostLog.h"
#include "HostPaths.h"

TempDir::~TempDir() {
    if (path_.empty()) return;
    // The overload with an error code does not throw, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

bool TempDir::create(const std::string& prefix) {
    const char* tmp = std::getenv("TMPDIR");
    const std::string pattern = host::joinPath(tmp && tmp[0] ? tmp : "/tmp", prefix + "XXXXXX");
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        host::logLine("cannot create a temporary directory %s (%s)", pattern.c_str(), std::strerror(errno));
        return false;
    }
    path_ = buffer.data();
    return true;
}
