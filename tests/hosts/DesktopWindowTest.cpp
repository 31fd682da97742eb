// The desktop window's geometry: the letterboxed field and the settings it keeps between runs.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "Letterbox.h"
#include "WindowSettings.h"
#include "hosts/HeadlessProcess.h"

using namespace hosttest;

// Checks the arithmetic that fits a 3:2 field into a window and maps window pixels to design
// points, then the saving and loading of the window's geometry. The rectangle from fit() is what
// toDesign() measures against, and inField() and clampToField() take the point that comes out. The
// settings tests work on files in a scratch directory and need no window.
TEST(Letterbox, FieldKeepsThreeToTwoCentredWithBars) {
    const struct {
        int width, height;
        SDL_Rect field;
    } cases[] = {
        {960, 640, {0, 0, 960, 640}},       // exact
        {1200, 640, {120, 0, 960, 640}},    // wide: bars left and right
        {960, 800, {0, 80, 960, 640}},      // tall: bars above and below
        {1920, 1080, {150, 0, 1620, 1080}},  // a full-HD screen
        {480, 320, {0, 0, 480, 320}},       // the smallest window
        {481, 320, {0, 0, 480, 320}},       // an odd pixel goes to the bar
        {0, 0, {0, 0, 1, 1}},               // a collapsed window still maps without dividing by zero
    };
    for (const auto& c : cases) {
        const SDL_Rect got = Letterbox::fit(c.width, c.height);
        EXPECT_EQ(got.x, c.field.x) << c.width << "x" << c.height;
        EXPECT_EQ(got.y, c.field.y) << c.width << "x" << c.height;
        EXPECT_EQ(got.w, c.field.w) << c.width << "x" << c.height;
        EXPECT_EQ(got.h, c.field.h) << c.width << "x" << c.height;
    }
}

TEST(Letterbox, PixelsMapToDesignPointsThroughTheField) {
    // The height is the limit here: 1080 * 3 / 2 = 1620 pixels wide, and the 300 left over are
    // split into two bars of 150.
    const SDL_Rect field = Letterbox::fit(1920, 1080);  // 150, 0, 1620 x 1080: 1.6875 pixels a point
    const SDL_FPoint topLeft = Letterbox::toDesign(field, 150.0f, 0.0f);
    const SDL_FPoint centre = Letterbox::toDesign(field, 960.0f, 540.0f);
    const SDL_FPoint bottomRight = Letterbox::toDesign(field, 1770.0f, 1080.0f);
    EXPECT_FLOAT_EQ(topLeft.x, 0.0f);
    // Pixel rows count downwards and design points upwards, so the top row of the field is 640 and
    // the bottom one 0.
    EXPECT_FLOAT_EQ(topLeft.y, 640.0f);
    EXPECT_FLOAT_EQ(centre.x, 480.0f);
    EXPECT_FLOAT_EQ(centre.y, 320.0f);
    EXPECT_FLOAT_EQ(bottomRight.x, 960.0f);
    EXPECT_FLOAT_EQ(bottomRight.y, 0.0f);

    // (40 - 150) / 1.6875 is about -65: a point on a bar keeps its negative x, which is how
    // inField() can tell. Clamping moves x to the edge and leaves y alone.
    const SDL_FPoint inBar = Letterbox::toDesign(field, 40.0f, 540.0f);
    EXPECT_FALSE(Letterbox::inField(inBar));
    EXPECT_TRUE(Letterbox::inField(centre));
    const SDL_FPoint clamped = Letterbox::clampToField(inBar);
    EXPECT_FLOAT_EQ(clamped.x, 0.0f);
    EXPECT_FLOAT_EQ(clamped.y, 320.0f);
}

TEST(WindowSettings, SavedGeometryReadsBack) {
    const ScratchDir scratch;
    const std::string path = scratch.file("config/tissueball/settings.json");  // the directory is made
    WindowSettings saved;
    saved.width = 1280;
    saved.height = 720;
    saved.x = -40;  // left of the primary display: another display may be there
    saved.y = 30;
    saved.fullscreen = true;
    ASSERT_TRUE(saved.save(path));
    // A finished save must leave no file of this name beside the settings.
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));

    const WindowSettings loaded = WindowSettings::load(path);
    EXPECT_EQ(loaded.width, 1280);
    EXPECT_EQ(loaded.height, 720);
    EXPECT_EQ(loaded.x, -40);
    EXPECT_EQ(loaded.y, 30);
    EXPECT_TRUE(loaded.fullscreen);
}

// The day of the last present is read as the file has it (the present's check judges it), alone
// when the present box asks, and a file without one, or a broken one, gives none.
TEST(WindowSettings, ThePresentsDayReadsBackAsTheFileHasIt) {
    const ScratchDir scratch;
    const std::string path = scratch.file("settings.json");
    WindowSettings saved;
    saved.presentDay = "2027-01-01";
    ASSERT_TRUE(saved.save(path));
    EXPECT_EQ(WindowSettings::load(path).presentDay, "2027-01-01");
    EXPECT_EQ(WindowSettings::presentDayIn(path), "2027-01-01");
    const std::pair<const char*, const char*> files[] = {
        {"{\"presentDay\": \"yesterday\"}", "yesterday"},
        {"{\"presentDay\": 20270101}", "20270101"},
        {"{\"presentDay\": null}", "null"},
        {"{\"width\": 960}", ""},
        {"{\"presentDay\": \"2027-01-01\"", ""},  // cut short
        {"[]", ""},
    };
    for (const auto& [text, day] : files) {
        std::ofstream(path, std::ios::trunc) << text;
        EXPECT_EQ(WindowSettings::presentDayIn(path), day) << text;
    }
    EXPECT_EQ(WindowSettings::presentDayIn(scratch.file("none.json")), "");
}

TEST(WindowSettings, MissingBrokenOrWrongSettingsGiveTheDefaultsAndSayWhatIsWrong) {
    const ScratchDir scratch;
    const struct {
        const char* name;
        const char* text;  // null: no file
        const char* says;  // in the log line; null: no line
    } cases[] = {
        {"missing", nullptr, nullptr},
        {"fullscreen alone", "{\"fullscreen\": false}", nullptr},
        {"broken", "{\"width\": 1280, \"hei", "is broken"},
        {"not an object", "[1280, 720]", "is broken"},
        {"too small", "{\"width\": 100, \"height\": 50}", "the window width 100 is out of range (480 to 16384)"},
        {"too tall", "{\"width\": 1280, \"height\": 100000}", "the window height 100000 is out of range (320 to 16384)"},
        {"a word", "{\"width\": \"abc\"}", "the window width is not a whole number (\"abc\")"},
        {"a fraction", "{\"width\": 1280, \"height\": 720.5}", "the window height is not a whole number (720.5)"},
        {"no height", "{\"width\": 1280}", "the window width comes without a height"},
        {"no width", "{\"height\": 720}", "the window height comes without a width"},
        {"a word for a place", "{\"x\": \"left\", \"y\": 10}", "the window position (x \"left\", y 10) is not two whole"},
        {"half a place", "{\"x\": 10}", "the window position (x 10, y null)"},
        {"full screen in words", "{\"fullscreen\": 1}", "fullscreen is 1, not true or false"},
    };
    for (const auto& c : cases) {
        const std::string path = scratch.file(std::string(c.name) + ".json");
        if (c.text) std::ofstream(path) << c.text;
        testing::internal::CaptureStderr();
        const WindowSettings loaded = WindowSettings::load(path);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(loaded.width, 960) << c.name;
        EXPECT_EQ(loaded.height, 640) << c.name;
        EXPECT_FALSE(loaded.x.has_value()) << c.name;
        EXPECT_FALSE(loaded.fullscreen) << c.name;
        if (c.says) {
            EXPECT_NE(log.find(c.says), std::string::npos) << c.name << ": " << log;
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.name << ": one line\n" << log;
        } else {
            EXPECT_EQ(log, "") << c.name;
        }
    }
}

// The place kept is the frame's corner: a window reopened there has its inside where it was.
TEST(WindowSettings, AWindowReopenedAtItsKeptPlaceComesBackWhereItWas) {
    const struct {
        int left, top;  // the window manager's borders
    } frames[] = {{0, 0}, {1, 20}, {4, 30}};
    for (const auto& frame : frames) {
        WindowSettings settings;
        settings.placeFrame(101, 120, frame.left, frame.top);
        // Opened at the kept place, the frame's corner goes there and the inside sits within it.
        const int insideX = *settings.x + frame.left, insideY = *settings.y + frame.top;
        WindowSettings reopened;
        reopened.placeFrame(insideX, insideY, frame.left, frame.top);
        EXPECT_EQ(insideX, 101) << frame.left << "x" << frame.top;
        EXPECT_EQ(insideY, 120) << frame.left << "x" << frame.top;
        EXPECT_EQ(reopened.x, settings.x);
        EXPECT_EQ(reopened.y, settings.y);
    }
}
