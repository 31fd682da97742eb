#include "HostPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "HostLog.h"

namespace fs = std::filesystem;

namespace host {

std::string executableDir() {
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error || !exe.has_parent_path()) return ".";
    return exe.parent_path().string();
}

std::string defaultResourceDir() { return joinPath(executableDir(), "Resources"); }

std::string desktopWritableDir() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return joinPath(dataHome, "tissueball");
    const char* home = std::getenv("HOME");
    const std::string base = home && home[0] ? joinPath(home, ".local/share") : std::string(".");
    return joinPath(base, "tissueball");
}

bool ensureDirectory(const std::string& dir) {
    std::error_code error;
    fs::create_directories(dir, error);
    if (error || !fs::is_directory(dir, error)) {
        logLine("cannot create the directory %s (%s)", dir.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

bool copyFile(const std::string& from, const std::string& to) {
    std::error_code error;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    if (error) {
        logLine("cannot copy %s to %s (%s)", from.c_str(), to.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace host
