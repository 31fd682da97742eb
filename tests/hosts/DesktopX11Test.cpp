// The desktop window on a real window system: a virtual X display (Xvfb) with a window manager
// (openbox) that frames windows as a desktop does. What the window manager is told and where it
// puts the window cannot be seen under SDL's dummy driver.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <json/writer.h>

#include <gtest/gtest.h>

#include "MessageWindow.h"
#include "hosts/HeadlessProcess.h"

using namespace hosttest;

extern char** environ;

namespace {

// A program left running in the background until the end of the test, then stopped.
class Background {
public:
    Background(std::vector<std::string> args, const std::vector<std::pair<int, int>>& fds = {}) {
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        for (const auto& [from, to] : fds) posix_spawn_file_actions_adddup2(&files, from, to);
        if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    ~Background() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    bool started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

bool waitFor(const std::function<bool()>& done, int seconds = 120) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// Xvfb on a display number of its own choosing, with openbox managing it.
class VirtualDesktop {
public:
    VirtualDesktop() {
        int numberPipe[2];
        if (pipe(numberPipe) != 0) return;
        server_.emplace(std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen",
                                                 "0", "1600x1000x24"},
                        std::vector<std::pair<int, int>>{{numberPipe[1], 3}});
        close(numberPipe[1]);
        std::string number;
        pollfd ready{numberPipe[0], POLLIN, 0};
        char chunk[32];
        while (number.find('\n') == std::string::npos && poll(&ready, 1, 60000) > 0) {
            const ssize_t got = read(numberPipe[0], chunk, sizeof chunk);
            if (got <= 0) break;
            number.append(chunk, static_cast<std::size_t>(got));
        }
        close(numberPipe[0]);
        if (number.find('\n') == std::string::npos) return;
        number.resize(number.find('\n'));
        display_ = std::string(":").append(number);

        // openbox finds its display in the environment; the programs of the tests are given theirs.
        const char* before = std::getenv("DISPLAY");
        const std::string kept = before ? before : "";
        setenv("DISPLAY", display_.c_str(), 1);
        manager_.emplace(std::vector<std::string>{"/usr/bin/openbox", "--sm-disable"});
        if (before) setenv("DISPLAY", kept.c_str(), 1);
        else unsetenv("DISPLAY");
        managed_ = waitFor([&] { return x11("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).find("window id") != std::string::npos; });
    }

    bool ready() const { return managed_; }
    const std::string& display() const { return display_; }

    // What an X tool prints about this display.
    std::string x11(const std::string& tool, const std::vector<std::string>& args) const {
        const ScratchDir scratch;
        std::vector<std::string> all = {"/usr/bin/" + tool, "-display", display_};
        all.insert(all.end(), args.begin(), args.end());
        return runProcess(scratch, {all, {}, {}}).out;
    }

private:
    std::optional<Background> server_;
    std::optional<Background> manager_;
    std::string display_;
    bool managed_ = false;
};

struct SeenWindow {
    std::string id;
    std::string instance, windowClass;
    int x = 0, y = 0;  // the inside, on the screen
};

// The game's window as the window system has it, once it is there. xwininfo's line for it:
//   0x400008 "Tissue Ball": ("instance" "class")  960x640+1+20  +101+120
std::optional<SeenWindow> findWindow(const VirtualDesktop& desktop) {
    const std::string tree = desktop.x11("xwininfo", {"-root", "-tree"});
    const std::size_t title = tree.find(" \"Tissue Ball\": (\"");
    if (title == std::string::npos) return std::nullopt;
    const std::size_t start = tree.rfind('\n', title) + 1;  // npos + 1: the first line's start
    const std::string text = tree.substr(start, tree.find('\n', title) - start);
    const std::size_t open = text.find("(\""), between = text.find("\" \"", open), close = text.find("\")", between);
    const std::size_t place = text.rfind(" +");
    SeenWindow seen;
    const std::size_t idStart = text.find_first_not_of(' ');
    seen.id = text.substr(idStart, text.find(' ', idStart) - idStart);
    if (between == std::string::npos || close == std::string::npos || place == std::string::npos ||
        std::sscanf(text.c_str() + place, " +%d+%d", &seen.x, &seen.y) != 2) {
        return std::nullopt;
    }
    seen.instance = text.substr(open + 2, between - open - 2);
    seen.windowClass = text.substr(between + 3, close - between - 3);
    return seen;
}

// A desktop program on the virtual display (its error output a file, as when started from the
// desktop's menu), until `stop` is called.
class DrivenGame {
public:
    // The desktop host driven by EVENTS.
    DrivenGame(const ScratchDir& scratch, const VirtualDesktop& desktop, const std::string& events)
        : DrivenGame(scratch, desktop,
                     {TB_DESKTOP_DRIVER, writeEvents(scratch, events), "--writable", scratch.file("writable")}) {}

    DrivenGame(const ScratchDir& scratch, const VirtualDesktop& desktop, const std::vector<std::string>& args)
        : scratch_(scratch) {
        ProcessRun run{args,
                       {"DISPLAY=" + desktop.display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                        "XDG_CONFIG_HOME=" + scratch.file("config"),
                        // The GL driver SDL loads is unloaded at the end, and what it keeps cannot be
                        // named or told apart; the leak checker looks at the game under the dummy driver.
                        "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:halt_on_error=1"},
                       {}};
        run.terminateOnceExists = scratch.file("stop");
        std::filesystem::remove(run.terminateOnceExists);
        result_ = std::async(std::launch::async, [this, run] { return runProcess(runScratch_, run); });
    }
    // Asks the game to quit, as the desktop does at log-out; its exit and what it wrote.
    HeadlessResult stop() {
        std::ofstream(scratch_.file("stop")) << "";
        return result_.get();
    }

private:
    static std::string writeEvents(const ScratchDir& scratch, const std::string& events) {
        std::ofstream(scratch.file("events.txt")) << events;
        return scratch.file("events.txt");
    }

    const ScratchDir& scratch_;
    const ScratchDir runScratch_;
    std::future<HeadlessResult> result_;
};

Json::Value settingsOf(const ScratchDir& scratch) {
    return parseJson(readText(scratch.file("config/tissueball/settings.json")));
}

}  // namespace

TEST(DesktopOnX11, TheWindowComesBackWhereItWasWithItsMinimumAndTheEntrysClass) {
    const VirtualDesktop desktop;
    ASSERT_TRUE(desktop.ready()) << "no virtual display with a window manager (Xvfb, openbox: tools/setup.sh installs them)";
    const ScratchDir scratch;
    std::filesystem::create_directories(scratch.file("config/tissueball"));
    std::ofstream(scratch.file("config/tissueball/settings.json")) << R"({"width": 960, "height": 640, "x": 100, "y": 100})";

    // Moved by the player (here by the window manager, asked by the driver), then closed.
    std::optional<SeenWindow> seen;
    {
        DrivenGame game(scratch, desktop, "30 move 300 200\n");
        EXPECT_TRUE(waitFor([&] { return (seen = findWindow(desktop)) && seen->x == 300 && seen->y == 200; }))
            << desktop.x11("xwininfo", {"-root", "-tree"});
        if (seen) {
            EXPECT_EQ(seen->windowClass, "org.tissueball.TissueBall") << "the desktop entry's StartupWMClass";
            EXPECT_NE(desktop.x11("xprop", {"-id", seen->id, "WM_NORMAL_HINTS"}).find("program specified minimum size: 480 by 320"),
                      std::string::npos)
                << desktop.x11("xprop", {"-id", seen->id, "WM_NORMAL_HINTS"});
        }
        const HeadlessResult closed = game.stop();
        EXPECT_EQ(closed.exitCode, 0) << closed.err;
    }

    // Opened again, twice: the inside is where it was, not a frame's border further each time.
    for (int reopening = 1; reopening <= 2; ++reopening) {
        const Json::Value kept = settingsOf(scratch);
        DrivenGame game(scratch, desktop, "");
        EXPECT_TRUE(waitFor([&] { return (seen = findWindow(desktop)) && (seen->x != 0 || seen->y != 0); }));
        ASSERT_TRUE(seen);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the window manager's placing settles
        seen = findWindow(desktop);
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->x, 300) << "reopening " << reopening << " from " << kept;
        EXPECT_EQ(seen->y, 200) << "reopening " << reopening << " from " << kept;
        EXPECT_NE(desktop.x11("xprop", {"-id", seen->id, "WM_NORMAL_HINTS"}).find("minimum size: 480 by 320"),
                  std::string::npos);
        const HeadlessResult closed = game.stop();
        EXPECT_EQ(closed.exitCode, 0) << closed.err;
        EXPECT_EQ(settingsOf(scratch)["x"], kept["x"]) << "reopening " << reopening;
        EXPECT_EQ(settingsOf(scratch)["y"], kept["y"]) << "reopening " << reopening;
    }
}

// Started from the desktop's menu, a refusal to start cannot be left to the error output: it is
// shown in a window of its own (and still written there).
TEST(DesktopOnX11, AStartUpRefusalIsShownInAWindowToo) {
    const VirtualDesktop desktop;
    ASSERT_TRUE(desktop.ready()) << "no virtual display with a window manager (Xvfb, openbox: tools/setup.sh installs them)";
    const ScratchDir scratch;
    HeadlessPipe first(scratch);  // another copy holds the writable directory
    ASSERT_TRUE(first.started());
    first.send("dump");
    ASSERT_FALSE(first.readLine(kReplyMs).empty());

    DrivenGame second(scratch, desktop, std::vector<std::string>{TB_DESKTOP, "--writable", scratch.file("writable")});
    std::optional<SeenWindow> seen;
    const bool shown = waitFor([&] { return (seen = findWindow(desktop)).has_value(); });
    const std::string windows = desktop.x11("xwininfo", {"-root", "-tree"});
    const HeadlessResult refused = second.stop();
    EXPECT_TRUE(shown) << windows << refused.err;
    if (seen) {
        EXPECT_EQ(seen->windowClass, "org.tissueball.TissueBall");
    }
    EXPECT_EQ(refused.exitCode, 2) << refused.err;
    EXPECT_NE(refused.err.find("another copy of the game is running on " + scratch.file("writable")), std::string::npos)
        << refused.err;
    first.send("quit");
    EXPECT_EQ(first.finish(), 0);
}

// A failed save while playing: the message comes in a window of its own beside the game's, and
// the game goes on once it is dismissed (here by the desktop asking the game to quit).
TEST(DesktopOnX11, AFailedSaveIsShownBesideTheGame) {
    const VirtualDesktop desktop;
    ASSERT_TRUE(desktop.ready()) << "no virtual display with a window manager (Xvfb, openbox: tools/setup.sh installs them)";
    const ScratchDir scratch;
    DrivenGame game(scratch, desktop, "30 save-fails\n");
    const auto windows = [&] {
        const std::string tree = desktop.x11("xwininfo", {"-root", "-tree"});
        std::size_t count = 0;
        for (std::size_t at = tree.find("\"Tissue Ball\": ("); at != std::string::npos;
             at = tree.find("\"Tissue Ball\": (", at + 1)) {
            ++count;
        }
        return count;
    };
    const bool shown = waitFor([&] { return windows() == 2; });
    const std::string tree = desktop.x11("xwininfo", {"-root", "-tree"});
    const HeadlessResult ended = game.stop();
    EXPECT_TRUE(shown) << tree << ended.err;
    EXPECT_NE(tree.find(std::to_string(MessageWindow::kWidth) + "x"), std::string::npos) << tree;
    EXPECT_EQ(ended.exitCode, 0) << ended.err;
}
