// The main menu: the first start through the help pages, the setting switches and their slashes,
// the back key and the quit question, and the host's buttons.
#include <gtest/gtest.h>

#include "Data/Data.h"
#include "Front/CreditPopup.h"
#include "Front/ExitPopup.h"
#include "Front/FrontTestEnv.h"
#include "Front/HelpPopup.h"
#include "Front/MenuLayer.h"
#include "Front/PopupLayer.h"
#include "Front/TitleScene.h"
#include "engine/Director.h"

using namespace engine;

namespace {

// Fixture for the menu tests. The helpers fetch the menu and the popup layer at the time of the
// call instead of keeping pointers, because a test may quit and relaunch the application, and a
// pointer taken before that must not be used after it.
class MenuTest : public FrontTestEnv {
protected:
    static MenuLayer* menu() { return MenuLayer::getInstance(); }
    static PopupLayer* popups() { return TitleScene::getInstance()->popupLayer; }
    // Adds half the size to the corner of the bounding box: a node at x 50 that is 100 wide gives
    // 100. The result goes to tap() as design points, so the box has to be in that space too.
    static Vec2 centreOf(const Node* node) {
        const Rect box = node->getBoundingBox();
        return {box.x + box.width / 2.0f, box.y + box.height / 2.0f};
    }
};

// Covers both routes of the start button. With helpSeen at 0 it opens the help pages first and the
// map waits for them to close; with helpSeen at 1 it goes to the map directly.
TEST_F(MenuTest, TheFirstStartShowsTheHelpPagesThenGoesOnToTheMap) {
    launchToTitleMenu();
    ASSERT_EQ(Data::getInstance()->helpSeen, 0);
    tap(centreOf(menu()->startButton));
    EXPECT_TRUE(popups()->helpPopup->isOpen());
    EXPECT_EQ(Data::getInstance()->helpSeen, 1);
    EXPECT_EQ(savedByte(1), 1) << "saved at once";
    EXPECT_EQ(sceneInFront(), "TitleScene");

    backKey();  // the help popup has the back key to itself: it closes, and no quit question opens
    EXPECT_FALSE(popups()->helpPopup->isOpen());
    EXPECT_FALSE(popups()->exitPopup->isOpen());
    EXPECT_EQ(sceneInFront(), "StageScene") << "closing it goes on to the map";
    // The request to go on to the map is used up by this close, so a later close of the help pages
    // does not start the map by itself.
    EXPECT_EQ(Data::getInstance()->startAfterHelp, 0);

    // Gives the fade to the map time to end before the title is asked for again; the second wait
    // does the same for the way back, since the menu has to be taking touches before the next tap.
    wait(1.0f);
    returnToTitle();
    wait(1.0f);
    tap(centreOf(menu()->startButton));
    EXPECT_FALSE(popups()->helpPopup->isOpen());
    EXPECT_EQ(sceneInFront(), "StageScene") << "the second start goes straight to the map";
}

// One row per setting. Pointers to members let a single test body reach the button, the slash and
// the stored value of whichever menu and data objects exist at that moment, also after a relaunch.
struct Switch {
    const char* name;
    Sprite* MenuLayer::*button;
    Sprite* MenuLayer::*slash;
    uint8_t Data::*setting;
    std::size_t saveOffset;
};

class MenuSwitchTest : public MenuTest, public ::testing::WithParamInterface<Switch> {};

TEST_P(MenuSwitchTest, EachSwitchShowsItsSlashAndIsSavedAtOnce) {
    const Switch& s = GetParam();
    launchToTitleMenu();
    Data* data = Data::getInstance();
    // Belongs to the menu of the first launch. After quitAndRelaunch() the slash is looked up
    // again through s.slash.
    Sprite* slash = menu()->*s.slash;
    ASSERT_FALSE(slash->isVisible());

    tap(centreOf(menu()->*s.button));
    EXPECT_EQ(data->*s.setting, 0);
    EXPECT_EQ(savedByte(s.saveOffset), 0);
    EXPECT_TRUE(slash->isVisible());
    // The click comes after the setting has changed. Switching sound off is therefore silent,
    // while switching music or vibration off still clicks, and switching sound back on clicks as
    // well.
    const bool soundSwitch = s.setting == &Data::soundOn;
    EXPECT_EQ(contains(playedEffects(), "snd/btn_ok.ogg"), !soundSwitch) << "no click once sound is off";

    quitAndRelaunch();
    EXPECT_TRUE((MenuLayer::getInstance()->*s.slash)->isVisible()) << "the next launch shows the saved setting";
    // The slash was checked before this report because the title scene is already made at launch.
    // To tap, the test must first run through the logo (5.65 s) and the intro, whose input lock
    // lifts well within the following 3 s.
    completeStartup();
    wait(5.65f);
    wait(3.0f);
    // Drops the effects of the relaunch and the intro, so that the click found below comes from
    // the tap.
    playedEffects();
    tap(centreOf(menu()->*s.button));
    EXPECT_EQ(Data::getInstance()->*s.setting, 1);
    EXPECT_EQ(savedByte(s.saveOffset), 1);
    EXPECT_FALSE((menu()->*s.slash)->isVisible());
    EXPECT_TRUE(contains(playedEffects(), "snd/btn_ok.ogg"));
}

// The last argument of a row is the setting's byte in the save file: 2, 3 and 4. The row's name
// becomes the suffix of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Switches, MenuSwitchTest,
                         ::testing::Values(Switch{"sound", &MenuLayer::soundButton, &MenuLayer::soundSlash,
                                                  &Data::soundOn, 2},
                                           Switch{"music", &MenuLayer::musicButton, &MenuLayer::musicSlash,
                                                  &Data::musicOn, 3},
                                           Switch{"vibration", &MenuLayer::vibrationButton,
                                                  &MenuLayer::vibrationSlash, &Data::vibrationOn, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, TheBackKeyAsksBeforeQuittingAndOnlyOnce) {
    launchToTitleMenu();
    ExitPopup* exit = popups()->exitPopup;
    backKey();
    EXPECT_TRUE(exit->isOpen());
    EXPECT_FALSE(menu()->isKeypadEnabled()) << "the menu's back key waits while the question is open";
    EXPECT_TRUE(contains(playedEffects(), "snd/btn_ok.ogg"));

    // Closing turns the menu's keypad on again while this press is still being handled. If the
    // press went on to the menu, the question would open a second time at once.
    backKey();
    EXPECT_FALSE(exit->isOpen()) << "back is no; the same press does not ask again";
    EXPECT_TRUE(menu()->isKeypadEnabled());

    backKey();
    wait(0.2f);
    tap(centreOf(exit->noButton));
    EXPECT_FALSE(exit->isOpen());
    EXPECT_FALSE(Director::getInstance()->isEnding());
    backKey();
    EXPECT_TRUE(exit->isOpen()) << "the menu's back key works again";

    tap(centreOf(exit->board));
    EXPECT_TRUE(exit->isOpen()) << "a touch beside the buttons changes nothing";
    // helpSeen is still 0 here, so a touch that got through to the start button would show up as
    // an open help popup.
    EXPECT_FALSE(popups()->helpPopup->isOpen()) << "the start button beneath takes no touch";
    tap(centreOf(exit->yesButton));
    EXPECT_TRUE(Director::getInstance()->isEnding()) << "yes ends the application";
}

TEST_F(MenuTest, HelpAndCreditsTakeTheBackKeyAndGiveItBack) {
    launchToTitleMenu();
    tap(centreOf(menu()->helpButton));
    EXPECT_TRUE(popups()->helpPopup->isOpen());
    EXPECT_FALSE(menu()->isKeypadEnabled());
    tap({40.0f, 600.0f});  // outside the board
    EXPECT_FALSE(popups()->helpPopup->isOpen());
    EXPECT_TRUE(menu()->isKeypadEnabled());
    EXPECT_EQ(sceneInFront(), "TitleScene") << "help from its own button stays on the title";

    CreditPopup* credit = popups()->creditPopup;
    tap(centreOf(menu()->creditButton));
    EXPECT_TRUE(credit->isOpen());
    EXPECT_FALSE(menu()->isKeypadEnabled());
    // The captions are filled in by the time the popup is open; an empty one would mean that its
    // text was not found or not set.
    for (const Label* caption : credit->captions) EXPECT_FALSE(caption->getString().empty());
    tap({480.0f, 320.0f});
    EXPECT_FALSE(credit->isOpen()) << "any touch closes the credits";
    EXPECT_TRUE(menu()->isKeypadEnabled());
    tap(centreOf(menu()->creditButton));
    backKey();
    EXPECT_FALSE(credit->isOpen());
    EXPECT_FALSE(popups()->exitPopup->isOpen());
}

TEST_F(MenuTest, ThePresentAndFreeMedalButtonsCallTheHost) {
    launchToTitleMenu();
    tap(centreOf(menu()->presentButton));
    tap(centreOf(menu()->freeMedalButton));
    tap({300.0f, 250.0f});  // no button there
    // The whole list is compared, so it checks the order of the two calls and also that the third
    // tap added nothing.
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"startGiftBox", "startQorStore"}));
}

}  // namespace
