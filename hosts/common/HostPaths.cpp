/*
 * Builds and checks the directories a host works with. For resources, resourceCandidates lists the
 * places, findResourceDir takes the first that passes holdsResources, and missingResourcesMessage
 * words the failure from the same list. The writable and settings directories come from the
 * environment through xdgDir and are only named here; ensureDirectory is what creates one.
 */
#include "HostPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "HostLog.h"

namespace fs = std::filesystem;

namespace host {

namespace {

constexpr const char* kResourceMarker = "dat/init.dat";
constexpr const char* kResourceVariable = "TISSUEBALL_RESOURCES";

// $VARIABLE/tissueball when VARIABLE holds an absolute path (the XDG rule), else ~/FALLBACK/tissueball.
std::string xdgDir(const char* variable, const char* fallback) {
    // A relative value is ignored as if unset. With no usable HOME either, the result is
    // "./tissueball", which depends on the working directory.
    const char* base = std::getenv(variable);
    if (base && base[0] == '/') return joinPath(base, "tissueball");
    const char* home = std::getenv("HOME");
    const std::string root = home && home[0] ? joinPath(home, fallback) : std::string(".");
    return joinPath(root, "tissueball");
}

}  // namespace

std::string executableDir() {
    std::error_code error;
    // The link names the executable itself, so the result does not depend on the working directory
    // or on how the program was started.
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error || !exe.has_parent_path()) return ".";
    return exe.parent_path().string();
}

std::vector<std::string> resourceCandidates() {
    const fs::path exe = executableDir();
    // For an executable in /opt/game/bin these are /opt/game/bin/Resources and
    // /opt/game/share/tissueball.
    std::vector<std::string> candidates = {(exe / "Resources").string(),
                                           (exe.parent_path() / "share/tissueball").string()};
    const char* variable = std::getenv(kResourceVariable);
    // Added last, so the variable does not override resources found in the first two places.
    if (variable && variable[0]) candidates.push_back(absoluteDir(variable));
    return candidates;
}

bool holdsResources(const std::string& dir) {
    std::error_code error;
    // With the error_code overload a missing or unreadable path gives false instead of an
    // exception.
    return fs::is_regular_file(joinPath(dir, kResourceMarker), error);
}

std::string findResourceDir(const std::vector<std::string>& candidates) {
    for (const std::string& dir : candidates) {
        if (holdsResources(dir)) return dir;
    }
    return {};
}

std::string missingResourcesMessage(const std::vector<std::string>& candidates) {
    std::string places;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // The last name gets " and ", earlier ones a comma: three places read "A, B and C", two
        // read "A and B".
        if (i > 0) places += i + 1 == candidates.size() ? " and " : ", ";
        places += candidates[i];
    }
    const char* variable = std::getenv(kResourceVariable);
    const std::string unset = variable && variable[0] ? "" : std::string(" (") + kResourceVariable + " is unset)";
    return std::string("cannot find the game's resources (") + kResourceMarker + "); looked in " + places + unset;
}

std::string desktopWritableDir() { return xdgDir("XDG_DATA_HOME", ".local/share"); }

std::string desktopConfigDir() { return xdgDir("XDG_CONFIG_HOME", ".config"); }

std::string absoluteDir(const std::string& dir) {
    if (dir.empty()) return dir;
    std::error_code error;
    const fs::path absolute = fs::absolute(dir, error);
    if (error) return dir;
    // Works on the text alone: "/a/./b/../c/" becomes "/a/c/", then "/a/c" below. Symbolic links
    // are not resolved and the directory need not exist.
    std::string normal = absolute.lexically_normal().string();
    // "/a/b/" and "/a/b" are the same directory; keep one spelling (but "/" stays).
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

bool ensureDirectory(const std::string& dir) {
    std::error_code error;
    fs::create_directories(dir, error);
    // An existing directory is no error for create_directories; the second test makes sure that
    // what stands there really is a directory.
    if (error || !fs::is_directory(dir, error)) {
        logLine("cannot create the directory %s (%s)", dir.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace host
