// Small parts every host shares: the back key on a keyboard and the banner handed to the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BackKey.h"
#include "Banner.h"
#include "hosts/HeadlessProcess.h"

namespace fs = std::filesystem;

// Checks which keys count as the back key, and how a banner picture gets from the resources into
// the writable directory. For the banner, one function picks the source file for a language and a
// second puts it in place as bannerImage.png, so the tests chain the two and read the result from
// disk. Failure to read the source is reported on stderr.
TEST(BackKeyTest, EscBackspaceAndTheBackKeyAreThePhonesBack) {
    const std::pair<SDL_Keycode, bool> cases[] = {
        {SDLK_ESCAPE, true}, {SDLK_BACKSPACE, true}, {SDLK_AC_BACK, true},  {SDLK_DELETE, false},
        {SDLK_LEFT, false},  {SDLK_q, false},        {SDLK_RETURN, false}, {SDLK_F11, false},
    };
    for (const auto& [key, back] : cases) EXPECT_EQ(host::isBackKey(key), back) << SDL_GetKeyName(key);
}

TEST(BannerTest, TheBannerIsTheLanguagesOwnAndReplacesWhatIsThereWithoutFollowingALink) {
    const hosttest::ScratchDir scratch;
    fs::create_directories(scratch.file("res/host"));
    fs::create_directories(scratch.file("res/en/host"));
    fs::create_directories(scratch.file("writable"));
    std::ofstream(scratch.file("res/host/bannerImage.png")) << "korean";
    std::ofstream(scratch.file("res/en/host/bannerImage.png")) << "english";
    std::ofstream(scratch.file("outside.png")) << "not ours";
    // Writing through this link would overwrite outside.png, which is why its content is checked
    // after the first placement.
    fs::create_symlink(scratch.file("outside.png"), scratch.file("writable/bannerImage.png"));

    host::placeBanner(host::packagedBanner(scratch.file("res"), "en"), scratch.file("writable"), "test");
    EXPECT_EQ(hosttest::readText(scratch.file("writable/bannerImage.png")), "english");
    // symlink_status looks at the entry itself; a plain status check would follow a remaining link
    // and still report a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(scratch.file("writable/bannerImage.png"))));
    EXPECT_EQ(hosttest::readText(scratch.file("outside.png")), "not ours");

    // This time an ordinary file from the first placement is in the way. The tree has no ko
    // folder, so the shared picture is the one used.
    host::placeBanner(host::packagedBanner(scratch.file("res"), "ko"), scratch.file("writable"), "test");
    EXPECT_EQ(hosttest::readText(scratch.file("writable/bannerImage.png")), "korean");
}

TEST(BannerTest, AMissingBannerIsLoggedAndNothingIsPlaced) {
    const hosttest::ScratchDir scratch;
    testing::internal::CaptureStderr();
    host::placeBanner(scratch.file("nowhere.png"), scratch.path(), "test");
    const std::string log = testing::internal::GetCapturedStderr();
    // The last argument of placeBanner prefixes the message. Matching stops after the path, so the
    // wording that follows it is free to vary.
    EXPECT_NE(log.find("test: cannot copy the banner (cannot read " + scratch.file("nowhere.png")), std::string::npos)
        << log;
    EXPECT_FALSE(fs::exists(scratch.file("bannerImage.png")));
}
