// The title screen: the intro with its input lock and loading step, the return without the intro,
// and the host's banner.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "App/TissueBallApi.h"
#include "Battle/GameScene.h"
#include "Data/Data.h"
#include "Front/BannerLayer.h"
#include "engine/NonRegularFiles.h"
#include "Front/ExitPopup.h"
#include "Front/FrontTestEnv.h"
#include "Front/MenuLayer.h"
#include "Front/PopupLayer.h"
#include "Front/TitleLayer.h"
#include "Front/TitleScene.h"
#include "Result/PauseScene.h"
#include "Result/ResultScene.h"
#include "Shop/ShopScene.h"
#include "engine/Audio.h"

using namespace engine;

namespace {

// Reads the file byte for byte. A file that cannot be opened gives an empty string and no error,
// so a caller that relies on the contents has to check the size.
std::string packagedPicture(const char* name) {
    std::ifstream in(std::filesystem::path(TB_RESOURCES_DIR) / "img" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TitleTest : public FrontTestEnv {
protected:
    // A returning player's launch, up to the title scene coming in with its intro.
    void launchToIntro() {
        // The flag is written to the save before the stores are rebuilt, so that it outlasts them
        // and the launch goes past the prologue to the title.
        Data::getInstance()->prologueSeen = 1;
        Data::getInstance()->saveData();
        rebuildStores();
        launch();
        completeStartup();
        wait(5.65f);
        // A fatal assertion may only stand in a function that returns void, and it leaves this
        // helper, not the test that called it.
        ASSERT_EQ(sceneInFront(), "TitleScene");
        // Drops the sounds of the launch, so that a test can compare the intro's sounds as a
        // complete list.
        playedEffects();
    }
};

TEST_F(TitleTest, TheIntroIgnoresTouchesAndTheBackKeyUntilTheMenuFliesIn) {
    launchToIntro();
    TitleScene* title = TitleScene::getInstance();
    MenuLayer* menu = MenuLayer::getInstance();
    wait(1.0f);  // 1.0 s into the intro, past the fade
    // This is the spot of the sound switch. The same tap at the end of the test turns the sound
    // off, so its lack of effect here comes from the lock and not from a wrong position.
    tap({736.0f, 77.0f});
    backKey();
    frames(1);
    EXPECT_EQ(Data::getInstance()->soundOn, 1) << "the sound switch is locked";
    EXPECT_FALSE(title->popupLayer->exitPopup->isOpen()) << "so is the back key";
    EXPECT_FALSE(GameScene::hasInstance()) << "the other scenes are made while loading";

    wait(0.9f);  // 1.9 s: the loading mark is in
    EXPECT_GT(TitleLayer::getInstance()->loadingMark->getScale(), 0.5f);
    wait(0.3f);  // 2.2 s: loaded, the menu about to fly in
    EXPECT_TRUE(GameScene::hasInstance());
    EXPECT_TRUE(PauseScene::hasInstance());
    EXPECT_TRUE(ResultScene::hasInstance());
    EXPECT_TRUE(ShopScene::hasInstance());
    // Whether an effect is loaded can only be told with an open audio device; on a machine without
    // one the check passes.
    EXPECT_TRUE(Audio::getInstance().isEffectLoaded("snd/win02.ogg") || !Audio::getInstance().isOpen());
    EXPECT_TRUE(title->getInputLock());
    wait(0.15f);  // 2.35 s: the icons start to move, and the lock is off
    EXPECT_FALSE(title->getInputLock());
    EXPECT_TRUE(takesTouches(menu));
    const auto sounds = playedEffects();
    // Comparing whole lists fixes the order and the number of the sounds, so an extra or repeated
    // one fails as well.
    EXPECT_EQ(sounds, (std::vector<std::string>{"snd/popup_enter.ogg", "snd/throw.ogg", "snd/btn_enter.ogg"}));
    EXPECT_EQ(Audio::getInstance().musicState().track, "snd/normal.mp3");
    wait(0.5f);
    EXPECT_EQ(TitleLayer::getInstance()->loadingMark->getScale(), 0.0f) << "the loading mark is gone";
    tap({736.0f, 77.0f});
    EXPECT_EQ(Data::getInstance()->soundOn, 0);
}

// A host downloading the resources (the web page) holds the loading step until they are in.
TEST_F(TitleTest, TheLoadingMarkWaitsForResourcesStillArriving) {
    bool arrived = false;
    // Answers 1 at once for each part but "game", so the launch gets to the title unhindered. For
    // "game" it answers 0 until the flag behind the pointer is set, which the test does later
    // without registering again.
    tb_set_resources_arrived_check(
        [](void* flag, const char* part) { return std::string(part) != "game" || *static_cast<bool*>(flag) ? 1 : 0; }, &arrived);
    launchToIntro();
    // Without the wait the lock is off 2.35 s into the intro, so after 5 s only the missing
    // resources can still be holding it.
    wait(5.0f);
    EXPECT_FALSE(GameScene::hasInstance()) << "nothing preloaded before the resources are in";
    EXPECT_GT(TitleLayer::getInstance()->loadingMark->getScale(), 0.5f) << "the loading mark stays up";
    EXPECT_TRUE(TitleScene::getInstance()->getInputLock());

    arrived = true;
    wait(0.5f);
    EXPECT_TRUE(GameScene::hasInstance());
    EXPECT_TRUE(ShopScene::hasInstance());
    EXPECT_EQ(Audio::getInstance().musicState().track, "snd/normal.mp3");
    wait(1.0f);
    EXPECT_FALSE(TitleScene::getInstance()->getInputLock()) << "the menu came";
    // The registered pointer refers to a local variable, so the check has to be taken back before
    // the function returns.
    tb_set_resources_arrived_check(nullptr, nullptr);
}

TEST_F(TitleTest, ReturningShowsTheFinishedTitleWithoutTheIntro) {
    launchToTitleMenu();
    Data::getInstance()->helpSeen = 1;
    // The tap goes beside the button's position point: with the button at (402, 363) it lands on
    // (472, 303).
    tap(MenuLayer::getInstance()->startButton->getPosition() + Vec2{70.0f, -60.0f});
    ASSERT_EQ(sceneInFront(), "StageScene");
    wait(1.0f);
    playedEffects();

    returnToTitle();
    // A single frame is run to catch the start state, with the help button still below the screen
    // at y -76. A quarter of a second later it stands 160 higher, at 84.
    frames(1);
    TitleLayer* title = TitleLayer::getInstance();
    MenuLayer* menu = MenuLayer::getInstance();
    EXPECT_EQ(title->titleBoard->getOpacity(), 0) << "the scene comes in with everything in its start state";
    EXPECT_EQ(menu->helpButton->getPosition(), Vec2(80.0f, -76.0f));
    wait(0.25f);
    EXPECT_EQ(title->titleBoard->getPosition(), Vec2(480.0f, 481.0f));
    EXPECT_EQ(title->titleBoard->getOpacity(), 255);
    EXPECT_EQ(title->rightsLine->getPosition(), Vec2(480.0f, 15.0f));
    EXPECT_EQ(title->versusMark->getScale(), 1.0f);
    EXPECT_EQ(title->dust->getScale(), 1.0f);
    EXPECT_EQ(title->loadingMark->getScale(), 0.0f) << "no loading mark again";
    EXPECT_EQ(menu->helpButton->getPosition(), Vec2(80.0f, 84.0f));
    EXPECT_EQ(menu->startButton->getOpacity(), 255);
    // Waits on after everything is in place, so that an intro sound coming late would be caught
    // too.
    wait(1.0f);
    EXPECT_TRUE(playedEffects().empty()) << "no intro sounds";
    EXPECT_FALSE(TitleScene::getInstance()->getInputLock());
    EXPECT_TRUE(takesTouches(menu));
}

TEST_F(TitleTest, WithoutTheHostsPictureThereIsNoBannerAndNothingIsReported) {
    launchToTitleMenu();
    // The banner is looked for within about 0.15 s of this point, as the next test shows, so after
    // 1.5 s its absence is final.
    wait(1.5f);
    EXPECT_EQ(BannerLayer::getInstance()->bannerRoot, nullptr);
    // A missing picture is an ordinary state and stays silent, unlike a file that is there but
    // cannot be shown, which earns a log line.
    EXPECT_TRUE(linesWith(takeLog(), {"banner"}).empty());
}

TEST_F(TitleTest, TheBannerSlidesDownFoldsAwayByItsArrowAndOpensTheHostsOffer) {
    writeWritable(BannerLayer::kBannerFile, packagedPicture("button_01.png"));  // 150x72, smaller than the banner
    launchToTitleMenu();
    BannerLayer* banner = BannerLayer::getInstance();
    // The banner is checked a second after the menu starts to fly in, at 3.1 s into the intro.
    wait(0.05f);
    // The two waits enclose the moment of the check: nothing yet after 0.05 s, the banner there
    // after 0.15 s.
    EXPECT_EQ(banner->bannerRoot, nullptr);
    wait(0.1f);
    ASSERT_NE(banner->bannerRoot, nullptr);
    EXPECT_GT(banner->bannerRoot->getPositionY(), 600.0f) << "it comes down from the top edge";
    wait(0.25f);
    EXPECT_FLOAT_EQ(banner->bannerRoot->getPositionY(), 568.0f);
    EXPECT_TRUE(banner->upArrow->isVisible());
    EXPECT_FALSE(banner->downArrow->isVisible());

    // The banner is 960 by 144 around (480, 568), so its lower left corner is (0, 496). The
    // arrow's offsets from that corner give (848.8, 492.8) as the point to tap.
    const Vec2 arrow{480.0f - 480.0f + 808.8f + 40.0f, 568.0f - 72.0f + 16.8f - 20.0f};
    tap(arrow);
    wait(0.25f);
    EXPECT_FALSE(banner->bannerShown);
    // Folding lifts the banner by 127.2. Its lower edge is then at 695.2 - 72 = 623.2, which
    // leaves 16.8 points visible below the screen's top at 640; the tap at y 630 falls into that
    // strip.
    EXPECT_FLOAT_EQ(banner->bannerRoot->getPositionY(), 695.2f) << "folded: a strip along the top edge";
    EXPECT_TRUE(banner->downArrow->isVisible());
    EXPECT_TRUE(hostCalls().empty()) << "the arrow is not the banner";

    tap({100.0f, 630.0f});  // the strip left on screen, far outside the small picture
    // Reading the host's calls empties their record, which is why the later check again expects a
    // single "startBanner" and not two.
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"startBanner"}));
    EXPECT_TRUE(contains(playedEffects(), "snd/btn_ok.ogg"));

    // The arrow moves up with the banner: x stays at 848.8 and y goes from 492.8 to 620.
    tap({arrow.x, 695.2f - 72.0f + 16.8f - 20.0f});
    wait(0.25f);
    EXPECT_TRUE(banner->bannerShown);
    EXPECT_FLOAT_EQ(banner->bannerRoot->getPositionY(), 568.0f);
    tap({900.0f, 600.0f});
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"startBanner"})) << "a 960 by 144 touch area";
}

// The banner comes from outside the game: a picture that cannot be shown gives no banner and one line.
TEST_F(TitleTest, ABannerFileThatCannotBeShownGivesNoBannerAndOneLogLine) {
    const std::string png = packagedPicture("button_01.png");
    // Makes sure that the picture was read and is longer than the cuts below. substr would quietly
    // return less from a short string, and writing to bytes 16 to 19 needs them to exist.
    ASSERT_GT(png.size(), 64u);
    std::string huge = png.substr(0, 33);
    // A PNG keeps its width in these four bytes, highest byte first: 0x1388 is 5000. The height is
    // left at 72, hence the "5000x72" looked for in the log.
    huge[16] = 0, huge[17] = 0, huge[18] = 0x13, huge[19] = 0x88;  // 5000 wide
    // A padTo of 0 leaves the file at the length of its bytes; says is a piece of text that the
    // one log line has to contain, so each case must be refused for its own reason.
    struct Case {
        const char* name;
        std::string bytes;
        std::uintmax_t padTo;
        const char* says;
    };
    const Case cases[] = {
        {"not a picture", "<html>offer</html>", 0, "not a PNG"},
        {"cut short", png.substr(0, 60), 0, "does not decode"},
        {"5000 wide", huge, 0, "5000x72"},
        {"17 MB", png, 17u * 1024u * 1024u, "bytes"},
    };
    for (const Case& c : cases) {
        writeWritable(BannerLayer::kBannerFile, c.bytes);
        // Lengthens the file behind a complete picture to 17,825,792 bytes, so the size alone can
        // be the reason for refusing it.
        if (c.padTo) std::filesystem::resize_file(writable_ / BannerLayer::kBannerFile, c.padTo);
        takeLog();
        BannerLayer* banner = BannerLayer::getInstance();
        banner->initBanner();
        EXPECT_EQ(banner->bannerRoot, nullptr) << c.name;
        const auto lines = takeLog();
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << c.name << ": " << lines[0];
        // The point lies where a shown banner would be. The layer still claims the touch, so its
        // handler has to cope with bannerRoot being null.
        Touch touch(0, {480.0f, 600.0f});
        EXPECT_TRUE(banner->touchBegan(&touch)) << "and a touch on its place does nothing";
    }
}

// Neither blocks on a FIFO nor reads a device without end.
TEST_F(TitleTest, ABannerThatIsNoFileGivesNoBannerAndOneLogLine) {
    // A reader that waited on one of these would hang the test here instead of failing an
    // expectation.
    for (const auto& special : testfiles::specialCases()) {
        const std::filesystem::path path = writable_ / BannerLayer::kBannerFile;
        ASSERT_TRUE(testfiles::makeSpecial(path.string(), special.kind)) << special.name;
        takeLog();
        BannerLayer* banner = BannerLayer::getInstance();
        banner->initBanner();
        EXPECT_EQ(banner->bannerRoot, nullptr) << special.name;
        EXPECT_EQ(linesWith(takeLog(), {"banner", special.logWords, "no banner"}).size(), 1u) << special.name;
        // Each kind is made at the same path, so the entry has to be gone before the next round.
        std::filesystem::remove(path);
    }
}

}  // namespace
