// The headless host's contract, driven as a separate process through scripts.
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "hosts/HeadlessProcess.h"

using namespace hosttest;

namespace {

// The first node of the given class in a `tree` dump, depth first; null when there is none.
Json::Value findNode(const Json::Value& node, const std::string& className) {
    // A node without a class counts as an empty name, and the node itself is tested before its
    // children, so a match at the root wins over one deeper down.
    if (node.get("class", "").asString() == className) return node;
    for (const Json::Value& child : node["children"]) {
        const Json::Value found = findNode(child, className);
        if (!found.isNull()) return found;
    }
    return Json::Value();
}

bool hasHostCall(const Json::Value& dump, const std::string& name) {
    for (const Json::Value& call : dump["hostCalls"]) {
        // Each recorded call is an array whose first element is its name; whatever follows the
        // name is not compared.
        if (call[0].asString() == name) return true;
    }
    return false;
}

bool hasLogLine(const Json::Value& dump, const std::string& line) {
    for (const Json::Value& entry : dump["log"]) {
        if (entry.asString() == line) return true;
    }
    return false;
}

// Whether the rating layer of the start-up scene is shown, from a `tree` line.
bool ratingShown(const Json::Value& tree) {
    const Json::Value layer = findNode(tree, "GrbLayer");
    // When the layer is missing this records a failure and goes on; the null value then reads as
    // false, so callers still get an answer.
    EXPECT_FALSE(layer.isNull()) << "no GrbLayer in the tree";
    return layer["visible"].asBool();
}

std::string repeat(const std::string& lines, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += lines;
    return out;
}

}  // namespace

TEST(HeadlessHost, LaunchShowsTheBlankStartUpScene) {
    const ScratchDir scratch;
    // One second is 60 fixed frames, which is where frame 60 and timeMs 1000 below come from.
    const HeadlessResult run = runHeadless(scratch, "wait 1\ndump\ntree\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto out = run.json();
    ASSERT_EQ(out.size(), 2u) << run.out;

    const Json::Value& dump = out[0];
    EXPECT_EQ(dump["scene"].asString(), "LogoScene");
    ASSERT_EQ(dump["stack"].size(), 1u);
    EXPECT_EQ(dump["stack"][0].asString(), "LogoScene");
    EXPECT_FALSE(dump["transition"].asBool());
    EXPECT_EQ(dump["frame"].asInt(), 60);
    EXPECT_EQ(dump["timeMs"].asInt(), 1000);  // the game clock counts the fixed frames exactly
    EXPECT_TRUE(hasHostCall(dump, "startQorAPI")) << run.out;

    // Nothing shows until the host's start-up service reports back.
    EXPECT_FALSE(ratingShown(out[1]));
    EXPECT_FALSE(findNode(out[1], "LogoLayer")["visible"].asBool());

    // The game keeps its files where it was told to.
    EXPECT_TRUE(std::filesystem::exists(scratch.file("writable/data.sav")));
}

TEST(HeadlessHost, CommentsBlankLinesAndFrameArithmetic) {
    // Each step's frame count, as the command table defines it.
    const ScratchDir scratch;
    // Running total: 3, then 30 more is 33, 1 is 34, the tap's 2 make 36, the drag's 15 make 51
    // and the hold's 6 make 57. The line of bare touch events adds nothing, so 57 comes twice.
    const std::string script =
        "# a comment line\n"
        "\n"
        "   frames 3   # trailing comment\n"
        "dump\n"
        "wait 0.5\n"  // 30
        "dump\n"
        "wait 0.01\n"  // round(0.6) = 1
        "dump\n"
        "tap 100 100\n"  // down, frame, up, frame
        "dump\n"
        "drag 100 100 300 200 0.25\n"  // a move before each of 15 frames
        "dump\n"
        "hold 50 50 0.1\n"  // 6
        "dump\n"
        "down 10 10 3\nmove 20 20 3\nup 20 20 3\ndown 5 5\ncancel\ncancel 7\n"  // no frames
        "dump\n"
        "quit\n"
        "frames 100\n"
        "dump\n";
    const HeadlessResult run = runHeadless(scratch, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto out = run.json();
    const std::vector<int> expected = {3, 33, 34, 36, 51, 57, 57};
    // Seven dumps out of the eight written: the last stands after quit, so an extra one here would
    // mean that quit did not stop the script.
    ASSERT_EQ(out.size(), expected.size()) << run.out;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(out[i]["frame"].asInt(), expected[i]) << "dump " << i + 1;
    }
}

TEST(HeadlessHost, ShotWritesAFullSizePicture) {
    const ScratchDir scratch;
    const std::string picture = scratch.file("shot.png");
    const HeadlessResult run = runHeadless(scratch, "frames 2\nshot " + picture + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    SDL_Surface* image = IMG_Load(picture.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 960);
    EXPECT_EQ(image->h, 640);
    SDL_FreeSurface(image);
}

TEST(HeadlessHost, FailedCommandsAreLoggedAndTheScriptGoesOn) {
    const ScratchDir scratch;
    const std::string nowhere = scratch.file("no/such/dir/");
    // The first three commands fail: two write to a directory that does not exist and one asks for
    // a battle that cannot be given. The exit code becomes 1, but the last two lines still run.
    const HeadlessResult run =
        runHeadless(scratch, "shot " + nowhere + "a.png\ndump " + nowhere + "a.json\nbattle 9 1\nframes 1\ndump\n");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    const auto out = run.json();
    ASSERT_EQ(out.size(), 1u) << run.out;
    EXPECT_EQ(out[0]["frame"].asInt(), 1);
    for (const char* line : {"line 1", "line 2", "line 3"}) EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
}

TEST(HeadlessHost, DumpAndTreeGoToFiles) {
    const ScratchDir scratch;
    const HeadlessResult run =
        runHeadless(scratch, "frames 4\ndump " + scratch.file("state.json") + "\ntree " + scratch.file("tree.json") + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    std::ifstream state(scratch.file("state.json")), tree(scratch.file("tree.json"));
    std::string stateLine, treeLine;
    std::getline(state, stateLine);
    std::getline(tree, treeLine);
    EXPECT_EQ(parseJson(stateLine)["frame"].asInt(), 4);
    EXPECT_EQ(parseJson(treeLine)["class"].asString(), "LogoScene");
}

TEST(HeadlessHost, MalformedCommandStopsTheScriptNamingItsLine) {
    // One of each way a line can be wrong.
    const std::vector<std::string> badLines = {
        "jump",          // unknown command
        "wait",          // too few arguments
        "tap 1 2 3",     // too many
        "quit now",      // arguments where none are taken
        "wait soon",     // not a number
        "wait nan",      // not a finite one
        "wait -1",       // a negative duration
        "frames 1.5",    // not a whole count
        "frames -2",     // a negative count
        "move x 1",      // a bad position
        "down 1 2 three",  // a bad touch id
        "cancel a",
        "deliver 1.5 1",  // a bad product id
        "battle a b",
        "autoplay -1",
        "autoplay 5 expert",     // no such player level
        "autoplay practised 5",  // the level goes last
        "autoplay 1 2",
        "dump a b",
    };
    // Each run launches the game; run them side by side.
    std::vector<std::unique_ptr<ScratchDir>> scratches;
    // Declared after scratches so that it is destroyed first: a future from std::async waits for
    // its run in its destructor, and the run must not outlive its directory.
    std::vector<std::future<HeadlessResult>> runs;
    for (const std::string& bad : badLines) {
        // The vector holds pointers, so growing it does not move a ScratchDir, and the reference
        // captured by the running task stays valid.
        const ScratchDir& scratch = *scratches.emplace_back(std::make_unique<ScratchDir>());
        runs.push_back(std::async(std::launch::async, [&scratch, bad] {
            return runHeadless(scratch, "frames 1\n" + bad + "\ndump\n");
        }));
    }
    for (std::size_t i = 0; i < badLines.size(); ++i) {
        SCOPED_TRACE(badLines[i]);
        const HeadlessResult run = runs[i].get();
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.exitCode, -1) << "crashed";
        EXPECT_TRUE(run.out.empty()) << "the script went on after the bad line: " << run.out;
        EXPECT_NE(run.err.find("line 2"), std::string::npos) << run.err;
    }
}

TEST(HeadlessHost, AutoplayPlaysABattleToItsResultAtEveryLevel) {
    const std::vector<std::string> levels = {"built-in", "practised", "beginner"};
    std::vector<std::unique_ptr<ScratchDir>> scratches;
    std::vector<std::future<HeadlessResult>> runs;
    for (const std::string& level : levels) {
        const ScratchDir& scratch = *scratches.emplace_back(std::make_unique<ScratchDir>());
        runs.push_back(std::async(std::launch::async, [&scratch, level] {
            // The seed is the same for all three, so the runs differ only in the player's level.
            // The dump comes after autoplay has ended, by when the battle must have reached its
            // result.
            return runHeadless(scratch, "battle 1 1\nautoplay 300 " + level + "\ndump\n", {"--seed", "3"});
        }));
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i]);
        const HeadlessResult run = runs[i].get();
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const auto out = run.json();
        ASSERT_EQ(out.size(), 1u) << run.out;
        EXPECT_EQ(out[0]["scene"].asString(), "ResultScene");
        EXPECT_GT(out[0]["battle"]["throwCount"].asInt(), 0);
    }
}

TEST(HeadlessHost, BadCommandLineIsRefused) {
    const ScratchDir scratch;
    // The mistakes covered are a value that is no number, an option without its value, an unknown
    // option, a second script, a language that is not offered and one written in the wrong case.
    for (const std::vector<std::string>& extra : std::vector<std::vector<std::string>>{
             {"--seed", "abc"}, {"--market"}, {"--frobnicate"}, {"--seed", "1", "second-script"},
             {"--lang", "fr"}, {"--lang", "EN"}, {"--lang"}}) {
        SCOPED_TRACE(extra.front());
        const HeadlessResult run = runHeadless(scratch, "dump\n", extra);
        // Status 2 means refused before the script began; a script that ran with a failed command
        // ends with 1 instead.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.empty());
        EXPECT_NE(run.err.find("usage"), std::string::npos) << run.err;
    }
}

// Every text of a `tree` dump, depth first.
void collectTexts(const Json::Value& node, std::vector<std::string>& out) {
    if (node.isMember("text")) out.push_back(node["text"].asString());
    for (const Json::Value& child : node["children"]) collectTexts(child, out);
}

TEST(HeadlessHost, TheGameSpeaksKoreanUnlessToldOtherwise) {
    const ScratchDir scratch;
    const std::string script = "wait 1\nstartup-complete\nwait 1.5\ndump\ntree\n";
    for (const auto& [extra, language, rating] :
         std::vector<std::tuple<std::vector<std::string>, std::string, std::string>>{
             {{}, "ko", "본 게임은 전체 이용가 게임입니다."},
             {{"--lang", "ko"}, "ko", "본 게임은 전체 이용가 게임입니다."},
             {{"--lang", "en"}, "en", "This game is suitable for all ages."}}) {
        SCOPED_TRACE(language);
        const HeadlessResult run = runHeadless(scratch, script, extra);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::vector<Json::Value> lines = run.json();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0]["language"].asString(), language);
        std::vector<std::string> texts;
        collectTexts(lines[1], texts);
        // std::find compares whole strings, so the notice has to be the full text of one node.
        EXPECT_NE(std::find(texts.begin(), texts.end(), rating), texts.end()) << "the rating notice in its language";
    }
}

TEST(HeadlessHost, BackgroundHoldsTheGameUntilForeground) {
    const ScratchDir scratch;
    // The report comes just before the game goes to the background, with the rating notice still
    // 0.1 s away. The second waited there is ten times that delay, so a clock that kept running
    // would show the notice in the first tree.
    const HeadlessResult run = runHeadless(scratch,
                                           "frames 1\nstartup-complete\nbackground\nwait 1\ntree\n"
                                           "foreground\nwait 0.5\ntree\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto out = run.json();
    ASSERT_EQ(out.size(), 2u) << run.out;
    EXPECT_FALSE(ratingShown(out[0])) << "the 0.1 s delay ran while in the background";
    EXPECT_TRUE(ratingShown(out[1])) << "the game did not resume";
}

TEST(HeadlessHost, SecondStartUpCompletionChangesNothing) {
    // The same run with one and with two reports: the screens must follow the first alone.
    const ScratchDir scratch;
    const std::string sample = repeat("frames 10\ntree\n", 12);
    // Thirty frames are half a second, well past the 0.1 s delay, so the notice is already up when
    // the second report arrives.
    const std::string first = "frames 1\nstartup-complete\nframes 30\n";
    const HeadlessResult once = runHeadless(scratch, first + sample, {"--seed", "7"});
    // startup-complete takes no frames, so with the same seed both runs take their samples on the
    // same frames and the outputs can be compared as text.
    const HeadlessResult twice = runHeadless(scratch, first + "startup-complete\n" + sample, {"--seed", "7"});
    ASSERT_EQ(once.exitCode, 0) << once.err;
    ASSERT_EQ(twice.exitCode, 0) << twice.err;
    // Two blank screens would be equal too; this makes sure that there is something to compare.
    EXPECT_TRUE(ratingShown(once.json().front()));
    EXPECT_EQ(once.out, twice.out);
}

TEST(HeadlessHost, AutoStartupCompletesThirtyFramesAfterItIsAsked) {
    // `--auto-startup` must match a report made by hand after exactly 30 frames, and not one
    // made a frame earlier; the samples cover the rating notice appearing 0.1 s later.
    const ScratchDir scratch;
    // A sample on each frame for 12 frames: 0.1 s is 6 frames, so the notice appears inside the
    // span and a shift of one frame changes the output.
    const std::string sample = repeat("frames 1\ntree\n", 12);
    const HeadlessResult automatic = runHeadless(scratch, "frames 30\n" + sample, {"--auto-startup"});
    const HeadlessResult byHand = runHeadless(scratch, "frames 30\nstartup-complete\n" + sample);
    // 29 and 1 make the same 30 frames before the first sample, so only the moment of the report
    // differs from the run by hand.
    const HeadlessResult early = runHeadless(scratch, "frames 29\nstartup-complete\nframes 1\n" + sample);
    ASSERT_EQ(automatic.exitCode, 0) << automatic.err;
    ASSERT_EQ(byHand.exitCode, 0) << byHand.err;
    ASSERT_EQ(early.exitCode, 0) << early.err;

    const auto trees = automatic.json();
    ASSERT_EQ(trees.size(), 12u);
    EXPECT_FALSE(ratingShown(trees.front()));
    EXPECT_TRUE(ratingShown(trees.back()));
    EXPECT_EQ(automatic.out, byHand.out);
    // Without this the equality above would prove little, as samples too coarse to tell one frame
    // from the next would also agree.
    EXPECT_NE(automatic.out, early.out);

    // Without the option the service never reports: the screen stays blank.
    const HeadlessResult without = runHeadless(scratch, "wait 2\ntree\n");
    ASSERT_EQ(without.exitCode, 0) << without.err;
    EXPECT_FALSE(ratingShown(without.json().front()));
}

// Market 5's first store product (a medal pack).
constexpr const char* kMarket5FirstProduct = "2276";

TEST(HeadlessHost, DeliveredItemReachesTheGame) {
    const ScratchDir scratch;
    // The product number belongs to market 5, so the run has to be started for that market. The
    // dump before the delivery gives the medals to compare with.
    const HeadlessResult run = runHeadless(
        scratch, std::string("frames 1\ndump\ndeliver ") + kMarket5FirstProduct + " 2\nframes 1\ndump\n", {"--market", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto out = run.json();
    ASSERT_EQ(out.size(), 2u) << run.out;
    EXPECT_TRUE(hasLogLine(out[1], std::string("itemUID=") + kMarket5FirstProduct)) << run.out;
    EXPECT_TRUE(hasLogLine(out[1], "itemEA=2")) << run.out;
    EXPECT_GT(out[1]["data"]["medals"].asInt(), out[0]["data"]["medals"].asInt());
    // The game's log also goes to standard error.
    EXPECT_NE(run.err.find("itemEA=2"), std::string::npos);
}

TEST(HeadlessHost, BannerIsCopiedIntoTheWritableDirectory) {
    const ScratchDir scratch;
    const std::string banner = scratch.file("banner-source.png");
    // Plain text in a file named as a picture: it can only come out the same if the file is copied
    // without being decoded.
    std::ofstream(banner) << "not really a picture";
    const HeadlessResult run = runHeadless(scratch, "frames 1\n", {"--banner", banner});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::ifstream copied(scratch.file("writable/bannerImage.png"));
    std::string text;
    std::getline(copied, text);
    EXPECT_EQ(text, "not really a picture");
}

TEST(HeadlessHost, DefaultWritableDirectoryIsFreshEachRunAndRemoved) {
    // Without --writable, one run's progress must not leak into the next, nor pile up in TMPDIR.
    const ScratchDir scratch;
    // Kept apart from the scratch directory handed to the runs, so that being empty at the end
    // says something about TMPDIR alone.
    const ScratchDir tmp;
    const std::vector<std::string> env = {"TMPDIR=" + tmp.path()};
    const std::string script =
        std::string("frames 1\ndump\ndeliver ") + kMarket5FirstProduct + " 3\nframes 1\ndump\n";
    const HeadlessResult first = runHeadlessWithDefaultWritable(scratch, script, env, {"--market", "5"});
    const HeadlessResult second = runHeadlessWithDefaultWritable(scratch, script, env, {"--market", "5"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const auto a = first.json(), b = second.json();
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    // The first run has to gain medals, or equal starting values in the next line would not show
    // that progress was left behind.
    EXPECT_GT(a[1]["data"]["medals"].asInt(), a[0]["data"]["medals"].asInt());
    EXPECT_EQ(b[0]["data"]["medals"].asInt(), a[0]["data"]["medals"].asInt());
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
}

TEST(HeadlessHost, AnswersEachCommandBeforeTheNextArrives) {
    const ScratchDir scratch;
    HeadlessPipe game(scratch);
    ASSERT_TRUE(game.started());
    game.send("frames 3");
    game.send("dump");
    // The input is still open here, so a host that read the whole script first or held back its
    // output would not answer in time.
    const Json::Value first = parseJson(game.readLine(kReplyMs));
    EXPECT_EQ(first["frame"].asInt(), 3);
    game.send("wait 1");
    game.send("dump");
    const Json::Value second = parseJson(game.readLine(kReplyMs));
    EXPECT_EQ(second["frame"].asInt(), 63);
    game.send("quit");
    EXPECT_EQ(game.finish(), 0);
}

TEST(HeadlessHost, AWritableDirectoryThatCannotHoldSavesStopsItBeforeLaunch) {
    const ScratchDir scratch;
    std::ofstream(scratch.file("a-file")) << "not a directory";
    // One path is a regular file; the other lies under /proc, where no directory can be made,
    // whatever the user's rights.
    for (const std::string& dir : {scratch.file("a-file"), std::string("/proc/1/tissueball")}) {
        const HeadlessResult run = runHeadless(scratch, "dump\n", {"--writable", dir});
        EXPECT_EQ(run.exitCode, 2) << dir;
        EXPECT_TRUE(run.out.empty()) << "the script never ran";
        EXPECT_NE(run.err.find("the writable directory " + dir + " cannot hold the save file"), std::string::npos)
            << run.err;
    }
}

TEST(HeadlessHost, ASecondCopyOnOneWritableDirectoryRefusesToStart) {
    const ScratchDir scratch;
    HeadlessPipe first(scratch);
    ASSERT_TRUE(first.started());
    first.send("dump");
    // The reply shows that the first copy is up and holds the directory. Starting the second
    // without waiting would leave it to chance which one gets there first.
    ASSERT_FALSE(first.readLine(kReplyMs).empty());

    const HeadlessResult second = runHeadless(scratch, "dump\n");
    EXPECT_EQ(second.exitCode, 2);
    EXPECT_TRUE(second.out.empty());
    EXPECT_NE(second.err.find("another copy of the game is running on " + scratch.file("writable")), std::string::npos)
        << second.err;
    const HeadlessResult elsewhere = runHeadless(scratch, "dump\n", {"--writable", scratch.file("other")});
    EXPECT_EQ(elsewhere.exitCode, 0) << elsewhere.err;

    first.send("quit");
    EXPECT_EQ(first.finish(), 0);
    EXPECT_EQ(runHeadless(scratch, "dump\n").exitCode, 0) << "the directory is free once the first copy ends";
}

// Ctrl-C or SIGTERM, while a long command runs or while the host waits for its next line.
TEST(HeadlessHost, EitherSignalStopsItWithTheSignalsStatusAndAWholeSave) {
    struct Case {
        int signal;
        int status;
        bool busy;
    };
    // The expected status is 128 plus the signal's number: SIGINT is 2 and gives 130, SIGTERM is
    // 15 and gives 143.
    for (const Case c : {Case{SIGINT, 130, true}, Case{SIGTERM, 143, true}, Case{SIGINT, 130, false},
                         Case{SIGTERM, 143, false}}) {
        SCOPED_TRACE(testing::Message() << "signal " << c.signal << (c.busy ? " in a wait" : " between lines"));
        const ScratchDir scratch;
        HeadlessPipe game(scratch);
        ASSERT_TRUE(game.started());
        game.send("frames 1");
        game.send("dump");
        ASSERT_FALSE(game.readLine(kReplyMs).empty());
        if (c.busy) {
            game.send("wait 36000");  // ten hours of play
            // Gives the host time to read the line and get into the wait; a signal that came
            // sooner would test the idle case again.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        game.signal(c.signal);
        // The time limit matters for the busy case: the host has to break off its 2,160,000 frames
        // and not finish them first.
        EXPECT_EQ(game.exitWithin(kReplyMs), c.status);
        // 169 bytes is the size of a complete save, so a cut-off write is noticed. The number has
        // to follow when the save's layout changes size.
        EXPECT_EQ(std::filesystem::file_size(scratch.file("writable") + "/data.sav"), 169u);
    }
}

// A save that fails (here a directory stands where the file goes) shows in the dump and the log.
TEST(HeadlessHost, AFailedSaveShowsInTheDump) {
    const ScratchDir scratch;
    HeadlessPipe game(scratch);
    ASSERT_TRUE(game.started());
    game.send("frames 1");
    game.send("dump");
    // Launch writes a save of its own, so the file is swapped for a directory only once the game
    // has answered.
    ASSERT_FALSE(game.readLine(kReplyMs).empty());
    const std::string save = scratch.file("writable") + "/data.sav";
    std::filesystem::remove(save);
    // The file had to go first, as no directory can be made beneath a file. With an entry inside
    // it, the directory cannot be replaced by renaming a file over it.
    std::filesystem::create_directories(save + "/in-the-way");
    game.send("deliver 2266 1");
    game.send("frames 1");
    game.send("dump");
    const Json::Value dump = parseJson(game.readLine(kReplyMs));
    EXPECT_EQ(dump["data"]["saveFailures"].asInt(), 1);
    EXPECT_NE(dump["data"]["lastSaveError"].asString().find("rename"), std::string::npos);
    EXPECT_TRUE(hasHostCall(dump, "onSaveFailed"));
    bool logged = false;
    // rfind from position 0 tries no other place, so this asks whether the line begins with these
    // words.
    for (const Json::Value& line : dump["log"]) logged = logged || line.asString().rfind("data.sav: could not save", 0) == 0;
    EXPECT_TRUE(logged);
    game.send("quit");
    // A failed save does not count as a failed command, so the status is still 0.
    EXPECT_EQ(game.finish(), 0);
}
