// `cmake --install` into a fresh prefix gives programs that run from anywhere: they find their
// resources under the prefix, or say where they looked.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hosts/HeadlessProcess.h"

using namespace hosttest;
namespace fs = std::filesystem;

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The desktop entry, metainfo and icons are all named after this id, and StartupWMClass must equal
// it.
constexpr const char* kAppId = "org.tissueball.TissueBall";

}  // namespace

// The steps share one installed prefix and build on each other: the resources are moved away near
// the end, so checks that need them in place must come before that.
TEST(Install, InstalledProgramsRunFromAnotherDirectory) {
    const ScratchDir scratch;
    const std::string prefix = scratch.file("prefix");
    const HeadlessResult install =
        runProcess(scratch, {{TB_CMAKE, "--install", TB_BINARY_DIR, "--prefix", prefix}, {}, {}});
    // Stops the test on failure, since all that follows uses the installed files.
    ASSERT_EQ(install.exitCode, 0) << install.err;

    const std::string share = prefix + "/share";
    for (const std::string& file :
         {prefix + "/bin/tissueball", prefix + "/bin/tissueball-headless", share + "/tissueball/dat/init.dat",
          share + "/tissueball/font/heumnemo162.smf", share + "/applications/" + kAppId + ".desktop",
          share + "/metainfo/" + kAppId + ".metainfo.xml", share + "/icons/hicolor/48x48/apps/" + kAppId + ".png",
          share + "/icons/hicolor/256x256/apps/" + kAppId + ".png",
          share + "/icons/hicolor/scalable/apps/" + kAppId + ".svg"}) {
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
    }
    // --no-net keeps the validation from depending on network access.
    const HeadlessResult metainfo = runProcess(
        scratch, {{"/usr/bin/appstreamcli", "validate", "--no-net", share + "/metainfo/" + kAppId + ".metainfo.xml"}});
    EXPECT_EQ(metainfo.exitCode, 0) << metainfo.out << metainfo.err;
    const HeadlessResult entry = runProcess(
        scratch, {{"/usr/bin/desktop-file-validate", share + "/applications/" + kAppId + ".desktop"}});
    EXPECT_EQ(entry.exitCode, 0) << entry.out << entry.err;

    // Started from elsewhere, with no hint where the resources are.
    const std::string elsewhere = scratch.file("elsewhere");
    // The directory must exist before a program can start in it. It lies beside the prefix, not
    // inside it, so the resources cannot be found relative to the working directory by luck.
    fs::create_directories(elsewhere);
    // The empty value overrides one inherited from the environment of the test run. The dummy
    // audio driver lets SDL start without a sound device.
    const std::vector<std::string> noHints = {"TISSUEBALL_RESOURCES=", "SDL_AUDIODRIVER=dummy"};
    const std::string headless = prefix + "/bin/tissueball-headless";
    std::ofstream(scratch.file("script.txt")) << "wait 1\nstartup-complete\nwait 1\ndump\n";
    const HeadlessResult played = runProcess(scratch, {{headless, scratch.file("script.txt")}, noHints, elsewhere});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    // The script ends with `dump`, whose output names the current scene. Finding the logo scene
    // there shows that the game really started, beyond the exit code of 0.
    EXPECT_TRUE(contains(played.out, "\"scene\":\"LogoScene\"")) << played.out;

    // The desktop program, until it has launched the game (its save file appears), then asked to stop.
    ProcessRun desktop{{prefix + "/bin/tissueball", "--writable", "saves"},
                       {"TISSUEBALL_RESOURCES=", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                        "XDG_CONFIG_HOME=" + scratch.file("config"),
                        // Under the leak checker: what libdbus keeps when SDL asks it about a display.
                        std::string("LSAN_OPTIONS=suppressions=") + TB_SOURCE_DIR + "/tests/hosts/dbus-leaks.supp"},
                       elsewhere};
    // "--writable saves" is relative and the program starts in `elsewhere`, so this is where its
    // save appears. runProcess sends SIGTERM as soon as it does.
    desktop.terminateOnceExists = elsewhere + "/saves/data.sav";
    const HeadlessResult windowed = runProcess(scratch, desktop);
    // Zero requires the program to handle SIGTERM and exit normally; ending by the signal itself
    // would be reported as -1.
    EXPECT_EQ(windowed.exitCode, 0) << windowed.err;
    // XDG_CONFIG_HOME points into the scratch directory, so the settings are written there and not
    // to the user's own configuration.
    EXPECT_TRUE(fs::exists(scratch.file("config/tissueball/settings.json"))) << windowed.err;
    EXPECT_FALSE(contains(windowed.err, "cannot find")) << windowed.err;
    EXPECT_FALSE(contains(windowed.err, "no window icon")) << windowed.err;

    // The program copied alone elsewhere: the game's own message, not the system loader's.
    const std::string alone = scratch.file("alone");
    fs::create_directories(alone);
    // Only the executable is copied, so the library it needs is missing both beside it and in the
    // lib directory one level up.
    fs::copy_file(prefix + "/bin/tissueball", alone + "/tissueball");
    const HeadlessResult copied = runProcess(scratch, {{alone + "/tissueball"}, {"DISPLAY=:93"}, elsewhere});
    EXPECT_EQ(copied.exitCode, 2);
    // The second place is relative to the program: from `alone`, one level up is the scratch
    // directory itself, which gives lib/tissueball under it.
    EXPECT_TRUE(contains(copied.err, "the rest of the game is not beside this program (looked for tissueball-desktop.so in " +
                                         alone + " and " + scratch.file("lib/tissueball") + ")"))
        << copied.err;
    EXPECT_TRUE(contains(copied.err, "cmake --install")) << copied.err;
    EXPECT_FALSE(contains(copied.err, "cannot open shared object file")) << copied.err;

    // Without the resources under the prefix: one clear message naming every place looked at.
    fs::rename(share + "/tissueball", share + "/moved");
    const HeadlessResult lost = runProcess(scratch, {{headless, scratch.file("script.txt")}, noHints, elsewhere});
    // The two programs report missing resources with different codes: 1 from the headless host
    // here, 2 from the desktop program below.
    EXPECT_EQ(lost.exitCode, 1);
    // The message must go to standard error, as standard output carries the lines that scripts
    // read.
    EXPECT_EQ(lost.out, "");
    const std::string looked = "looked in " + prefix + "/bin/Resources and " + share + "/tissueball";
    EXPECT_TRUE(contains(lost.err, looked)) << lost.err;
    // noHints sets the variable to an empty string, and the program is expected to report that as
    // unset.
    EXPECT_TRUE(contains(lost.err, "TISSUEBALL_RESOURCES is unset")) << lost.err;
    // The save file from the earlier run still exists. Left in place, this condition would send
    // SIGTERM on the first pass of the wait loop, before the program could report the missing
    // resources.
    desktop.terminateOnceExists.clear();
    desktop.environment.push_back("DISPLAY=:93");  // the message must come before any try at a window
    const HeadlessResult lostWindow = runProcess(scratch, desktop);
    EXPECT_EQ(lostWindow.exitCode, 2);
    EXPECT_TRUE(contains(lostWindow.err, looked)) << lostWindow.err;
    EXPECT_FALSE(contains(lostWindow.err, "display")) << lostWindow.err;

    // ... and found where the variable points.
    const HeadlessResult pointed = runProcess(
        scratch, {{headless, scratch.file("script.txt")}, {"TISSUEBALL_RESOURCES=" + share + "/moved"}, elsewhere});
    // The resources are still under `moved`, so success here can only come from the variable.
    EXPECT_EQ(pointed.exitCode, 0) << pointed.err;
}

// The Debian package, unpacked into a scratch root as dpkg would put it under /: a game with
// its entry, icons, metainfo, copyright and changelog, that lintian finds no error in.
TEST(Install, TheDebianPackageHoldsAGameThatRunsFromWhereItIsUnpacked) {
    const ScratchDir scratch;
    // CPack reads its configuration from the build tree, while -B puts the package in the scratch
    // directory, so the build tree gains no package from the test.
    const HeadlessResult packed = runProcess(
        scratch, {{TB_CPACK, "-G", "DEB", "--config", std::string(TB_BINARY_DIR) + "/CPackConfig.cmake", "-B",
                   scratch.file("package")},
                  {}, TB_BINARY_DIR});
    ASSERT_EQ(packed.exitCode, 0) << packed.out << packed.err;
    std::string deb;
    // The package is found by its extension because its file name contains the version.
    for (const auto& entry : fs::directory_iterator(scratch.file("package"))) {
        if (entry.path().extension() == ".deb") deb = entry.path().string();
    }
    ASSERT_FALSE(deb.empty()) << packed.out;
    // rfind with position 0 can match only at the start, so this is a "starts with" test:
    // tissueball_1.4_amd64.deb would pass, tissueball_2.0_amd64.deb would not.
    EXPECT_EQ(fs::path(deb).filename().string().rfind("tissueball_1.", 0), 0u) << deb;

    // Asked for several fields, dpkg-deb prints each with its name, which is why the expected
    // strings include "Package: " and "Section: ".
    const HeadlessResult fields = runProcess(scratch, {{"/usr/bin/dpkg-deb", "-f", deb, "Package", "Section", "Depends"}});
    EXPECT_TRUE(contains(fields.out, "Package: tissueball\n")) << fields.out;
    EXPECT_TRUE(contains(fields.out, "Section: games\n")) << fields.out;
    EXPECT_TRUE(contains(fields.out, "libsdl2-2.0-0")) << fields.out;
    // Only findings of error severity fail the run; warnings are let through.
    const HeadlessResult lint = runProcess(scratch, {{"/usr/bin/lintian", "--fail-on", "error", deb}});
    EXPECT_EQ(lint.exitCode, 0) << lint.out << lint.err;

    const std::string root = scratch.file("root");
    // -x just extracts the files: nothing is installed, no package scripts run and no root rights
    // are needed.
    ASSERT_EQ(runProcess(scratch, {{"/usr/bin/dpkg-deb", "-x", deb, root}}).exitCode, 0);
    const std::string share = root + "/usr/share";
    for (const std::string& file :
         {share + "/applications/" + kAppId + ".desktop", share + "/metainfo/" + kAppId + ".metainfo.xml",
          share + "/icons/hicolor/256x256/apps/" + kAppId + ".png", share + "/doc/tissueball/changelog.gz",
          share + "/tissueball/font/heumnemo162.smf"}) {
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
    }
    const std::string copyright = readText(share + "/doc/tissueball/copyright");
    // The font has a licence of its own, so the file needs its own Files paragraph, the licence's
    // short name and the licence text.
    for (const char* part : {"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/",
                             "Files: usr/share/tissueball/font/*", "License: OFL-1.1", "SIL OPEN FONT LICENSE"}) {
        EXPECT_TRUE(contains(copyright, part)) << part << " missing from:\n" << copyright;
    }
    const std::string entry = readText(share + "/applications/" + kAppId + ".desktop");
    // The newlines on both sides make this match a whole line, so a longer class name that merely
    // begins with the id fails.
    EXPECT_TRUE(contains(entry, std::string("\nStartupWMClass=") + kAppId + "\n")) << entry;
    const std::string metainfo = readText(share + "/metainfo/" + kAppId + ".metainfo.xml");
    // Each part ends with the closing tag, so the file name must be the end of an image address
    // and not just appear somewhere in the text.
    for (const char* shot : {"/title.png</image>", "/map.png</image>", "/battle.png</image>", "/shop.png</image>"}) {
        EXPECT_TRUE(contains(metainfo, shot)) << shot << " missing from:\n" << metainfo;
    }

    // The unpacked programs find their library and their resources from where they are.
    const HeadlessResult version = runProcess(scratch, {{root + "/usr/games/tissueball", "--version"}});
    // Running --version already requires the desktop program to start from the unpacked tree,
    // without opening a game.
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_EQ(version.out.rfind("tissueball 1.", 0), 0u) << version.out;
    std::ofstream(scratch.file("script.txt")) << "wait 1\nstartup-complete\nwait 1\ndump\n";
    // Here the programs are in usr/games, not bin, and the resources in usr/share/tissueball. The
    // variable is emptied again, so they must be found from the program's own place, and
    // --writable keeps the saves in the scratch directory.
    const HeadlessResult played = runProcess(
        scratch, {{root + "/usr/games/tissueball-headless", "--writable", scratch.file("saves"), scratch.file("script.txt")},
                  {"TISSUEBALL_RESOURCES=", "SDL_AUDIODRIVER=dummy"}});
    EXPECT_EQ(played.exitCode, 0) << played.err;
    EXPECT_TRUE(contains(played.out, "\"scene\":\"LogoScene\"")) << played.out;
}
