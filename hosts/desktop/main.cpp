// The game in a window on the desktop: the desktop program's entry, which the tissueball
// launcher finds and calls.
#include <cstdio>

#include "DesktopHost.h"
#include "DesktopOptions.h"
#include "HostLog.h"
#include "HostPaths.h"
#include "Version.h"
#include "WritableDir.h"

extern "C" int tb_desktop_main(int argc, char** argv) {
    const DesktopOptionsResult parsed = parseDesktopOptions(argc, argv);
    if (parsed.helpAsked) {
        std::fputs(desktopHelp().c_str(), stdout);
        return 0;
    }
    if (parsed.versionAsked) {
        std::printf("tissueball %s\n", host::version());
        return 0;
    }
    if (!parsed.options) {
        host::logLine("tissueball: %s\n%s", parsed.error.c_str(), desktopUsage());
        return 2;
    }
    // Before any window: a directory that cannot hold saves, or another copy on it, stops here.
    const std::string writable = host::absoluteDir(
        parsed.options->writableDir.empty() ? host::desktopWritableDir() : parsed.options->writableDir);
    const auto lock = host::claimWritableDir("tissueball", writable);
    if (!lock) return host::kExitWritableDir;
    DesktopHost host(*parsed.options);
    return host.run();
}
