// The shared helpers: touch tests, random ranges, time formats, the standard animations and the
// file helpers the table and progress stores read through.
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "Common/CommonUtil.h"
#include "engine/Director.h"
#include "engine/EngineFixture.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"

using engine::Node;
using engine::Rect;
using engine::RefPtr;
using engine::Vec2;

namespace {

// ---- Touch tests ----

TEST(CommonUtilTouch, RectangleEdgesAndCornersAreInside) {
    // The last two numbers are width and height, so the box runs from x 10 to 40 and from y 20 to
    // 60.
    const Rect r{10, 20, 30, 40};
    const struct {
        Vec2 point;
        bool inside;
    } cases[] = {
        {{10, 20}, true},  {{40, 60}, true},  {{10, 60}, true},   {{40, 20}, true},   {{25, 40}, true},
        {{25, 20}, true},  {{40, 40}, true},  {{9.99f, 40}, false}, {{40.01f, 40}, false},
        {{25, 19.99f}, false}, {{25, 60.01f}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommonUtil::isTouchInside(r, c.point), c.inside) << c.point.x << "," << c.point.y;
}

// The handle must take its reference before the pool is drained, or the drain would free the new
// node. Once it is done, the node dies with the handle and no test leaves one behind.
RefPtr<Node> boxNode(Vec2 position, Vec2 anchor, engine::Size size, float scale = 1.0f) {
    RefPtr<Node> node(Node::create());
    engine::AutoreleasePool::getInstance().drain();  // the handle is the node's only owner
    node->setPosition(position);
    node->setAnchorPoint(anchor);
    node->setContentSize(size);
    node->setScale(scale);
    return node;
}

TEST(CommonUtilTouch, NodeTestUsesScaleMarginsAndTheAnchor) {
    // Anchor (0.5, 0.5) at (100, 100), 40 x 20, scale 2, margin 10: 50 <= x <= 150, 70 <= y <= 130.
    const RefPtr<Node> node = boxNode({100, 100}, {0.5f, 0.5f}, {40, 20}, 2.0f);
    // Half the scaled width is 40 * 2 / 2 = 40, and the margin makes it 50 on either side of 100;
    // for the height it is 20 + 10 = 30.
    const struct {
        Vec2 point;
        bool inside;
    } cases[] = {
        {{50, 70}, true},       {{150, 130}, true},     {{100, 100}, true},     {{49.9f, 100}, false},
        {{150.1f, 100}, false}, {{100, 69.9f}, false},  {{100, 130.1f}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommonUtil::isTouchInside(node, c.point, true, true, 10), c.inside) << c.point.x << "," << c.point.y;
        // One margin for both axes must give the same answer as the two-margin form with equal
        // values.
        EXPECT_EQ(CommonUtil::isTouchInside(node, c.point, true, true, 10, 10), c.inside);
    }
    // Without margins: 60 <= x <= 140, 80 <= y <= 120.
    EXPECT_TRUE(CommonUtil::isTouchInside(node, {60, 80}));
    // The left edge is 100 - 40 = 60, so 59 is just outside.
    EXPECT_FALSE(CommonUtil::isTouchInside(node, {59, 100}));
    // Unscaled with its own margins per axis: 80 <= x <= 120, 85 <= y <= 115.
    EXPECT_TRUE(CommonUtil::isTouchInside(node, {80, 85}, true, false, 0, 5));
    // The last two arguments are the margins for x and y. Unscaled, the halves are 20 and 10, so x
    // reaches 20 + 0 and y 10 + 5 from the centre.
    EXPECT_FALSE(CommonUtil::isTouchInside(node, {79, 100}, true, false, 0, 5));
    EXPECT_FALSE(CommonUtil::isTouchInside(node, {100, 84}, true, false, 0, 5));
}

// With anchor x 0.25, x is not looked at, so -1000 and 5000 pass, while y still runs from 90 to
// 110 and rejects 200. Anchor 0 puts the box at x 100 to 140 and y 100 to 120; anchor 1 puts it at
// x 60 to 100 and y 80 to 100.
TEST(CommonUtilTouch, AnchorsOtherThanZeroHalfOrOneMakeNoTestOnThatAxis) {
    const struct {
        Vec2 anchor;
        Vec2 point;
        bool inside;
    } cases[] = {
        {{0.25f, 0.5f}, {-1000, 100}, true},  {{0.25f, 0.5f}, {5000, 100}, true},
        {{0.25f, 0.5f}, {100, 200}, false},   {{0.5f, 0.75f}, {100, -900}, true},
        {{0, 0}, {100, 100}, true},           {{0, 0}, {140, 120}, true},  {{0, 0}, {99, 110}, false},
        {{1, 1}, {60, 80}, true},             {{1, 1}, {100, 100}, true},  {{1, 1}, {101, 90}, false},
    };
    for (const auto& c : cases) {
        const RefPtr<Node> node = boxNode({100, 100}, c.anchor, {40, 20});
        EXPECT_EQ(CommonUtil::isTouchInside(node, c.point), c.inside)
            << "anchor " << c.anchor.x << "," << c.anchor.y << " point " << c.point.x << "," << c.point.y;
    }
}

// The first call leaves the flag out and must behave as if it were true, which pins the default.
TEST(CommonUtilTouch, InvisibleNodeIsRejectedOnlyWhenVisibilityIsChecked) {
    const RefPtr<Node> node = boxNode({100, 100}, {0.5f, 0.5f}, {40, 20});
    node->setVisible(false);
    EXPECT_FALSE(CommonUtil::isTouchInside(node, {100, 100}));
    EXPECT_FALSE(CommonUtil::isTouchInside(node, {100, 100}, true));
    EXPECT_TRUE(CommonUtil::isTouchInside(node, {100, 100}, false));
    EXPECT_TRUE(CommonUtil::isTouchInside(node, {100, 100}, false, true, 0));
}

TEST(CommonUtilTouch, FiveArgumentFormAlwaysAppliesTheScale) {
    const RefPtr<Node> node = boxNode({100, 100}, {0.5f, 0.5f}, {40, 20}, 2.0f);
    // Scaled half width is 40: x 125 is inside whatever the flag says.
    EXPECT_TRUE(CommonUtil::isTouchInside(node, {125, 100}, true, true, 0));
    // Unscaled, the box would end at x 120 and reject 125, so this call shows that the false flag
    // has no effect in the form with a single margin.
    EXPECT_TRUE(CommonUtil::isTouchInside(node, {125, 100}, true, false, 0));
}

// A at (110, 105) spans x 90 to 130 and y 95 to 115 against B's 80 to 120 and 90 to 110, so edges
// of A lie strictly inside B. Equal boxes have no edge strictly inside the other on either axis,
// and boxes at the same height have none in y, so both count as apart.
TEST(CommonUtilTouch, CollisionIsAStrictOverlapOfUnscaledBoxes) {
    const struct {
        const char* name;
        Vec2 positionA;
        Vec2 positionB;
        bool collide;
    } cases[] = {
        {"A overlaps B's upper right part", {110, 105}, {100, 100}, true},
        {"A overlaps B's left part", {90, 95}, {100, 100}, true},
        {"the same box", {100, 100}, {100, 100}, false},
        {"level with B: the strict test sees no overlap", {110, 100}, {100, 100}, false},
        {"touching edges", {140, 100}, {100, 100}, false},
        {"apart", {300, 100}, {100, 100}, false},
        {"apart vertically", {110, 130}, {100, 100}, false},
    };
    for (const auto& c : cases) {
        // With the scale applied, the box at (140, 100) would span x 80 to 200 and cover B; the
        // expected false for touching edges depends on it being left out.
        const RefPtr<Node> a = boxNode(c.positionA, {0.5f, 0.5f}, {40, 20}, 3.0f);  // the scale is ignored
        const RefPtr<Node> b = boxNode(c.positionB, {0.5f, 0.5f}, {40, 20});
        EXPECT_EQ(CommonUtil::isCollision(a, b), c.collide) << c.name;
    }
}

// ---- Random numbers, distance, time ----

TEST(CommonUtilRandom, IntegerRangeIsInclusiveAndFollowsTheGenerator) {
    // The helper draws from the C library's generator, so seeding it makes the run repeatable.
    srand48(1234);
    // A range of one value has span 1, and any number mod 1 is 0, so the result is the minimum.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(CommonUtil::getRandomMinAndMax(3, 3), 3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = CommonUtil::getRandomMinAndMax(0, 9);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 9);
        seen.insert(v);
    }
    // All ten values turned up, so both ends of the range can be drawn.
    EXPECT_EQ(seen.size(), 10u);

    // min + (r mod span), r the next value of the generator.
    srand48(77);
    // The draws are recorded and the generator is then seeded again, so the helper sees the same
    // numbers. From -5 to 12 there are 18 values: a draw of 40 gives -5 + 40 mod 18 = -1. The
    // lists agree only if each call takes exactly one draw.
    std::vector<long> draws;
    for (int i = 0; i < 20; ++i) draws.push_back(lrand48());
    srand48(77);
    for (const long r : draws) EXPECT_EQ(CommonUtil::getRandomMinAndMax(-5, 12), static_cast<int>(-5 + r % 18));
}

TEST(CommonUtilRandom, FloatRangeStaysInsideAndFollowsTheGenerator) {
    srand48(99);
    std::vector<long> draws;
    for (int i = 0; i < 50; ++i) draws.push_back(lrand48());
    srand48(99);
    // The float arguments choose the float overload. A draw close to 2^31 can round up to
    // 2147483648 when made a float, so the ratio can reach 1 and the upper end itself is allowed.
    for (const long r : draws) {
        const float v = CommonUtil::getRandomMinAndMax(-2.5f, 7.5f);
        EXPECT_GE(v, -2.5f);
        EXPECT_LE(v, 7.5f);
        // The ratio in double precision and the result narrowed once, so runs repeat bit for bit.
        EXPECT_EQ(v, static_cast<float>(-2.5f + 10.0f * (static_cast<float>(r) / 2147483648.0)));
    }
    // With no width the ratio is multiplied by 0, so the result is exact whatever was drawn.
    EXPECT_EQ(CommonUtil::getRandomMinAndMax(4.0f, 4.0f), 4.0f);
}

TEST(CommonUtilRandom, Distance) {
    EXPECT_FLOAT_EQ(CommonUtil::getDistanceBetweenTwoPoint({0, 0}, {3, 4}), 5.0f);
    EXPECT_FLOAT_EQ(CommonUtil::getDistanceBetweenTwoPoint({-1, -1}, {-1, -1}), 0.0f);
    // The square root of 960 * 960 + 640 * 640 = 1331200.
    EXPECT_FLOAT_EQ(CommonUtil::getDistanceBetweenTwoPoint({960, 0}, {0, 640}), 1153.7764f);
}

// 3725 seconds are 1 hour, 2 minutes and 5 seconds. The first form drops the seconds, so 59 reads
// as `0min`, and leaves out the hour when it is 0; the clock form keeps two digits for each part.
TEST(CommonUtilTime, HourMinuteAndClockForms) {
    const struct {
        int seconds;
        const char* hourMin;
        const char* clock;
    } cases[] = {
        {3725, "1hour 2min", "01:02:05"}, {59, "0min", "00:00:59"},       {0, "0min", "00:00:00"},
        {3600, "1hour 0min", "01:00:00"}, {86399, "23hour 59min", "23:59:59"}, {125, "2min", "00:02:05"},
    };
    for (const auto& c : cases) {
        char buffer[32];
        CommonUtil::convertSecToHourMin(c.seconds, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, c.hourMin) << c.seconds;
        CommonUtil::convertSecToHCMCS(c.seconds, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, c.clock) << c.seconds;
    }
    char tiny[4];
    CommonUtil::convertSecToHCMCS(3725, tiny, sizeof tiny);  // cut, never overrun
    // Four bytes hold three characters and the terminating zero.
    EXPECT_STREQ(tiny, "01:");
}

// ---- Standard animations ----

class CommonUtilAnimation : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Scene* scene = startScene();  // its frame drains the pool: make the node after it
        node_ = Node::create();
        scene->addChild(node_);
    }
    // A plain pointer: the scene keeps the node alive once it has been added as a child.
    Node* node_ = nullptr;
};

// The first frame after an action starts counts as 0 seconds, whatever its length, so the delay of
// 0.5 needs three frames of 0.25 before the move begins.
TEST_F(CommonUtilAnimation, InAniWaitsThenFadesInAndEasesOutToThePoint) {
    node_->setPosition(0, 0);
    node_->setOpacity(0);
    CommonUtil::commonInAni(node_, {100, 200}, 0.5f);
    frame(0.25f);  // elapsed 0
    frame(0.25f);
    EXPECT_EQ(node_->getPosition(), Vec2(0, 0));
    frame(0.25f);  // 0.5: the delay is over, the move starts
    EXPECT_EQ(node_->getOpacity(), 0);
    frame(0.1f);  // halfway through the 0.2 s move: ease-out rate 4
    // Easing out with rate 4 raises the progress to the power 1/4: at half time 0.5 becomes about
    // 0.841, so the node is already near (84.1, 168.2).
    EXPECT_NEAR(node_->getPositionX(), 100.0f * std::pow(0.5f, 0.25f), 1e-3f);
    EXPECT_NEAR(node_->getPositionY(), 200.0f * std::pow(0.5f, 0.25f), 1e-3f);
    // Half of 255 is 127.5, so a difference of 1 is allowed for rounding.
    EXPECT_NEAR(node_->getOpacity(), 128, 1);  // the fade is linear
    frame(0.1f);
    EXPECT_EQ(node_->getPosition(), Vec2(100, 200));
    EXPECT_EQ(node_->getOpacity(), 255);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(CommonUtilAnimation, OutAniFadesOutAndEasesInToThePoint) {
    node_->setPosition(100, 0);
    CommonUtil::commonOutAni(node_, {0, 0});
    frame(0.1f);
    frame(0.1f);
    // There is no delay here, so the second frame is halfway. Easing in raises 0.5 to the power
    // 1.2, about 0.435, which leaves the node near x 56.5.
    EXPECT_NEAR(node_->getPositionX(), 100.0f - 100.0f * std::pow(0.5f, 1.2f), 1e-3f);
    EXPECT_EQ(node_->getOpacity(), 128);
    frame(0.1f);
    EXPECT_EQ(node_->getPosition(), Vec2(0, 0));
    EXPECT_EQ(node_->getOpacity(), 0);
}

TEST_F(CommonUtilAnimation, EnterAndExitAniScaleThroughTheirSteps) {
    CommonUtil::commonEnterAni(node_, 0.2f);
    EXPECT_EQ(node_->getScale(), 0.0f);  // at once
    const struct {
        float dt;
        float scale;
    } enter[] = {{0.0f, 0.0f}, {0.2f, 0.0f}, {0.05f, 0.525f}, {0.05f, 1.05f}, {0.025f, 1.025f}, {0.025f, 1.0f}};
    // After the 0.2 s delay the scale grows from 0 to 1.05 in 0.1 s, passing 0.525 halfway, and
    // then settles to 1 in 0.05 s, passing 1.025.
    for (const auto& s : enter) {
        frame(s.dt);
        EXPECT_NEAR(node_->getScale(), s.scale, 1e-4f);
    }
    frame();  // the steps' lengths do not add up exactly in floats: the end may land a frame later
    EXPECT_EQ(node_->getScale(), 1.0f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);

    CommonUtil::commonExitAni(node_);
    const struct {
        float dt;
        float scale;
    } exit[] = {{0.0f, 1.0f}, {0.05f, 1.1f}, {0.05f, 0.55f}, {0.05f, 0.0f}};
    // The way out first swells to 1.1 in 0.05 s and then shrinks to 0 in 0.1 s, so the middle of
    // the second step reads 0.55. The frame of length 0 takes up the action's first tick.
    for (const auto& s : exit) {
        frame(s.dt);
        EXPECT_NEAR(node_->getScale(), s.scale, 1e-4f);
    }
    frame();
    EXPECT_EQ(node_->getScale(), 0.0f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

// ---- Files ----

class CommonUtilFiles : public ::testing::Test {
protected:
    // The process number and the test's name keep runs side by side out of each other's files. The
    // old roots are remembered because `FileUtils` is one shared object that later tests use too.
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("tb-files-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_ / "res" / "dat");
        auto& files = engine::FileUtils::getInstance();
        oldResources_ = files.getResourceRoot();
        oldWritable_ = files.getWritablePath();
        files.setResourceRoot((root_ / "res").string());
        files.setWritablePath((root_ / "writable").string());
    }
    // The shared paths are put back before the directory they pointed to is deleted.
    void TearDown() override {
        auto& files = engine::FileUtils::getInstance();
        files.setResourceRoot(oldResources_);
        files.setWritablePath(oldWritable_);
        std::filesystem::remove_all(root_);
    }
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file when this returns.
    void write(const std::filesystem::path& path, const std::string& bytes) const {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Ends in a slash, as the paths given back by the helpers do, so that the two can be compared
    // as strings.
    std::string writable() const { return (root_ / "writable").string() + "/"; }

    std::filesystem::path root_;

private:
    std::string oldResources_;
    std::string oldWritable_;
};

TEST_F(CommonUtilFiles, SaveThenReadGivesTheSameBytes) {
    EXPECT_EQ(CommonUtil::getPathFromRelativePath("data.sav"), writable() + "data.sav");
    // The length is given because of the zero byte: without it the string would end after the
    // first byte. It shows that the file is handled as bytes, not as text.
    const std::string bytes("\x01\x00\xff\x7f" "save", 8);
    ASSERT_TRUE(CommonUtil::saveFile("data.sav", reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_TRUE(CommonUtil::isPrivateFileExist("data.sav"));
    EXPECT_EQ(CommonUtil::getFileSize(writable() + "data.sav"), 8);
    std::size_t size = 0;
    const ByteBuffer read = CommonUtil::readFile("data.sav", &size);
    ASSERT_TRUE(read);
    ASSERT_EQ(size, bytes.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(read.get()), size), bytes);

    // Saving again truncates.
    ASSERT_TRUE(CommonUtil::saveFile("data.sav", reinterpret_cast<const uint8_t*>("ab"), 2));
    // The second save is shorter than the first, so a size of 2 shows that none of the eight old
    // bytes remain.
    EXPECT_EQ(CommonUtil::getFileSize(writable() + "data.sav"), 2);
}

TEST_F(CommonUtilFiles, MissingEmptyAndUnopenableFiles) {
    EXPECT_FALSE(CommonUtil::readFile("none.sav"));
    EXPECT_FALSE(CommonUtil::isPrivateFileExist("none.sav"));
    EXPECT_EQ(CommonUtil::getFileSize(writable() + "none.sav"), 0);
    write(root_ / "writable" / "empty.sav", "");
    EXPECT_TRUE(CommonUtil::isPrivateFileExist("empty.sav"));
    // Starts at a value no read would give here, so the 0 below must have been written by the
    // failed call.
    std::size_t size = 99;
    // An empty file exists but reads as no buffer, so a caller cannot tell it from a missing one
    // by the read alone.
    EXPECT_FALSE(CommonUtil::readFile("empty.sav", &size));
    EXPECT_EQ(size, 0u);
    // Missing parent directories are not created; the save reports failure instead.
    EXPECT_FALSE(CommonUtil::saveFile("no/such/dir.sav", reinterpret_cast<const uint8_t*>("x"), 1));
}

// A size past what an int holds reads as the most it holds, never as a small or negative one.
TEST_F(CommonUtilFiles, AHugeFileSizeIsHeldAtTheIntRange) {
    // 2^31 is one more than an int can hold and would turn negative; 2^32 + 100 would be cut to a
    // believable 100.
    for (const std::uintmax_t size : {(std::uintmax_t{1} << 31), (std::uintmax_t{1} << 32) + 100}) {
        write(root_ / "writable" / "huge.png", "");
        std::filesystem::resize_file(root_ / "writable" / "huge.png", size);  // sparse
        EXPECT_EQ(CommonUtil::getFileSize(writable() + "huge.png"), INT_MAX) << size;
    }
}

TEST_F(CommonUtilFiles, ResourcePathPrefersAFileOfTheSameBaseNameInTheWritableDirectory) {
    // With nothing in the writable directory the path comes back just as it was given, not made
    // absolute.
    EXPECT_EQ(CommonUtil::getResourcePath("dat/init.dat"), "dat/init.dat");
    EXPECT_EQ(CommonUtil::getResourcePath("init.dat"), "init.dat");
    write(root_ / "writable" / "init.dat", "[]");
    // Only the base name is looked up there, so `dat/init.dat` and `init.dat` lead to the same
    // override.
    EXPECT_EQ(CommonUtil::getResourcePath("dat/init.dat"), writable() + "init.dat");
    EXPECT_EQ(CommonUtil::getResourcePath("init.dat"), writable() + "init.dat");
    // An override affects its own name and no other file of the directory.
    EXPECT_EQ(CommonUtil::getResourcePath("dat/hurdle.dat"), "dat/hurdle.dat");
}

TEST_F(CommonUtilFiles, ReadResourceAddsATerminatingZero) {
    write(root_ / "res" / "dat" / "init.dat", "[{\"a\":1}]");
    std::size_t size = 0;
    const ByteBuffer text = CommonUtil::readResource("dat/init.dat", &size);
    ASSERT_TRUE(text);
    EXPECT_EQ(size, 9u);
    // The buffer is one byte longer than the reported size, so index 9 is valid and the text can
    // go to code that expects a C string.
    EXPECT_EQ(text[9], 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(text.get()), "[{\"a\":1}]");

    // An absolute path (what getResourcePath gives for an override) is read as it is.
    write(root_ / "writable" / "init.dat", "[]");
    const ByteBuffer override = CommonUtil::readResource(CommonUtil::getResourcePath("dat/init.dat"), &size);
    ASSERT_TRUE(override);
    // The same variable held 9 before, so 2 shows that the override was read and its size
    // reported.
    EXPECT_EQ(size, 2u);
    EXPECT_STREQ(reinterpret_cast<const char*>(override.get()), "[]");

    write(root_ / "res" / "dat" / "empty.dat", "");
    // The size argument may be left out. An empty resource gives no buffer, as `readFile` does for
    // an empty file.
    EXPECT_FALSE(CommonUtil::readResource("dat/empty.dat"));
    EXPECT_FALSE(CommonUtil::readResource("dat/missing.dat", &size));
    // The failed read clears the size left by the earlier call, so a caller does not go on with
    // the old 2.
    EXPECT_EQ(size, 0u);
}

}  // namespace
