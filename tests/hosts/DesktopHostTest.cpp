// The desktop program as a player starts it: its command line, its checks before any window,
// and, through a driver that pushes input into its event queue under SDL's dummy video driver,
// the letterboxed touches, the keys, the remembered window and the background.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <json/writer.h>

#include <gtest/gtest.h>

#include "DailyPresent.h"
#include "hosts/HeadlessProcess.h"

using namespace hosttest;

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The desktop program with no display to be found unless a test gives one.
HeadlessResult runDesktop(const ScratchDir& scratch, const std::vector<std::string>& args,
                          std::vector<std::string> environment = {}) {
    std::vector<std::string> all = {TB_DESKTOP};
    all.insert(all.end(), args.begin(), args.end());
    const std::vector<std::string> defaults = {
        "SDL_VIDEODRIVER=", "DISPLAY=", "WAYLAND_DISPLAY=", "XDG_DATA_HOME=" + scratch.file("data"),
        "XDG_CONFIG_HOME=" + scratch.file("config"),
        // Under the leak checker: what libdbus keeps when SDL asks it about a display is not ours.
        std::string("LSAN_OPTIONS=suppressions=") + TB_SOURCE_DIR + "/tests/hosts/dbus-leaks.supp"};
    for (const std::string& setting : defaults) {
        const std::string name = setting.substr(0, setting.find('=') + 1);
        bool given = false;
        for (const std::string& other : environment) given = given || other.rfind(name, 0) == 0;
        if (!given) environment.push_back(setting);
    }
    return runProcess(scratch, {all, environment, {}});
}

// The driven desktop host: EVENTS as tb_desktop_driver reads them, the settings under scratch.
HeadlessResult runDriven(const ScratchDir& scratch, const std::string& events,
                         const std::vector<std::string>& args = {}, const std::vector<std::string>& extraEnv = {}) {
    std::ofstream(scratch.file("events.txt")) << events;
    std::vector<std::string> all = {TB_DESKTOP_DRIVER, scratch.file("events.txt"), "--writable",
                                    scratch.file("writable"), "--record", scratch.file("session.txt")};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<std::string> environment = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                            "XDG_CONFIG_HOME=" + scratch.file("config")};
    environment.insert(environment.end(), extraEnv.begin(), extraEnv.end());
    return runProcess(scratch, {all, environment, {}});
}

void writeSettings(const ScratchDir& scratch, const std::string& json) {
    std::filesystem::create_directories(scratch.file("config/tissueball"));
    std::ofstream(scratch.file("config/tissueball/settings.json")) << json;
}

// The recorded lines that are not frame counts or comments.
std::vector<std::string> recordedInput(const ScratchDir& scratch) {
    std::vector<std::string> lines;
    std::istringstream in(readText(scratch.file("session.txt")));
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#' || line.rfind("frames ", 0) == 0 || line == "startup-complete") continue;
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

TEST(DesktopHost, CommandLineAndDirectoryErrorsComeBeforeAnyWindow) {
    // With a display that cannot be opened: an error about the options or the directories must
    // not be hidden behind (or preceded by) a try at the window.
    const ScratchDir scratch;
    const struct {
        std::vector<std::string> args;
        int exitCode;
        const char* says;
    } cases[] = {
        {{"--market", "99999999999"}, 2, "--market 99999999999 is out of range (-2147483648 to 2147483647)"},
        {{"--market", "-2147483649"}, 2, "out of range"},
        {{"--market", "five"}, 2, "--market needs a whole number, not 'five'"},
        {{"--market"}, 2, "--market needs a number"},
        {{"--record"}, 2, "--record needs a file"},
        {{"--lang"}, 2, "--lang needs ko or en"},
        {{"--lang", "fr"}, 2, "--lang takes ko or en (got 'fr')"},
        {{"--fullscreen"}, 2, "unknown argument --fullscreen"},
        {{"--writable", "/proc/no-such-place"}, 2, "cannot create the directory /proc/no-such-place"},
        {{"--record", "/proc/no-such-place/session.txt"}, 2, "cannot write the recording"},
    };
    for (const auto& c : cases) {
        const HeadlessResult run = runDesktop(scratch, c.args, {"DISPLAY=:93"});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.says;
        EXPECT_TRUE(contains(run.err, c.says)) << run.err;
        EXPECT_FALSE(contains(run.err, "display")) << run.err;
    }
}

// One copy of the game a writable directory: a second one stops before it opens a window.
TEST(DesktopHost, ASecondCopyOnTheSameDirectoryStopsBeforeAnyWindow) {
    const ScratchDir scratch;
    HeadlessPipe first(scratch);
    ASSERT_TRUE(first.started());
    first.send("dump");
    ASSERT_FALSE(first.readLine(kReplyMs).empty());
    const HeadlessResult second = runDesktop(scratch, {"--writable", scratch.file("writable")}, {"DISPLAY=:93"});
    EXPECT_EQ(second.exitCode, 2);
    EXPECT_TRUE(contains(second.err, "another copy of the game is running on " + scratch.file("writable")))
        << second.err;
    EXPECT_FALSE(contains(second.err, "display")) << second.err;
    first.send("quit");
    EXPECT_EQ(first.finish(), 0);
}

TEST(DesktopHost, DisplayProblemsSayWhatIsWrong) {
    const ScratchDir scratch;
    const HeadlessResult unreachable = runDesktop(scratch, {}, {"DISPLAY=:93"});
    EXPECT_EQ(unreachable.exitCode, 1);
    EXPECT_TRUE(contains(unreachable.err, "cannot open the display DISPLAY=:93")) << unreachable.err;
    EXPECT_FALSE(contains(unreachable.err, "unset")) << unreachable.err;

    const HeadlessResult none = runDesktop(scratch, {});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(contains(none.err, "DISPLAY and WAYLAND_DISPLAY are unset")) << none.err;
    EXPECT_TRUE(contains(none.err, "tissueball-headless")) << none.err;
}

TEST(DesktopHost, HelpAndVersion) {
    const ScratchDir scratch;
    const HeadlessResult help = runDesktop(scratch, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* part : {"--writable DIR", "--market N", "--no-banner", "--demo", "--record FILE", "--stand-in-store", "--version",
                             "F11", "Alt+Enter", "Ctrl+Q", "Esc", "left mouse button", "TISSUEBALL_RESOURCES"}) {
        EXPECT_TRUE(contains(help.out, part)) << part << " missing from:\n" << help.out;
    }
    // Where this user's files are, not only the rule.
    EXPECT_TRUE(contains(help.out, scratch.file("data/tissueball/data.sav"))) << help.out;
    EXPECT_TRUE(contains(help.out, scratch.file("config/tissueball/settings.json"))) << help.out;

    const HeadlessResult version = runDesktop(scratch, {"--version"});
    const HeadlessResult headless = runProcess(scratch, {{TB_HEADLESS, "--version"}, {}, {}});
    // "tissueball MAJOR.MINOR.PATCH", the same number for both programs.
    int major = -1, minor = -1, patch = -1;
    char end = 0;
    ASSERT_EQ(std::sscanf(version.out.c_str(), "tissueball %d.%d.%d%c", &major, &minor, &patch, &end), 4) << version.out;
    EXPECT_EQ(end, '\n') << version.out;
    const std::string number = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
    EXPECT_EQ(version.out, "tissueball " + number + "\n");
    EXPECT_EQ(headless.out, "tissueball-headless " + number + "\n");
}

TEST(DesktopHost, TouchesAreMappedThroughTheLetterbox) {
    const ScratchDir scratch;
    writeSettings(scratch, "{\"width\": 1200, \"height\": 640}");  // bars of 120 pixels left and right
    const HeadlessResult run = runDriven(scratch,
                                         "5 press 600 320\n6 release 600 320\n"
                                         "7 press 60 320\n8 release 60 320\n"  // on a bar: no touch
                                         "10 resize 960 800\n"                  // bars of 80 above and below
                                         "12 press 240 560\n13 drag 480 10\n14 release 480 10\n"
                                         "20 key ctrl+q\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> expected = {
        "down 480 320 0", "up 480 320 0",                      // the centre of the window is the field's
        "down 240 160 0", "move 480 640 0", "up 480 640 0",  // a drag off the field stays on its edge
    };
    EXPECT_EQ(recordedInput(scratch), expected) << readText(scratch.file("session.txt"));

    // The recording is a script the headless host plays to its end.
    const HeadlessResult replay =
        runProcess(scratch, {{TB_HEADLESS, "--resources", TB_RESOURCES_DIR, scratch.file("session.txt")}});
    EXPECT_EQ(replay.exitCode, 0) << replay.err;
}

TEST(DesktopHost, FullScreenKeysAndQuitRememberTheWindow) {
    const ScratchDir scratch;
    writeSettings(scratch, "{\"width\": 1000, \"height\": 700}");
    const HeadlessResult first = runDriven(scratch, "5 resize 1100 800\n8 key f11\n12 key ctrl+q\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const Json::Value full = parseJson(readText(scratch.file("config/tissueball/settings.json")));
    EXPECT_TRUE(full["fullscreen"].asBool()) << full;
    EXPECT_EQ(full["width"].asInt(), 1100) << full;  // the window's own size, for when it leaves full screen
    EXPECT_EQ(full["height"].asInt(), 800) << full;

    const HeadlessResult second = runDriven(scratch, "5 key alt+enter\n10 key ctrl+q\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const Json::Value windowed = parseJson(readText(scratch.file("config/tissueball/settings.json")));
    EXPECT_FALSE(windowed["fullscreen"].asBool()) << windowed;
    EXPECT_EQ(windowed["width"].asInt(), 1100) << windowed;

    // The window never shrinks below its minimum.
    const HeadlessResult third = runDriven(scratch, "5 resize 200 100\n10 key ctrl+q\n");
    ASSERT_EQ(third.exitCode, 0) << third.err;
    const Json::Value small = parseJson(readText(scratch.file("config/tissueball/settings.json")));
    EXPECT_EQ(small["width"].asInt(), 480) << small;
    EXPECT_EQ(small["height"].asInt(), 320) << small;
}

// The game's language: the system's (Korean where Korean comes before English), until --lang
// chooses one, which the settings keep for the next runs. The banner the game is handed shows it.
TEST(DesktopHost, TheLanguageFollowsTheSystemUntilChosenAndIsRemembered) {
    const ScratchDir scratch;
    const std::string korean = readText(std::string(TB_RESOURCES_DIR) + "/host/bannerImage.png");
    const std::string english = readText(std::string(TB_RESOURCES_DIR) + "/en/host/bannerImage.png");
    ASSERT_NE(korean, english);
    const auto system = [](const char* lang) {
        return std::vector<std::string>{"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", std::string("LANG=") + lang};
    };
    const struct {
        std::vector<std::string> args;
        const char* lang;
        const std::string& banner;
        const char* remembered;  // in settings.json afterwards; "" none
    } runs[] = {
        {{}, "ko_KR.UTF-8", korean, ""},
        {{}, "en_GB.UTF-8", english, ""},
        {{}, "fr_FR.UTF-8", english, ""},
        {{"--lang", "en"}, "ko_KR.UTF-8", english, "en"},
        {{}, "ko_KR.UTF-8", english, "en"},
        {{"--lang", "ko"}, "en_US.UTF-8", korean, "ko"},
        {{}, "en_US.UTF-8", korean, "ko"},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(std::string(run.lang) + (run.args.empty() ? "" : " --lang " + run.args[1]));
        const HeadlessResult result = runDriven(scratch, "5 key ctrl+q\n", run.args, system(run.lang));
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_TRUE(readText(scratch.file("writable/bannerImage.png")) == run.banner);
        const Json::Value settings = parseJson(readText(scratch.file("config/tissueball/settings.json")));
        EXPECT_EQ(settings.get("language", "").asString(), run.remembered) << settings;
    }
    writeSettings(scratch, "{\"language\": \"klingon\"}");
    const HeadlessResult broken = runDriven(scratch, "5 key ctrl+q\n", {}, system("ko_KR.UTF-8"));
    ASSERT_EQ(broken.exitCode, 0) << broken.err;
    EXPECT_TRUE(contains(broken.err, "language is \"klingon\", not \"ko\" or \"en\"")) << broken.err;
    EXPECT_TRUE(readText(scratch.file("writable/bannerImage.png")) == korean);
}

// Where no one can see a window (SDL's dummy driver), a failed save is only in the log: nothing
// waits for a click that cannot come.
TEST(DesktopHost, AFailedSaveWithNoOneToSeeItDoesNotStopTheGame) {
    const ScratchDir scratch;
    const HeadlessResult run = runDriven(scratch, "10 save-fails\n20 save-fails\n30 key ctrl+q\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST(DesktopHost, NothingRunsWhileInTheBackground) {
    // Focus lost: the game is paused and no frame runs (so nothing is drawn) until focus returns,
    // however long that takes; a finger held down is cancelled on the way out.
    const ScratchDir scratch;
    const HeadlessResult run =
        runDriven(scratch, "20 press 480 320\n30 focus-lost\n30 idle 3\n30 focus-gained\n40 key escape\n50 key ctrl+q\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string session = readText(scratch.file("session.txt"));
    EXPECT_TRUE(contains(session, "\ncancel 0 480 320\nbackground\nforeground\n")) << session;
    EXPECT_EQ(recordedInput(scratch),
              (std::vector<std::string>{"down 480 320 0", "cancel 0 480 320", "background", "foreground", "back"}));
}

namespace {

// A game past its prologue in scratch/writable, so that the desktop starts on the title.
void playThroughThePrologue(const ScratchDir& scratch) {
    std::string script = "wait 0.1\nstartup-complete\nwait 8\n";
    for (int page = 2; page <= 5; ++page) script += "drag 800 320 160 320 0.3\nwait 0.8\n";
    script += "tap 870 125\nwait 2\ndump\n";  // the prologue's last page: its right button
    const HeadlessResult run = runHeadless(scratch, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.json().back()["data"]["prologueSeen"].asInt(), 1) << run.out;
}

// The title's menu, in window pixels (a 960x640 window): the present box and the free-medal button.
// It takes touches some 10 s after launch (start-up screens, title intro).
constexpr const char* kTapPresent = "720 press 453 568\n722 release 453 568\n";
constexpr const char* kTapPresentAgain = "800 press 453 568\n802 release 453 568\n";
constexpr const char* kTapFreeMedals = "860 press 544 570\n862 release 544 570\n";

}  // namespace

// No store by default: the free-medal button only tells that there is none. The present box
// gives 100 medals once a day, kept in the settings file beside the window's (a broken day there
// counts as not taken), through the store's delivery, which the recording replays.
TEST(DesktopHost, WithoutAStoreThePresentBoxGivesOnePresentADay) {
    const ScratchDir scratch;
    playThroughThePrologue(scratch);
    writeSettings(scratch, "{\"width\": 960, \"height\": 640, \"presentDay\": \"soon\"}");
    const HeadlessResult run =
        runDriven(scratch, std::string(kTapPresent) + kTapPresentAgain + kTapFreeMedals + "900 key ctrl+q\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string today = host::DailyPresent::localDay(std::time(nullptr));
    for (const std::string& line :
         {std::string("the day of the last present (\"soon\") is not a date; counted as not taken"),
          std::string("host: today's present, 100 medals (as product 2287)"),
          "host: today's present (" + today + ") is taken already", std::string("host: no free-medal store here")}) {
        EXPECT_TRUE(contains(run.err, line)) << line << " missing from:\n" << run.err;
    }
    const Json::Value settings = parseJson(readText(scratch.file("config/tissueball/settings.json")));
    EXPECT_EQ(settings["presentDay"].asString(), today) << settings;
    EXPECT_EQ(settings["width"].asInt(), 960) << "the window's settings stay: " << settings;

    // Given once, as the store's delivery of product 2287 (a medal a count) the replay makes too.
    const std::string session = readText(scratch.file("session.txt"));
    std::size_t deliveries = 0;
    for (std::size_t at = session.find("\ndeliver 2287 100\n"); at != std::string::npos;
         at = session.find("\ndeliver 2287 100\n", at + 1)) {
        ++deliveries;
    }
    EXPECT_EQ(deliveries, 1u) << session;
    EXPECT_FALSE(contains(session, "\ndeliver 2266")) << "no store delivered anything";
    std::ofstream(scratch.file("session.txt"), std::ios::app) << "dump\n";
    const HeadlessResult replay =
        runProcess(scratch, {{TB_HEADLESS, "--resources", TB_RESOURCES_DIR, scratch.file("session.txt")}});
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(replay.json().back()["data"]["medals"].asInt(), 200) << "100 to start, and the present";
}

// A clock set back before the day of the last present gives nothing until that day has passed;
// the stand-in store (--stand-in-store) opens the free-medal store's stand-in.
TEST(DesktopHost, AClockSetBackGivesNoSecondPresentAndTheStandInStoreIsAnOption) {
    const ScratchDir scratch;
    playThroughThePrologue(scratch);
    writeSettings(scratch, "{\"presentDay\": \"2999-12-31\"}");
    const HeadlessResult run =
        runDriven(scratch, std::string(kTapPresent) + kTapFreeMedals + "900 key ctrl+q\n", {"--stand-in-store"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(contains(run.err, "is behind the day of the last present (2999-12-31)")) << run.err;
    EXPECT_TRUE(contains(run.err, "host: the free-medal store would open here")) << run.err;
    EXPECT_FALSE(contains(run.err, "host: today's present, 100 medals")) << run.err;
    EXPECT_EQ(parseJson(readText(scratch.file("config/tissueball/settings.json")))["presentDay"].asString(),
              "2999-12-31");
    EXPECT_FALSE(contains(readText(scratch.file("session.txt")), "\ndeliver ")) << "nothing given";
}
