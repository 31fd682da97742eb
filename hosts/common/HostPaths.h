#pragma once
// Where a host finds its resources and keeps the game's writable files and its own settings.
#include <string>
#include <vector>

namespace host {

// Directory of the running executable (from /proc/self/exe); "." when it cannot be read.
std::string executableDir();

// The places the packaged resources are looked for, in order: "Resources" beside the
// executable (a build directory), "../share/tissueball" from it (an installed prefix), then
// $TISSUEBALL_RESOURCES when it is set.
std::vector<std::string> resourceCandidates();
// Whether dir holds the packaged resources (the tables are the part nothing runs without).
bool holdsResources(const std::string& dir);
// The first candidate that holds the resources; empty when none does.
std::string findResourceDir(const std::vector<std::string>& candidates);
// "cannot find the game's resources; looked in A, B and C", for when findResourceDir found none.
std::string missingResourcesMessage(const std::vector<std::string>& candidates);

// The desktop game's writable directory: $XDG_DATA_HOME/tissueball/, else ~/.local/share/tissueball/.
std::string desktopWritableDir();
// The desktop game's settings directory: $XDG_CONFIG_HOME/tissueball/, else ~/.config/tissueball/.
std::string desktopConfigDir();

// dir made absolute against the working directory now and normalised, so that later joins
// with it do not depend on where the process stands. Empty stays empty.
std::string absoluteDir(const std::string& dir);
// Creates the directory and its parents when missing; false (with a log line) when it cannot.
bool ensureDirectory(const std::string& dir);
// dir + "/" + name, without doubling the slash.
std::string joinPath(const std::string& dir, const std::string& name);

}  // namespace host
