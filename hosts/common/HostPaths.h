#pragma once
// Where a host finds its resources and keeps the game's writable files.
#include <string>

namespace host {

// Directory of the running executable (from /proc/self/exe); "." when it cannot be read.
std::string executableDir();
// The packaged resources beside the executable.
std::string defaultResourceDir();
// The desktop game's writable directory: $XDG_DATA_HOME/tissueball/, else ~/.local/share/tissueball/.
std::string desktopWritableDir();

// Creates the directory and its parents when missing; false (with a log line) when it cannot.
bool ensureDirectory(const std::string& dir);
// Copies a file, replacing the target; false (with a log line) when it cannot.
bool copyFile(const std::string& from, const std::string& to);
// dir + "/" + name, without doubling the slash.
std::string joinPath(const std::string& dir, const std::string& name);

}  // namespace host
