// The start-up screens: blank until the host's start-up service reports, then the rating notice,
// the logo and the prologue or the title, on the timeline from the report.
#include <gtest/gtest.h>

#include "Data/Data.h"
#include "Front/FrontTestEnv.h"
#include "Front/GrbLayer.h"
#include "Front/LogoLayer.h"
#include "Front/LogoScene.h"
#include "Front/TitleScene.h"
#include "engine/Director.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// Runs the start-up screens against a clock that begins at the host's report. A test calls
// completeStartup() first and then until() with rising times; frames run in any other way would
// not be counted in elapsed_.
class StartupTest : public FrontTestEnv {
protected:
    LogoScene* logoScene() const { return dynamic_cast<LogoScene*>(runningScene()); }
    // Advances to `seconds` after the start-up report.
    void until(float seconds) {
        // Rounds to the nearest frame, then runs the difference from the last stop, so rounding
        // errors do not add up. until(0.05) stops at frame 3 and until(0.15) at frame 9, which
        // makes 6 frames between them.
        const int target = static_cast<int>(seconds * 60.0f + 0.5f);
        frames(target - elapsed_);
        elapsed_ = target;
    }
    int elapsed_ = 0;
};

TEST_F(StartupTest, StaysBlankWhileTheHostHasNotReported) {
    launch();
    ASSERT_NE(logoScene(), nullptr);
    // Much longer than the whole timeline of under 6 s, so a screen that started without the
    // report would have shown itself.
    wait(20.0f);
    ASSERT_NE(logoScene(), nullptr) << "the start-up scene waits for the report";
    EXPECT_FALSE(logoScene()->grbLayer->isVisible());
    EXPECT_FALSE(logoScene()->logoLayer->isVisible());
    EXPECT_TRUE(TitleScene::hasInstance()) << "the title scene is made at launch";
}

// The stops lie slightly before or after the moments of change, 0.05 s in most cases, so that a
// frame more or less does not decide a check.
TEST_F(StartupTest, RatingLogoAndPrologueFollowTheReportOnTheirTimeline) {
    launch();
    LogoScene* scene = logoScene();
    ASSERT_NE(scene, nullptr);
    // Both layers are taken while the start-up scene is the running one; once the fade begins,
    // logoScene() may give null.
    GrbLayer* grb = scene->grbLayer;
    LogoLayer* logo = scene->logoLayer;
    completeStartup();

    until(0.05f);
    EXPECT_FALSE(grb->isVisible()) << "still blank just after the report";
    until(0.15f);
    EXPECT_TRUE(grb->isVisible()) << "the rating notice 0.1 s after the report";
    until(1.55f);
    EXPECT_EQ(grb->ratingMark->getOpacity(), 255);
    EXPECT_EQ(grb->ratingText->getOpacity(), 255);
    until(2.1f);
    EXPECT_GT(grb->ratingMark->getOpacity(), 0);
    EXPECT_LT(grb->ratingMark->getOpacity(), 255) << "mark and text fade out from 1.6 s to 2.6 s";
    EXPECT_LT(grb->ratingText->getOpacity(), 255);
    EXPECT_FALSE(logo->isVisible());
    until(2.65f);
    EXPECT_TRUE(logo->isVisible()) << "the logo layer covers the notice from 2.6 s";
    EXPECT_FALSE(grb->ratingMark->isVisible());
    EXPECT_FALSE(grb->ratingText->isVisible());
    until(3.55f);
    EXPECT_GT(logo->logo->getOpacity(), 200) << "the logo has faded in";
    until(4.55f);
    EXPECT_EQ(logo->logo->getOpacity(), 255) << "and stays";
    until(5.55f);
    EXPECT_LT(logo->logo->getOpacity(), 30) << "then fades out";
    EXPECT_EQ(sceneInFront(), "LogoScene");
    until(5.65f);
    // Frame 339 after the report. At 5.55 s the logo scene was still in front, so the change falls
    // within these last 6 frames.
    EXPECT_EQ(sceneInFront(), "PrologueScene") << "a new player goes to the prologue";
    const auto* fade = dynamic_cast<const TransitionFade*>(runningFade());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.3f);
}

TEST_F(StartupTest, ASecondReportDoesNotStartTheNoticeOrTheLogoAgain) {
    launch();
    LogoScene* scene = logoScene();
    completeStartup();
    // Late enough for the notice to be over and the logo to be running, so a second report has
    // something to disturb.
    until(3.0f);
    ASSERT_TRUE(scene->grbLayer->logoStarted);
    completeStartup();
    // If the report started the notice again, it would be visible 0.1 s later, at 3.1 s; at 3.4 s
    // it must still be hidden.
    until(3.4f);
    EXPECT_FALSE(scene->grbLayer->ratingMark->isVisible()) << "the notice does not come back";
    EXPECT_EQ(scene->grbLayer->getNumberOfRunningActions(), 0u);
    until(5.65f);
    EXPECT_EQ(sceneInFront(), "PrologueScene") << "the logo's timeline is not restarted";

    // Called directly after the logo has finished. No new action on the logo shows that
    // logoStarted blocks a second run.
    scene->grbLayer->startLogo();
    EXPECT_EQ(scene->logoLayer->logo->getNumberOfRunningActions(), 0u) << "startLogo acts once";
}

TEST_F(StartupTest, APlayerWhoHasSeenThePrologueGoesToTheTitleIntro) {
    // The flag must be set and saved before the launch, because it decides which scene follows the
    // logo.
    Data::getInstance()->prologueSeen = 1;
    Data::getInstance()->saveData();
    rebuildStores();
    launch();
    completeStartup();
    until(5.65f);
    EXPECT_EQ(sceneInFront(), "TitleScene");
    EXPECT_TRUE(TitleScene::getInstance()->getInputLock()) << "the intro runs with the input locked";
}

// On a screen that is not 3:2 the mark and the logo keep their shape; the white background fills it.
TEST_F(StartupTest, MarkAndLogoKeepTheirProportionsOnAWideScreen) {
    Director::getInstance()->setFrameSize(1280, 600);  // W = 4/3, H = 15/16
    launch();
    LogoScene* scene = logoScene();
    // The factors by which the screen stretches design points: w is 1.3333 and h is 0.9375.
    // Drawing a picture with both would widen it.
    const float w = 1280.0f / 960.0f;
    const float h = 600.0f / 640.0f;
    for (const Node* picture : {static_cast<const Node*>(scene->grbLayer->ratingMark),
                                static_cast<const Node*>(scene->logoLayer->logo)}) {
        // The picture's own scale cancels the uneven stretch: 0.703125 across times 1.3333 gives
        // 0.9375, and 1 down times 0.9375 gives the same.
        EXPECT_FLOAT_EQ(picture->getScaleX() * w, h) << "drawn with the smaller factor across";
        EXPECT_FLOAT_EQ(picture->getScaleY() * h, h) << "and down";
    }
    // The background gets the plain design size with no correction, so it stretches with the
    // screen and leaves no bare edges.
    EXPECT_FLOAT_EQ(scene->grbLayer->background->getScaleX(), 960.0f);
    EXPECT_FLOAT_EQ(scene->grbLayer->background->getScaleY(), 640.0f);
}

}  // namespace
