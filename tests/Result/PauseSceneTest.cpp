/*
 * Checks the pause panel that slides over a battle under way: opening and closing it, its three
 * switches and its replay button. openPause starts a battle, taps the pause button and runs frames
 * until the panel takes touches; from then on a test taps fixed points and looks at the panel, the
 * store and the battle. The battle's input lock is followed throughout, as it has to hold from the
 * pause until the panel has slid out again. Sounds are emptied by reading them, so openPause
 * leaves the list clear for the test's own taps.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Battle/DeliveryMan.h"
#include "Battle/GameScene.h"
#include "Battle/ObjLayer.h"
#include "Battle/UILayer.h"
#include "Data/Data.h"
#include "Result/PauseLayer.h"
#include "Result/PauseScene.h"
#include "Result/ResultScene.h"
#include "Result/ResultTestEnv.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

// Frames by which a measured time may miss the expected one; also the margin added when a slide
// has to be over.
constexpr int kSlack = 2;
constexpr int kSlideFrames = 12;  // 0.2 s

constexpr Vec2 kPauseButton{935.0f, 615.0f};
constexpr Vec2 kResumeButton{913.0f, 593.0f};
// A point outside the panel, where a touch resumes the battle just as the resume button does.
constexpr Vec2 kLeftOfPanel{300.0f, 300.0f};
constexpr Vec2 kReplay{875.0f, 500.0f};
constexpr Vec2 kSound{875.0f, 290.0f};
constexpr Vec2 kMusic{875.0f, 185.0f};
constexpr Vec2 kVibration{875.0f, 80.0f};

class PauseScreen : public ResultTestEnv {
protected:
    // A battle of stage 1-1 under way, then the pause button; returns the frames until the panel
    // takes touches.
    int openPause() {
        game_ = playBattle(1, 1);
        tap(kPauseButton);
        pause_ = PauseScene::getInstance();
        // Gives -1 if the panel never takes touches, so callers assert that the result is not
        // negative before they go on.
        const int open = framesUntil([&] { return takesTouches(pause_->pauseLayer); });
        takeSounds();
        return open;
    }

    // Follows pause_ without a check, so it may be called only once pause_ has been set.
    PauseLayer* panel() const { return pause_->pauseLayer; }

    GameScene* game_ = nullptr;
    PauseScene* pause_ = nullptr;
};

TEST_F(PauseScreen, ThePanelSlidesInOverADimmedStillOfTheBattle) {
    game_ = playBattle(1, 1);
    tap(kPauseButton);
    pause_ = PauseScene::getInstance();
    // The lock is on as soon as the tap returns, before any frame has run.
    EXPECT_TRUE(game_->getInputLock());
    ASSERT_NE(pause_->capture, nullptr);
    EXPECT_EQ(pause_->capture->getColor(), (Color3B{230, 230, 230}));

    frames(1);
    EXPECT_EQ(runningScene(), pause_);
    // After one frame the parts still stand at the start of the slide, 250 to the right of where
    // they come to rest: the board goes from 1000 to 750, the replay button from 1125 to 875.
    EXPECT_EQ(panel()->board->getPosition(), (Vec2{1000.0f, 290.0f}));
    EXPECT_EQ(panel()->replayButton->getPosition(), (Vec2{1125.0f, 500.0f}));
    EXPECT_FALSE(takesTouches(panel()));

    const int open = framesUntil([&] { return takesTouches(panel()); });
    EXPECT_NEAR(open, kSlideFrames, kSlack);
    EXPECT_EQ(panel()->board->getPosition(), (Vec2{750.0f, 290.0f}));
    EXPECT_EQ(panel()->board->getOpacity(), 255);
    EXPECT_EQ(panel()->vibrationButton->getPosition(), (Vec2{875.0f, 80.0f}));
    EXPECT_EQ(panel()->backButton->getPosition(), (Vec2{955.0f, 635.0f}));
    // The battle's own buttons must be deaf while the panel is open, or one touch could reach
    // both.
    EXPECT_FALSE(takesTouches(UILayer::getInstance()));
}

TEST_F(PauseScreen, TouchesDuringTheSlideInDoNothing) {
    game_ = playBattle(1, 1);
    tap(kPauseButton);
    pause_ = PauseScene::getInstance();
    // Two of the slide's twelve frames, so the panel is on screen but does not take touches yet.
    frames(2);
    takeSounds();
    // Either of these would resume the battle on an open panel. Here they must be dropped, not
    // kept until the slide ends, which the wait of another 14 frames shows.
    tap(kLeftOfPanel);
    backKey();
    frames(kSlideFrames + kSlack);
    EXPECT_EQ(runningScene(), pause_);
    EXPECT_TRUE(takesTouches(panel()));
    EXPECT_TRUE(takeSounds().empty());
}

// One way of resuming. It is a function rather than a point because the back key has no position.
struct ResumeCase {
    const char* name;
    std::function<void()> act;
};

class PauseResume : public PauseScreen, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(PauseResume, SlidesOutForAFifthOfASecondBeforeTheBattleTakesInput) {
    ASSERT_GE(openPause(), 0);
    GetParam().act();
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"snd/btn_ok.ogg"}));
    // The panel stops taking touches within the tap itself, so a second tap during the slide-out
    // finds nothing to press.
    EXPECT_FALSE(takesTouches(panel()));

    // The lock ends with the slide, about twelve frames on, when the board is back at 1000 and
    // fully faded.
    const int unlocked = framesUntil([&] { return !game_->getInputLock(); });
    EXPECT_NEAR(unlocked, kSlideFrames, kSlack);
    EXPECT_EQ(panel()->board->getPosition(), (Vec2{1000.0f, 290.0f}));
    EXPECT_EQ(panel()->board->getOpacity(), 0);
    // The battle is the running scene one frame after the lock has gone.
    frames(1);
    EXPECT_EQ(runningScene(), game_);
    EXPECT_TRUE(takesTouches(UILayer::getInstance()));
    EXPECT_TRUE(ObjLayer::getInstance()->isGoProcRunning());
}

// The lambdas have no fixture object to work on, so they call its static helpers. The last
// argument turns each name into the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Ways, PauseResume,
                         ::testing::Values(ResumeCase{"ResumeButton", [] { ResultTestEnv::tap(kResumeButton); }},
                                           ResumeCase{"BesideThePanel", [] { ResultTestEnv::tap(kLeftOfPanel); }},
                                           ResumeCase{"AboveThePanel", [] { ResultTestEnv::tap({800.0f, 600.0f}); }},
                                           ResumeCase{"BackKey", [] { ResultTestEnv::backKey(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PauseScreen, ATouchOnThePanelBetweenItsButtonsDoesNothing) {
    ASSERT_GE(openPause(), 0);
    // The second point is exactly halfway between the sound button at 290 and the music button at
    // 185: (290 + 185) / 2 = 237.5.
    for (const Vec2 point : {Vec2{770.0f, 240.0f}, Vec2{875.0f, 237.5f}, Vec2{875.0f, 342.0f}, Vec2{980.0f, 30.0f}}) {
        tap(point);
        frames(1);
        EXPECT_EQ(runningScene(), pause_) << point.x << ", " << point.y;
        // An unlocked pause scene shows that the touch did not start any way out of it.
        EXPECT_FALSE(pause_->getInputLock()) << point.x << ", " << point.y;
    }
    EXPECT_TRUE(takeSounds().empty());
    EXPECT_TRUE(game_->getInputLock());
}

// Pointers to members name the setting and its slash without tying them to an object. That matters
// because the test replaces the store halfway through.
struct SwitchCase {
    const char* name;
    Vec2 button;
    uint8_t Data::*setting;
    Sprite* PauseLayer::*slash;
};

class PauseSwitch : public PauseScreen, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(PauseSwitch, ToggledOffAndOnWithTheSlashFollowingAndTheChoiceSaved) {
    const SwitchCase c = GetParam();
    ASSERT_GE(openPause(), 0);
    Data* data = Data::getInstance();
    // The first tap is expected to switch off, so the setting must start at 1.
    ASSERT_EQ(data->*c.setting, 1);
    EXPECT_FALSE((panel()->*c.slash)->isVisible());

    tap(c.button);
    EXPECT_EQ(data->*c.setting, 0);
    EXPECT_TRUE((panel()->*c.slash)->isVisible());
    // Throwing the store away and loading it again shows that the 0 was written to the save file,
    // not just held in memory.
    Data::destroyInstance();
    Data::getInstance()->loadData();
    EXPECT_EQ(Data::getInstance()->*c.setting, 0) << "not saved";

    tap(c.button);
    // The earlier pointer went with the destroyed store, so it is fetched again before the next
    // check.
    data = Data::getInstance();
    EXPECT_EQ(data->*c.setting, 1);
    EXPECT_FALSE((panel()->*c.slash)->isVisible());
    EXPECT_EQ(runningScene(), pause_);
    EXPECT_FALSE(pause_->getInputLock());
}

INSTANTIATE_TEST_SUITE_P(Settings, PauseSwitch,
                         ::testing::Values(SwitchCase{"Sound", kSound, &Data::soundOn, &PauseLayer::soundSlash},
                                           SwitchCase{"Music", kMusic, &Data::musicOn, &PauseLayer::musicSlash},
                                           SwitchCase{"Vibration", kVibration, &Data::vibrationOn,
                                                      &PauseLayer::vibrationSlash}),
                         [](const auto& info) { return std::string(info.param.name); });

// The click depends on the setting as it was before the tap. Switching off is heard because sound
// was still on; switching on is silent because it was still off.
TEST_F(PauseScreen, TheClickIsHeardSwitchingSoundOffButNotOn) {
    ASSERT_GE(openPause(), 0);
    tap(kSound);
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"snd/btn_ok.ogg"}));
    tap(kSound);
    EXPECT_TRUE(takeSounds().empty());
    // Sound is on again by now, so the click is heard even though this tap turns the music off.
    tap(kMusic);
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"snd/btn_ok.ogg"}));
}

TEST_F(PauseScreen, MusicSwitchedOffPausesTheBattleTrackAndOnPlaysItAgain) {
    ASSERT_GE(openPause(), 0);
    // Kept as a reference so that each check below sees the state after the latest tap.
    const Audio::MusicState& music = Audio::getInstance().musicState();
    ASSERT_EQ(music.track, "snd/leaf.mp3");
    tap(kMusic);
    EXPECT_TRUE(music.paused);
    tap(kMusic);
    EXPECT_TRUE(music.playing);
    EXPECT_FALSE(music.paused);
    EXPECT_EQ(music.track, "snd/leaf.mp3");
}

TEST_F(PauseScreen, SettingsAlreadyOffShowTheirSlashesFromTheFirstFrame) {
    // Written before the battle starts. Music stays on as the counterpart whose slash must remain
    // hidden.
    Data* data = Data::getInstance();
    data->soundOn = 0;
    data->vibrationOn = 0;
    game_ = playBattle(1, 1);
    tap(kPauseButton);
    pause_ = PauseScene::getInstance();
    // A single frame, long before the slide is over, so a slash corrected only at its end would be
    // caught.
    frames(1);
    ASSERT_EQ(runningScene(), pause_);
    EXPECT_TRUE(panel()->soundSlash->isVisible());
    EXPECT_FALSE(panel()->musicSlash->isVisible());
    EXPECT_TRUE(panel()->vibrationSlash->isVisible());
}

TEST_F(PauseScreen, ReplayStartsTheSameStageAgain) {
    ASSERT_GE(openPause(), 0);
    Data::getInstance()->selectedStage = 1;
    tap(kReplay);
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"snd/btn_ok.ogg", "snd/change_scene.ogg"}));
    EXPECT_EQ(sceneInFront(), "GameScene");
    // One entry means that neither the pause scene nor the old battle is left underneath.
    EXPECT_EQ(Director::getInstance()->getSceneStack().size(), 1u);
    // While the change of scene runs, the battle must neither take input nor go on fighting.
    EXPECT_TRUE(game_->getInputLock());
    EXPECT_FALSE(ObjLayer::getInstance()->isGoProcRunning());

    // The same GameScene object serves the replay, so game_ stays valid and is the scene to wait
    // for.
    EXPECT_GE(framesUntil([&] { return runningScene() == game_; }), 0);
    EXPECT_EQ(game_->location, 1);
    EXPECT_EQ(game_->stage, 1);
    EXPECT_GE(framesUntil([] { return ObjLayer::getInstance()->isGoProcRunning(); }), 0);
    EXPECT_FALSE(game_->getInputLock());
}

// The battle has just been decided and waits its second before the outcome is written; a replay
// in that second must drop the outcome.
TEST_F(PauseScreen, AReplayedBattleRecordsNoOutcome) {
    game_ = playBattle(1, 1);
    // Known values are written once the battle is running, so a late outcome would show up as a
    // difference from them.
    Data* data = Data::getInstance();
    data->medals = 10;
    data->reachedLocation = 1;
    data->clearedStages = 0;
    const Data::Stars starsBefore = data->stars;

    // With no enemies left the battle is decided. Ten frames are enough for the fight to stop, yet
    // far fewer than the 60 of the one-second wait.
    ObjLayer::getInstance()->enemyMen.clear();
    frames(10);
    ASSERT_FALSE(ObjLayer::getInstance()->isGoProcRunning()) << "the battle did not end";
    tap(kPauseButton);
    pause_ = PauseScene::getInstance();
    ASSERT_GE(framesUntil([&] { return takesTouches(panel()); }), 0);
    tap(kReplay);

    // Five seconds of frames, well past the wait of one second, with the result scene ruled out in
    // each of them.
    for (int frame = 0; frame < 300; ++frame) {
        frames(1);
        // hasInstance is asked first because getInstance would make the scene. Without one the
        // comparison is with null, which also requires that some scene is running.
        ASSERT_NE(runningScene(), static_cast<Scene*>(ResultScene::hasInstance() ? ResultScene::getInstance() : nullptr))
            << "frame " << frame;
    }
    EXPECT_EQ(data->medals, 10);
    EXPECT_EQ(data->clearedStages, 0);
    EXPECT_EQ(data->stars, starsBefore);
    // The enemies are back and the fight goes on, so the replay did begin anew instead of merely
    // dropping the outcome.
    EXPECT_FALSE(ObjLayer::getInstance()->enemyMen.empty());
    EXPECT_TRUE(ObjLayer::getInstance()->isGoProcRunning());
}

}  // namespace
