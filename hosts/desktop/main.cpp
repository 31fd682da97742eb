// The game in a window on the desktop: the desktop program's entry, which the tissueball
// launcher finds and calls.
#include <cstdio>

#include "DesktopHost.h"
#include "DesktopOptions.h"
#include "HostLog.h"
#include "HostPaths.h"
#include "MessageWindow.h"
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
    std::string refusal;
    const auto lock = host::claimWritableDir("tissueball", writable, &refusal);
    if (!lock) {
        const bool running = refusal.rfind("another copy", 0) == 0;
        tellPlayerAtStartUp(running ? "게임이 이미 실행 중이라 하나 더 시작하지 않습니다."
                                    : "진행 상황을 저장할 폴더를 쓸 수 없어 게임을 시작하지 않습니다.",
                            refusal);
        return host::kExitWritableDir;
    }
    DesktopHost host(*parsed.options);
    return host.run();
}
