// The prologue: five pages turned by dragging, the hint, the next button on the last page; the
// first showing leads into the title intro and is remembered, a replay leads back to the menu.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "App/TissueBallApi.h"
#include "Common/ListView.h"
#include "Data/Data.h"
#include "Front/FrontTestEnv.h"
#include "Front/MenuLayer.h"
#include "Front/PrologueLayer.h"
#include "Front/PrologueScene.h"
#include "Front/TitleLayer.h"
#include "Front/TitleScene.h"
#include "engine/Audio.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// The same point is tapped while the button is hidden and again on the last page, so a tap without
// effect earlier on cannot be put down to a miss.
constexpr Vec2 kNextButton{870.0f, 125.0f};

class PrologueTest : public FrontTestEnv {
protected:
    // A new player's launch, up to the prologue taking touches.
    PrologueLayer* openFirstPrologue() {
        launch();
        completeStartup();
        // After 5.65 s the prologue is the scene in front, as the relaunch test below checks. The
        // further 0.3 s let it become the running scene, without which layer() would give null.
        wait(5.65f);
        wait(0.3f);
        return layer();
    }
    // Gives null while any scene but the prologue runs, so comparing the result with an earlier
    // pointer also proves that the prologue has not been left.
    static PrologueLayer* layer() {
        auto* scene = dynamic_cast<PrologueScene*>(runningScene());
        return scene ? scene->prologueLayer : nullptr;
    }
    // The drag goes 500 points to the left and brings the next page; the 0.8 s let the list come
    // to rest before a test reads its page or position.
    static void turnLeft() {
        drag({800.0f, 320.0f}, {300.0f, 320.0f});
        wait(0.8f);
    }
    static void turnRight() {
        drag({300.0f, 320.0f}, {800.0f, 320.0f});
        wait(0.8f);
    }
};

TEST_F(PrologueTest, ANewPlayerPagesThroughItIntoTheTitleIntroAndItIsRemembered) {
    PrologueLayer* prologue = openFirstPrologue();
    ASSERT_NE(prologue, nullptr);
    EXPECT_EQ(Audio::getInstance().musicState().track, "snd/prologue.mp3");
    EXPECT_EQ(prologue->pageList->getMaxPage(), 5);
    wait(0.7f);
    EXPECT_GT(prologue->hint->getOpacity(), 0) << "the hint blinks once";
    EXPECT_EQ(prologue->nextButton->getOpacity(), 0) << "and the next button stays hidden";

    tap(kNextButton);
    EXPECT_EQ(layer(), prologue) << "the hidden next button does nothing before the last page";
    // The layer takes touches only once the last page is reached: not here on page 0, not on page
    // 3 further down, but on page 4.
    EXPECT_FALSE(takesTouches(prologue));

    // Pages count from 0, so four drags lead from page 0 to page 4, the last of the five.
    for (int page = 1; page <= 4; ++page) {
        turnLeft();
        EXPECT_EQ(prologue->pageList->getCrtPage(), page);
        EXPECT_EQ(prologue->nextButton->getOpacity(), page == 4 ? 255 : 0) << "page " << page;
    }
    EXPECT_EQ(prologue->hint->getOpacity(), 0) << "the hint shows on the first page only";

    // Pulled further on the last page, the list stays and the button shows again.
    prologue->nextButton->setOpacity(100);
    // The opacity of 100 lies between hidden (0) and shown (255), so the 255 expected after the
    // drag proves that the button was shown anew and not merely left alone.
    const float rest = prologue->pageList->getPositionX();
    turnLeft();
    EXPECT_EQ(prologue->pageList->getCrtPage(), 4);
    EXPECT_FLOAT_EQ(prologue->pageList->getPositionX(), rest);
    EXPECT_EQ(prologue->nextButton->getOpacity(), 255);

    turnRight();
    wait(0.3f);
    EXPECT_EQ(prologue->nextButton->getOpacity(), 0) << "dragging back hides it";
    EXPECT_FALSE(takesTouches(prologue));
    turnLeft();
    ASSERT_TRUE(takesTouches(prologue));
    // Reading the sounds also empties the record, so the check after the tap sees only what the
    // tap played.
    playedEffects();

    tap(kNextButton);
    EXPECT_TRUE(contains(playedEffects(), "snd/btn_ok.ogg"));
    EXPECT_EQ(Data::getInstance()->prologueSeen, 1);
    EXPECT_EQ(savedByte(0), 1) << "saved at once";
    EXPECT_FALSE(Audio::getInstance().musicState().playing) << "the prologue's music stops";
    EXPECT_EQ(sceneInFront(), "TitleScene");
    // The title already counts as the scene in front while the fade to it is still running, so the
    // fade can be examined here without waiting.
    const auto* fade = dynamic_cast<const TransitionFade*>(runningFade());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.7f);
    EXPECT_TRUE(TitleScene::getInstance()->getInputLock()) << "into the intro";
}

TEST_F(PrologueTest, QuittingDuringTheFirstPrologueShowsItAgainAtTheNextLaunch) {
    openFirstPrologue();
    turnLeft();
    turnLeft();
    // Turning pages saves nothing; the flag is set by the next button on the last page, which this
    // player never reaches.
    EXPECT_EQ(savedByte(0), 0);

    quitAndRelaunch();
    EXPECT_EQ(Data::getInstance()->prologueSeen, 0);
    completeStartup();
    wait(5.65f);
    EXPECT_EQ(sceneInFront(), "PrologueScene");
}

TEST_F(PrologueTest, AReplayFromTheMenuLeadsBackToTheFinishedMenu) {
    launchToTitleMenu();
    MenuLayer* menu = MenuLayer::getInstance();
    tap(menu->prologueButton->getPosition());
    EXPECT_EQ(sceneInFront(), "PrologueScene");
    wait(1.0f);
    for (int page = 1; page <= 4; ++page) turnLeft();
    playedEffects();
    tap(kNextButton);
    EXPECT_EQ(sceneInFront(), "TitleScene");
    EXPECT_EQ(Audio::getInstance().musicState().track, "snd/normal.mp3");
    // A quarter of a second is far too short for the intro, whose input lock lasts more than two
    // seconds, so a menu in its final place by now must have skipped it.
    wait(0.25f);
    EXPECT_EQ(menu->startButton->getPosition(), Vec2(402.0f, 363.0f)) << "the menu is shown at once";
    EXPECT_EQ(menu->startButton->getOpacity(), 255);
    EXPECT_EQ(TitleLayer::getInstance()->titleBoard->getOpacity(), 255);
    const auto sounds = playedEffects();
    EXPECT_FALSE(contains(sounds, "snd/popup_enter.ogg")) << "no intro";
    EXPECT_FALSE(contains(sounds, "snd/btn_enter.ogg"));
    EXPECT_EQ(Data::getInstance()->prologueSeen, 1);
    wait(0.5f);
    EXPECT_TRUE(takesTouches(menu));
}

}  // namespace

// A host downloading the resources (the web page) holds the logo's end until the prologue's have
// arrived, and the prologue's last page until the title's have.
TEST_F(PrologueTest, TheLogoAndTheLastPageWaitForTheNextScreensResources) {
    // The lambda below captures nothing, so that it converts to a plain function pointer; static
    // storage lets it reach the set all the same. Since the set outlives a run of the test, it is
    // emptied first.
    static std::set<std::string> arrived;
    arrived.clear();
    tb_set_resources_arrived_check([](void*, const char* part) { return arrived.count(part) != 0 ? 1 : 0; }, nullptr);
    launch();
    completeStartup();
    wait(8.0f);
    EXPECT_EQ(sceneInFront(), "LogoScene") << "the logo's end waits for the prologue";
    arrived.insert("prologue");
    wait(1.3f);
    PrologueLayer* prologue = layer();
    ASSERT_NE(prologue, nullptr);
    for (int page = 1; page <= 4; ++page) turnLeft();
    wait(1.0f);
    tap(kNextButton);
    // The tap is made once and not repeated: the prologue holds for these 3 s, then leaves by
    // itself when the title's resources arrive.
    wait(3.0f);
    EXPECT_EQ(layer(), prologue) << "the last page waits for the title";
    arrived.insert("title");
    wait(1.5f);
    EXPECT_EQ(sceneInFront(), "TitleScene");
    EXPECT_EQ(Data::getInstance()->prologueSeen, 1);
    // The check is registered outside the fixture, so it is taken back here to keep it from
    // holding up later tests in the process.
    tb_set_resources_arrived_check(nullptr, nullptr);
}
