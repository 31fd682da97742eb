// Where the hosts look for their resources, and directories given relative to where they start.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HostPaths.h"
#include "hosts/HeadlessProcess.h"

using namespace hosttest;
namespace fs = std::filesystem;

namespace {

// Lays down the least that lets a directory pass as a resource root in these tests: a `dat` folder
// with `init.dat` inside. The temporary stream closes at the end of its statement, so the file is
// on disk before any lookup.
void makeResources(const std::string& dir) {
    fs::create_directories(dir + "/dat");
    std::ofstream(dir + "/dat/init.dat") << "[]\n";
}

}  // namespace

TEST(HostPaths, FirstCandidateHoldingTheTablesWins) {
    const ScratchDir scratch;
    makeResources(scratch.file("second"));
    makeResources(scratch.file("third"));
    fs::create_directories(scratch.file("first/dat"));  // a directory, but without the tables
    // Order decides between the two complete directories: `second` and `third` both hold the
    // tables, and the earlier one must come back. `first` is passed over although its `dat`
    // exists.
    const std::vector<std::string> candidates = {scratch.file("first"), scratch.file("second"), scratch.file("third")};
    EXPECT_EQ(host::findResourceDir(candidates), scratch.file("second"));

    const std::vector<std::string> none = {scratch.file("first"), scratch.file("missing")};
    // With no match the result is an empty string, and the message is then built from the same
    // list, so it names exactly the places tried.
    EXPECT_EQ(host::findResourceDir(none), "");
    const std::string message = host::missingResourcesMessage(none);
    EXPECT_NE(message.find(scratch.file("first") + " and " + scratch.file("missing")), std::string::npos) << message;
}

TEST(HostPaths, CandidatesAreBesideTheProgramThenShareThenTheVariable) {
    const std::string exe = host::executableDir();
    const std::string parent = fs::path(exe).parent_path().string();
    // A value inherited from the shell would add a third candidate and break the exact comparison
    // below. For a program in /opt/game/bin the two expected are /opt/game/bin/Resources and
    // /opt/game/share/tissueball.
    unsetenv("TISSUEBALL_RESOURCES");
    EXPECT_EQ(host::resourceCandidates(), (std::vector<std::string>{exe + "/Resources", parent + "/share/tissueball"}));
    EXPECT_NE(host::missingResourcesMessage(host::resourceCandidates()).find("TISSUEBALL_RESOURCES is unset"),
              std::string::npos);

    setenv("TISSUEBALL_RESOURCES", "relative/res/", 1);
    const std::vector<std::string> withVariable = host::resourceCandidates();
    // Cleared before the assertions, since a failing ASSERT leaves the test at once and would let
    // the variable reach later tests in this process.
    unsetenv("TISSUEBALL_RESOURCES");
    ASSERT_EQ(withVariable.size(), 3u);
    EXPECT_EQ(withVariable[2], (fs::current_path() / "relative/res").string());
}

TEST(HostPaths, AbsoluteDirAgainstTheWorkingDirectory) {
    const std::string cwd = fs::current_path().string();
    // Relative input is joined to the working directory, dot segments are folded and a trailing
    // slash is dropped. Two inputs stay as they are: the root keeps its only slash, and an empty
    // text stays empty instead of turning into the working directory.
    const struct {
        std::string given;
        std::string expected;
    } cases[] = {
        {"rel", cwd + "/rel"},
        {"rel/", cwd + "/rel"},
        {"./a/../b", cwd + "/b"},
        {"/abs/dir/", "/abs/dir"},
        {"/", "/"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(host::absoluteDir(c.given), c.expected) << "'" << c.given << "'";
}

TEST(HostPaths, RelativeDirectoriesFromAnotherWorkingDirectoryKeepTableOverrides) {
    // A table override in a relative writable directory must be read from there, not from under
    // the resource root: hit points 777 at level 1 instead of the packaged ones.
    const ScratchDir scratch;
    fs::create_directories(scratch.file("rel"));
    std::ofstream(scratch.file("rel/upgrade_hp.dat")) << "[{\"HP_LV\": 1, \"HP\": 777, \"NEED_MEDAL\": 0}]\n";
    const std::string resources = fs::relative(TB_RESOURCES_DIR, scratch.path()).string();
    // Searching backwards from position 0 makes this a prefix test: the path must climb out of the
    // scratch directory, otherwise the run would not exercise a relative resource root.
    ASSERT_EQ(resources.rfind("..", 0), 0u) << resources;

    const HeadlessResult run = runHeadlessIn(scratch, scratch.path(), "battle 1 1\nwait 3\ndump\n",
                                             {"--resources", resources, "--writable", "rel"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto out = run.json();
    ASSERT_EQ(out.size(), 1u) << run.out;
    const Json::Value& men = out[0]["battle"]["userMen"];
    // Without this an empty list would let the loop below pass having checked nothing.
    ASSERT_GT(men.size(), 0u) << run.out;
    for (const Json::Value& man : men) EXPECT_EQ(man["maxHp"].asInt(), 777);
    // Saves must land in the same relative directory that the override was read from.
    EXPECT_TRUE(fs::exists(scratch.file("rel/data.sav")));
}
