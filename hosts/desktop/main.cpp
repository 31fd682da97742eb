// tissueball: the game in a window on the desktop.
#include <cstdio>

#include "DesktopHost.h"
#include "DesktopOptions.h"
#include "HostLog.h"
#include "Version.h"

int main(int argc, char** argv) {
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
    DesktopHost host(*parsed.options);
    return host.run();
}
