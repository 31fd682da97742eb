// A session recorded with --record replays through the headless host to the same state.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <json/writer.h>

#include <gtest/gtest.h>

#include "hosts/HeadlessProcess.h"

using namespace hosttest;
namespace fs = std::filesystem;

namespace {

// Menus by touch and back key, a battle by hand (a drag, a charged throw, a second finger
// cancelled, a trip to the background), then the built-in player, whose touches are recorded too.
const char* const kSession =
    "wait 1\n"
    "wait 5.5\n"
    "tap 480 320\nwait 2\nback\nwait 1.5\n"
    "battle 1 1\nwait 4\n"
    "drag 736 110 650 190 0.5\n"
    "hold 650 190 0.6\nwait 1\n"
    "down 300 500 1\nframes 3\ncancel 1\n"
    "background\nwait 1\nforeground\n"
    "autoplay 12\n"
    "back\nwait 1\n"
    "dump\n";

}  // namespace

TEST(SessionRecording, ReplayReachesTheSameStateFrameForFrame) {
    const ScratchDir scratch;
    // A player with some progress: medals delivered by the store, in the save the session starts from.
    const HeadlessResult before = runHeadless(scratch, "frames 1\ndeliver 2276 2\nframes 2\n", {"--market", "5"});
    ASSERT_EQ(before.exitCode, 0) << before.err;

    const std::string recording = scratch.file("session.txt");
    const HeadlessResult original =
        runHeadless(scratch, kSession, {"--market", "5", "--auto-startup", "--record", recording});
    ASSERT_EQ(original.exitCode, 0) << original.err;
    const auto originalOut = original.json();
    ASSERT_EQ(originalOut.size(), 1u) << original.out;
    const Json::Value& end = originalOut[0];
    ASSERT_EQ(end["scene"].asString(), "PauseScene") << original.out;

    const std::string script = readText(recording);
    EXPECT_NE(script.find("\n#@ market 5\n"), std::string::npos) << script.substr(0, 400);
    EXPECT_NE(script.find("\n#@ file data.sav "), std::string::npos);
    EXPECT_NE(script.find("\nstartup-complete\n"), std::string::npos);  // the automatic one, at its frame
    EXPECT_NE(script.find("\ncancel 1 300 500\n"), std::string::npos);
    EXPECT_EQ(script.find("autoplay"), std::string::npos);  // its touches instead

    // In a fresh writable directory, from another working directory, with nothing but the file.
    std::ofstream(recording, std::ios::app) << "dump\n";
    const HeadlessResult replay = runProcess(scratch, {{TB_HEADLESS, "--resources", TB_RESOURCES_DIR, recording}, {}, scratch.path()});
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    const auto replayOut = replay.json();
    ASSERT_EQ(replayOut.size(), 1u) << replay.out;
    EXPECT_EQ(replayOut[0], end) << "original:\n" << original.out << "\nreplay:\n" << replay.out;
}

TEST(SessionRecording, BadHeadersAreRefusedBeforeLaunch) {
    const ScratchDir scratch;
    const struct {
        std::string header;
        const char* complaint;
    } cases[] = {
        {"#@ seed twelve\n", "seed"},
        {"#@ file ../data.sav 00\n", "../data.sav"},
        {"#@ file data.sav 0g\n", "hexadecimal"},
        {"#@ colour blue\n", "unknown header line"},
        {"#@ file " + std::string(300, 'a') + ".dat 00\n", "(304 characters)"},
        {"#@ file data.sav 00 11\n", "unexpected '11' after the recorded file data.sav"},
        {"#@ seed 12 13\n", "unexpected '13' after '#@ seed'"},
    };
    for (const auto& c : cases) {
        const HeadlessResult run = runHeadless(scratch, "# a recording\n" + c.header + "dump\n");
        EXPECT_EQ(run.exitCode, 2) << c.header;
        EXPECT_NE(run.err.find(c.complaint), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << c.header;
        EXPECT_FALSE(std::filesystem::exists(scratch.file("writable/data.sav"))) << c.header;
    }
}

namespace {

std::string hexOf(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const unsigned char byte : bytes) {
        out.push_back(kDigits[byte >> 4]);
        out.push_back(kDigits[byte & 15]);
    }
    return out;
}

}  // namespace

// Two lines for one file: the later counts, in a fresh directory and in one the user names alike.
TEST(SessionRecording, OfTwoHeaderLinesForOneFileTheLastCountsEverywhere) {
    const ScratchDir scratch;
    ASSERT_EQ(runHeadless(scratch, "frames 1\n").exitCode, 0);
    const std::string plain = readText(scratch.file("writable/data.sav"));
    ASSERT_EQ(runHeadless(scratch, "frames 1\ndeliver 2266 1\nframes 1\n").exitCode, 0);
    const std::string richer = readText(scratch.file("writable/data.sav"));
    ASSERT_NE(plain, richer);
    const int richerMedals = runHeadless(scratch, "dump\n").json().at(0)["data"]["medals"].asInt();
    const std::string recording = scratch.file("two.txt");
    std::ofstream(recording) << "# recorded\n#@ seed 3\n#@ file data.sav " << hexOf(plain) << "\n#@ file data.sav "
                             << hexOf(richer) << "\ndump\n";
    const HeadlessResult fresh = runProcess(scratch, {{TB_HEADLESS, "--resources", TB_RESOURCES_DIR, recording}});
    const HeadlessResult named = runProcess(
        scratch, {{TB_HEADLESS, "--resources", TB_RESOURCES_DIR, "--writable", scratch.file("named"), recording}});
    for (const HeadlessResult* run : {&fresh, &named}) {
        EXPECT_EQ(run->exitCode, 0) << run->err;
        ASSERT_EQ(run->json().size(), 1u) << run->out;
        EXPECT_EQ(run->json()[0]["data"]["medals"].asInt(), richerMedals) << run->out;
        EXPECT_NE(run->err.find("line 4 gives data.sav again; this later one is used"), std::string::npos) << run->err;
    }
}

// A link already in the directory, even one that leads nowhere, is never written through: a
// recorded file leaves it as it is, the recorded banner replaces it.
TEST(SessionRecording, AHeaderFileIsNeverWrittenThroughALink) {
    const ScratchDir scratch;
    fs::create_directories(scratch.file("writable"));
    const std::string outside = scratch.file("outside.dat");
    const std::string outsideBanner = scratch.file("outside.png");
    fs::create_symlink(outside, scratch.file("writable/stage_enemy.dat"));
    fs::create_symlink(outsideBanner, scratch.file("writable/bannerImage.png"));
    const HeadlessResult run = runHeadless(
        scratch, "# recorded\n#@ banner\n#@ file stage_enemy.dat " + hexOf("[]") + "\nwait 1\ndump\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(fs::exists(fs::symlink_status(outside))) << "a file was made outside the writable directory";
    EXPECT_FALSE(fs::exists(fs::symlink_status(outsideBanner))) << "a banner was made outside the writable directory";
    EXPECT_NE(run.err.find("stage_enemy.dat is kept (a link is there)"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(scratch.file("writable/bannerImage.png"))));
}
