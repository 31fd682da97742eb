// The headless host with a writable directory that holds surprises: special files in place of the
// game's files, temporary files of saves a killed copy left, stages its tables cannot give.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DirectoryLock.h"
#include "WritableDir.h"
#include "engine/NonRegularFiles.h"
#include "hosts/HeadlessProcess.h"

using namespace hosttest;
namespace fs = std::filesystem;

namespace {

// Launches the headless host on scratch directories filled with awkward contents and judges it
// from outside: by its exit code, the JSON it prints, the words on standard error and the files
// left behind. Such contents go in before runHeadless, because the game meets them while it starts
// or reads its tables. Two tests also call the host's own functions in the test process, one to
// hold the directory's lock and one to check the outcomes of writing a new file. Every test makes
// its own ScratchDir, so no state passes between them.
bool logHas(const HeadlessResult& run, const std::string& words) { return run.err.find(words) != std::string::npos; }

// What the issue's player met: every launch crashed, hung or ate memory until the file went.
TEST(HeadlessFiles, NonRegularFilesInPlaceOfTablesAndTheSaveStillLaunchAndPlay) {
    for (const auto& special : testfiles::specialCases()) {
        const ScratchDir scratch;
        fs::create_directories(scratch.file("writable"));
        // Three tables and the save are replaced together, so one launch has to get past all four
        // before the battle can start.
        for (const char* name : {"stage_enemy.dat", "hurdle.dat", "upgrade_hp.dat", "data.sav"}) {
            ASSERT_TRUE(testfiles::makeSpecial(scratch.file("writable/") + name, special.kind)) << special.name;
        }
        const HeadlessResult run = runHeadless(scratch, "battle 1 1\nautoplay 5\ndump\n");
        EXPECT_EQ(run.exitCode, 0) << special.name << "\n" << run.err;
        const auto dumps = run.json();
        ASSERT_EQ(dumps.size(), 1u) << special.name << "\n" << run.out;
        EXPECT_EQ(dumps[0]["battle"]["stage"].asInt(), 1) << special.name;
        EXPECT_TRUE(logHas(run, "stage_enemy.dat: " + std::string(special.logWords) + "; the packaged table is used"))
            << special.name << "\n" << run.err;
        EXPECT_TRUE(logHas(run, "data.sav: unreadable (" + std::string(special.logWords) + "); kept as"))
            << special.name << "\n" << run.err;
        // symlink_status looks at the entry itself, so a link that merely leads to a regular file
        // would not pass; a real save must stand there again.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(scratch.file("writable/data.sav")))) << special.name;
    }
}

TEST(HeadlessFiles, ADirectoryAsTheScriptIsRefused) {
    const ScratchDir scratch;
    // The scratch directory itself stands where the script's path goes, so runProcess is called
    // directly instead of runHeadless, which takes the script's text.
    const HeadlessResult run = runProcess(scratch, {{TB_HEADLESS, "--resources", TB_RESOURCES_DIR, scratch.path()}});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(logHas(run, "cannot read the script " + scratch.path())) << run.err;
}

TEST(HeadlessFiles, ABattleTheTablesCannotGiveExitsOne) {
    const ScratchDir scratch;
    fs::create_directories(scratch.file("writable"));
    // The table is readable but has a record for stage 1-1 alone, so battle 1 2 finds nothing
    // while battle 1 1 does.
    std::ofstream(scratch.file("writable/stage_enemy.dat"))
        << R"([{"LOCATION_NO": 1, "STAGE_NO": 1, "MODE": 0, "INIT_ENEMY_NO": 1, "MAX_ENEMY_NO": 1, "INTERVAL": 3,
               "HP": 10, "POW": 1, "GOAL_ENEMY_NO": 0, "REMAIN_TIME": 0}])";
    const HeadlessResult refused = runHeadless(scratch, "battle 1 2\nwait 2\ndump\n");
    EXPECT_EQ(refused.exitCode, 1) << refused.err;
    EXPECT_TRUE(logHas(refused, "battle: stage 1-2 has no enemy record; back to the stage map")) << refused.err;
    ASSERT_EQ(refused.json().size(), 1u) << "the script goes on";
    EXPECT_EQ(refused.json()[0]["scene"].asString(), "StageScene");

    // The same table still gives stage 1-1, which shows that the refusal came from the missing
    // record and not from the file.
    const HeadlessResult played = runHeadless(scratch, "battle 1 1\nwait 1\ndump\n");
    EXPECT_EQ(played.exitCode, 0) << played.err;
}

// Only names a save's temporary file can have, only regular files of this user, and only with the
// directory's lock held.
TEST(HeadlessFiles, LeftOverTemporarySavesAreRemovedAtLaunchAndNothingElse) {
    const ScratchDir scratch;
    const std::string dir = scratch.file("writable");
    // DIRECT and LINKED are six characters, like the endings of the left-over names below, so
    // these two can be spared only for being a directory and a link.
    fs::create_directories(dir + "/data.sav.tmp-DIRECT");
    fs::create_directories(scratch.file("outside"));
    std::ofstream(scratch.file("outside/target")) << "someone else's";
    fs::create_symlink(scratch.file("outside/target"), dir + "/data.sav.tmp-LINKED");
    const std::vector<std::string> leftOvers = {"data.sav.tmp-Ab3dE9", "data.sav.tmp-000000", "data.sav.tmp-zzzzzz"};
    // Each name misses the pattern in one way: an ending of three or seven characters, a dot
    // inside it, another file's name, something after it, something before it.
    const std::vector<std::string> kept = {"data.sav.tmp-abc", "data.sav.tmp-abcdefg", "data.sav.tmp-ab.def",
                                           "other.sav.tmp-Ab3dE9", "data.sav.tmp-Ab3dE9.bak", "xdata.sav.tmp-Ab3dE9"};
    for (const std::string& name : leftOvers) std::ofstream(dir + "/" + name) << "half a save";
    for (const std::string& name : kept) std::ofstream(dir + "/" + name) << "not ours";

    // Another copy holds the directory: it may be saving right now, so nothing is touched.
    {
        // The lock lasts to the end of this block; held any longer, it would make the launch below
        // refuse the directory.
        const host::DirectoryLock other(dir);
        ASSERT_TRUE(other.held());
        EXPECT_EQ(host::claimWritableDir("test", dir), nullptr);
        for (const std::string& name : leftOvers) EXPECT_TRUE(fs::exists(dir + "/" + name)) << name;
    }

    const HeadlessResult run = runHeadless(scratch, "wait 1\ndump\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(logHas(run, "removed 3 left-over temporary save files from " + dir)) << run.err;
    for (const std::string& name : leftOvers) EXPECT_FALSE(fs::exists(dir + "/" + name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(dir + "/" + name)) << name;
    EXPECT_TRUE(fs::is_directory(dir + "/data.sav.tmp-DIRECT"));
    EXPECT_TRUE(fs::is_symlink(dir + "/data.sav.tmp-LINKED"));
    EXPECT_EQ(readText(scratch.file("outside/target")), "someone else's");
    EXPECT_TRUE(fs::is_regular_file(dir + "/data.sav"));
}

TEST(HeadlessFiles, ANewFileIsNeverWrittenThroughALinkNorOverAFile) {
    const ScratchDir scratch;
    const std::string target = scratch.file("outside");
    const struct {
        const char* name;
        void (*make)(const std::string& path, const std::string& target);
        host::WriteOutcome outcome;
        const char* problem;
    } cases[] = {
        {"nothing there", [](const std::string&, const std::string&) {}, host::WriteOutcome::Written, ""},
        {"a dangling link", [](const std::string& p, const std::string& t) { fs::create_symlink(t, p); },
         host::WriteOutcome::Kept, "a link is there"},
        {"a file", [](const std::string& p, const std::string&) { std::ofstream(p) << "old"; },
         host::WriteOutcome::Kept, "a file is there"},
        {"in a missing directory", [](const std::string&, const std::string&) {}, host::WriteOutcome::Failed,
         "No such file or directory"},
    };
    for (const auto& c : cases) {
        // Only the Failed case points into none/, which is never created; the others share one
        // path in the scratch directory.
        const std::string path = std::string(c.outcome == host::WriteOutcome::Failed ? scratch.file("none/") :
                                                                                         scratch.file("")) + "new";
        // Clears what the case before left. On a link this removes the link and not its target,
        // and on a missing path it does nothing.
        fs::remove(path);
        c.make(path, target);
        const host::FileWrite written = host::writeNewFile(path, "contents");
        EXPECT_EQ(written.outcome, c.outcome) << c.name;
        EXPECT_EQ(written.problem, c.problem) << c.name;
        EXPECT_FALSE(fs::exists(target)) << c.name << ": nothing is written where a link leads";
        if (c.outcome == host::WriteOutcome::Written) {
            EXPECT_EQ(readText(path), "contents");
        }
    }
}

}  // namespace
