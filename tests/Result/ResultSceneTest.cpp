/*
 * Checks the result screen from the end of a battle to the scene that follows it: the timed entry
 * of stars and medals, the note about saved progress, where a touch leads, and the dimmed picture
 * of the battle behind it all. Most tests hand an outcome to the result scene, step it frame by
 * frame and note when something first shows or touches are first taken. The scene and its two
 * layers are kept from one result to the next, so several tests check that nothing of an earlier
 * result remains. Sounds are recorded until read, and reading empties the record.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Battle/DeliveryMan.h"
#include "Battle/GameScene.h"
#include "Battle/ObjLayer.h"
#include "Common/CommonUtil.h"
#include "Data/Data.h"
#include "Result/ContinueLayer.h"
#include "Result/ResultLayer.h"
#include "Result/ResultScene.h"
#include "Result/ResultTestEnv.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "ParamName.h"

using namespace engine;

namespace {

using ResultScreen = ResultTestEnv;

// Frames are 1/60 s; the sequence may land a frame either side of the exact time.
constexpr int kSlack = 2;
// Rounds to the nearest frame. The added half keeps a product that falls just short of a whole
// number, as 0.65 * 60 may in float, from being cut to 38 instead of 39.
int framesOf(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

// The result takes a touch at whatever place, so the middle of the screen serves.
constexpr Vec2 kAnywhere{480.0f, 320.0f};

// Where the stars of a win sit, by how many there are.
constexpr Vec2 kOne{480.0f, 380.0f};
constexpr Vec2 kTwoLeft{430.0f, 383.0f};
constexpr Vec2 kTwoRight{530.0f, 383.0f};
constexpr Vec2 kThreeLeft{400.0f, 380.0f};
// Three stars stand 80 apart, the middle one 16 lower than its neighbours.
constexpr Vec2 kThreeMiddle{480.0f, 364.0f};
constexpr Vec2 kThreeRight{560.0f, 380.0f};

TEST_F(ResultScreen, AfterALossNoStarAppearsAndATouchIsTakenHalfASecondIn) {
    // Three stars are stored on purpose: a loss must show none of them.
    ResultScene* result = handOverToResult({.location = 2, .stage = 4, .lost = true, .stars = 3});
    ResultLayer* layer = result->resultLayer;
    expectShownNextFrame(result);

    int touchAt = -1;
    // Runs until touches are taken, for at most 120 frames, and looks at the stars in each of
    // them, so that even a brief flash would fail. If touches are never taken, touchAt stays -1
    // and misses the expected 30.
    for (int frame = 0; frame < framesOf(2.0f) && touchAt < 0; ++frame) {
        if (takesTouches(layer)) touchAt = frame;
        for (const Sprite* star : layer->starSprites) ASSERT_EQ(star->getOpacity(), 0) << "frame " << frame;
        frames(1);
    }
    EXPECT_NEAR(touchAt, framesOf(0.5f), kSlack);
    EXPECT_TRUE(layer->loseNode->isVisible());
    EXPECT_FALSE(layer->winNode->isVisible());
    frames(framesOf(0.1f));  // the medals' pop-in ends a little after
    EXPECT_FLOAT_EQ(layer->medalLabel->getScale(), 1.0f);
    for (const Sprite* star : layer->starSprites) EXPECT_EQ(star->getOpacity(), 0);
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"snd/lose01.ogg", "snd/lose02.ogg", "snd/result_medal.ogg"}));
}

TEST_F(ResultScreen, AfterAThreeStarWinTheStarsSpinInOneAfterAnother) {
    ResultScene* result = handOverToResult({.location = 1, .stage = 3, .lost = false, .stars = 3});
    ResultLayer* layer = result->resultLayer;
    expectShownNextFrame(result);

    // -1 means not seen yet; each entry keeps the first frame in which its star has any opacity.
    std::array<int, 3> fadeStart{-1, -1, -1};
    int touchAt = -1;
    // Unlike the loss test this loop does not stop at the first touch but runs the full two
    // seconds, so the stars have come to rest when their places are compared.
    for (int frame = 0; frame < framesOf(2.0f); ++frame) {
        for (std::size_t k = 0; k < 3; ++k) {
            if (fadeStart[k] < 0 && layer->starSprites[k]->getOpacity() > 0) fadeStart[k] = frame;
        }
        if (touchAt < 0 && takesTouches(layer)) touchAt = frame;
        frames(1);
    }
    // The stars follow each other by 0.15 s, at frames 30, 39 and 48. Touches are taken from frame
    // 69, which is 0.35 s after the last star starts.
    EXPECT_NEAR(fadeStart[0], framesOf(0.5f), kSlack);
    EXPECT_NEAR(fadeStart[1], framesOf(0.65f), kSlack);
    EXPECT_NEAR(fadeStart[2], framesOf(0.8f), kSlack);
    EXPECT_NEAR(touchAt, framesOf(1.15f), kSlack);

    const std::array<Vec2, 3> places{kThreeLeft, kThreeMiddle, kThreeRight};
    for (std::size_t k = 0; k < 3; ++k) {
        const Sprite* star = layer->starSprites[k];
        EXPECT_EQ(star->getPosition(), places[k]) << "star " << k;
        EXPECT_EQ(star->getOpacity(), 255) << "star " << k;
        EXPECT_FLOAT_EQ(star->getScale(), 1.0f) << "star " << k;
        // A star ends on a full turn and its rotation is not set back to 0.
        EXPECT_FLOAT_EQ(star->getRotation(), 360.0f) << "star " << k;
    }
    EXPECT_TRUE(layer->winNode->isVisible());
    EXPECT_FALSE(layer->loseNode->isVisible());
    // The star sound stands in the list once although three stars come in.
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"snd/win01.ogg", "snd/win02.ogg", "snd/result_medal.ogg",
                                                      "snd/result_star.ogg"}));
}

TEST_F(ResultScreen, AStarStartsLargeAndTurnsWhileItShrinks) {
    ResultScene* result = handOverToResult({.stage = 2, .stars = 1});
    const Sprite* star = result->resultLayer->starSprites[0];
    expectShownNextFrame(result);
    // Steps to the first frame in which the star can be seen, so that the scale read next is the
    // one it starts with.
    framesUntil([&] { return star->getOpacity() > 0; });
    EXPECT_GT(star->getScale(), 3.0f);
    // Six frames on, the star is caught midway. The bounds are wide because a frame more or less
    // shifts both values.
    frames(framesOf(0.1f));
    EXPECT_GT(star->getScale(), 1.5f);
    EXPECT_LT(star->getScale(), 3.5f);
    EXPECT_GT(star->getRotation(), 90.0f);
    EXPECT_LT(star->getRotation(), 270.0f);
}

struct StarCase {
    // The count as the battle stored it, which may lie outside one to three.
    int stored;
    float touchSeconds;
    std::vector<Vec2> places;  // of the stars shown
};

class ResultStars : public ResultTestEnv, public ::testing::WithParamInterface<StarCase> {};

// A stored 0 is shown as one star and a stored 7 as three. Each star beyond the first puts off the
// touch by 0.15 s: 0.85 s, 1.0 s and 1.15 s.
TEST_P(ResultStars, AWinShowsItsStoredStarsHeldToOneToThree) {
    const StarCase c = GetParam();
    ResultScene* result = handOverToResult({.location = 3, .stage = 7, .lost = false, .stars = c.stored});
    ResultLayer* layer = result->resultLayer;
    expectShownNextFrame(result);
    const int touchAt = framesUntil([&] { return takesTouches(layer); });
    EXPECT_NEAR(touchAt, framesOf(c.touchSeconds), kSlack);
    // Half a second more lets the last star settle, and would also bring out a star that should
    // have stayed hidden.
    frames(framesOf(0.5f));

    for (int k = 0; k < 3; ++k) {
        const Sprite* star = layer->starSprites[static_cast<std::size_t>(k)];
        // Stars are used from index 0 up, so those past the listed places must stay unseen.
        if (k < static_cast<int>(c.places.size())) {
            EXPECT_EQ(star->getOpacity(), 255) << "star " << k;
            EXPECT_EQ(star->getPosition(), c.places[static_cast<std::size_t>(k)]) << "star " << k;
        } else {
            EXPECT_EQ(star->getOpacity(), 0) << "star " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(StoredStars, ResultStars,
                         ::testing::Values(StarCase{0, 0.85f, {kOne}}, StarCase{1, 0.85f, {kOne}},
                                           StarCase{2, 1.0f, {kTwoLeft, kTwoRight}},
                                           StarCase{3, 1.15f, {kThreeLeft, kThreeMiddle, kThreeRight}},
                                           StarCase{7, 1.15f, {kThreeLeft, kThreeMiddle, kThreeRight}}),
                         [](const auto& info) { return "stored" + std::to_string(info.param.stored); });

struct NoteCase {
    int location;
    int stage;
    bool lost;
    bool noted;
};

class ResultSaveNote : public ResultTestEnv, public ::testing::WithParamInterface<NoteCase> {};

// The note is first set to the opposite of what is expected, so the case passes only if the new
// result really sets it, whether to shown or to hidden.
TEST_P(ResultSaveNote, OnlyAWonTenthStageNotesTheSavedProgress) {
    const NoteCase c = GetParam();
    // The note from an earlier result must not linger either.
    ResultLayer::getInstance()->saveNote->setVisible(!c.noted);
    ResultScene* result = handOverToResult({.location = c.location, .stage = c.stage, .lost = c.lost, .stars = 2});
    expectShownNextFrame(result);
    frames(framesOf(1.2f));
    EXPECT_EQ(result->resultLayer->saveNote->isVisible(), c.noted);
    EXPECT_EQ(result->resultLayer->saveNote->getString(), "현재까지 스테이지 클리어 정보 저장");
}

// The cases fail one condition at a time: a tenth stage that was lost, and won stages that are not
// the tenth.
INSTANTIATE_TEST_SUITE_P(Stages, ResultSaveNote,
                         ::testing::Values(NoteCase{1, 10, false, true}, NoteCase{2, 10, false, true},
                                           NoteCase{3, 10, false, true}, NoteCase{1, 10, true, false},
                                           NoteCase{2, 9, false, false}, NoteCase{3, 1, false, false}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores; the first
                             // case becomes "1_10_won".
                             return testname::of(std::to_string(info.param.location) + "_" +
                                                 std::to_string(info.param.stage) + (info.param.lost ? "_lost" : "_won"));
                         });

TEST_F(ResultScreen, ATouchDuringTheSequenceDoesNothing) {
    ResultScene* result = handOverToResult({.lost = true});
    expectShownNextFrame(result);
    // 0.45 s are 27 frames, with a tap in each. That stays short of frame 30, where a loss begins
    // to take touches, even with the two frames of slack.
    for (int frame = 0; frame < framesOf(0.45f); ++frame) {
        tap(kAnywhere);
        frames(1);
    }
    EXPECT_EQ(runningScene(), result);
    EXPECT_TRUE(result->resultLayer->isVisible());
    EXPECT_FALSE(result->continueLayer->isVisible());
    const std::vector<std::string> sounds = takeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "snd/btn_ok.ogg"), 0);
}

struct LeaveCase {
    bool lost;
    bool allCleared;
    bool offersContinue;
};

class ResultTouch : public ResultTestEnv, public ::testing::WithParamInterface<LeaveCase> {};

// The touch either swaps the two layers within the result scene or leaves for the map. After a
// swap just one layer may take touches, or the next tap would reach the hidden result as well.
TEST_P(ResultTouch, LeadsToTheContinueOfferOnlyAfterALossBeforeTheCampaignIsCleared) {
    const LeaveCase c = GetParam();
    ResultScene* result = handOverToResult({.location = 2, .stage = 5, .lost = c.lost, .stars = 2,
                                            .allCleared = c.allCleared});
    expectShownNextFrame(result);
    ASSERT_GE(framesUntil([&] { return takesTouches(result->resultLayer); }), 0);
    takeSounds();

    // A point near the corner, to show that the touch need not hit anything in particular.
    tap({40.0f, 600.0f});
    const std::vector<std::string> sounds = takeSounds();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.front(), "snd/btn_ok.ogg");
    frames(1);
    if (c.offersContinue) {
        EXPECT_EQ(sceneInFront(), "ResultScene");
        EXPECT_FALSE(result->resultLayer->isVisible());
        EXPECT_TRUE(result->continueLayer->isVisible());
        EXPECT_TRUE(takesTouches(result->continueLayer));
        EXPECT_FALSE(takesTouches(result->resultLayer));
    } else {
        EXPECT_EQ(sceneInFront(), "StageScene");
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), "snd/change_scene.ogg"), sounds.end());
        EXPECT_TRUE(Director::getInstance()->isInTransition());
    }
}

// All four combinations of the two flags; only a loss with the campaign not yet cleared brings the
// offer.
INSTANTIATE_TEST_SUITE_P(Outcomes, ResultTouch,
                         ::testing::Values(LeaveCase{true, false, true}, LeaveCase{true, true, false},
                                           LeaveCase{false, false, false}, LeaveCase{false, true, false}),
                         [](const auto& info) {
                             return std::string(info.param.lost ? "Lost" : "Won") +
                                    (info.param.allCleared ? "AllCleared" : "");
                         });

TEST_F(ResultScreen, TheBattleHandsOverADimmedCaptureWithTheMenuMusic) {
    ResultScene* result = handOverToResult({.lost = true});
    ASSERT_NE(result->capture, nullptr);
    // 128 of 255 in each channel shows the picture at about half its brightness, filling the 960
    // by 640 screen from its centre.
    EXPECT_EQ(result->capture->getColor(), (Color3B{128, 128, 128}));
    EXPECT_EQ(result->capture->getContentSize(), (Size{960.0f, 640.0f}));
    EXPECT_EQ(result->capture->getPosition(), (Vec2{480.0f, 320.0f}));
    EXPECT_EQ(result->capture->getZOrder(), 0);
    EXPECT_EQ(Audio::getInstance().musicState().track, "snd/normal.mp3");
    EXPECT_TRUE(GameScene::getInstance()->getInputLock());
}

TEST_F(ResultScreen, ASecondCaptureReplacesTheFirst) {
    runBattleScene();
    ResultScene* result = ResultScene::getInstance();
    Sprite* older = CommonUtil::getSpriteWithScreenShot(runningScene());
    Sprite* newer = CommonUtil::getSpriteWithScreenShot(runningScene());
    ASSERT_NE(older, nullptr);
    ASSERT_NE(newer, nullptr);
    // An unusual colour marks the second picture, so that it can be recognised on the sprite the
    // scene ends up with.
    newer->setColor({200, 201, 202});

    result->setCapture(older);
    result->setCapture(newer);
    // Counts the sprites at depth 0 that show either picture. Finding both would mean that the
    // older one was left beneath the newer.
    int atZeroShowingCaptures = 0;
    for (const Node* child : result->getChildren()) {
        const auto* sprite = dynamic_cast<const Sprite*>(child);
        if (child->getZOrder() == 0 && sprite &&
            (sprite->getTexture() == older->getTexture() || sprite->getTexture() == newer->getTexture())) {
            ++atZeroShowingCaptures;
        }
    }
    EXPECT_EQ(atZeroShowingCaptures, 1);
    ASSERT_NE(result->capture, nullptr);
    // Compared by texture and colour instead of by pointer, so the test does not depend on which
    // sprite object the scene keeps.
    EXPECT_EQ(result->capture->getTexture(), newer->getTexture());
    EXPECT_EQ(result->capture->getColor(), (Color3B{200, 201, 202}));
    EXPECT_EQ(result->capture->getParent(), result);
}

TEST_F(ResultScreen, AFailedCaptureLeavesNoStaleImage) {
    runBattleScene();
    ResultScene* result = ResultScene::getInstance();
    // A real picture is set first, since without it there would be nothing that the null could
    // fail to remove.
    result->setCapture(CommonUtil::getSpriteWithScreenShot(runningScene()));
    result->setCapture(nullptr);
    EXPECT_EQ(result->capture, nullptr);
    EXPECT_EQ(result->getChildrenCount(), 2u);  // the two layers
}

// The shop scene is pushed over the offer and popped again; any covering scene does the same.
TEST_F(ResultScreen, UncoveringTheContinueOfferLeavesItAsItWas) {
    ResultScene* result = handOverToResult({.lost = true});
    expectShownNextFrame(result);
    ASSERT_GE(framesUntil([&] { return takesTouches(result->resultLayer); }), 0);
    tap(kAnywhere);
    frames(1);
    ASSERT_TRUE(result->continueLayer->isVisible());

    // An empty scene is enough here: what matters is that the result scene is covered and comes
    // back.
    Director::getInstance()->pushScene(Scene::create());
    frames(2);
    Director::getInstance()->popScene();
    frames(2);
    EXPECT_EQ(runningScene(), result);
    EXPECT_FALSE(result->resultLayer->isVisible());
    // Both nodes must stay hidden, because a result sequence that started over on the scene's
    // return would show one of them and take touches from the offer.
    EXPECT_FALSE(result->resultLayer->loseNode->isVisible());
    EXPECT_FALSE(result->resultLayer->winNode->isVisible());
    EXPECT_TRUE(result->continueLayer->isVisible());
    EXPECT_TRUE(takesTouches(result->continueLayer));
    EXPECT_FALSE(takesTouches(result->resultLayer));
}

TEST_F(ResultScreen, EachResultStartsFromAClearLayer) {
    ResultScene* result = handOverToResult({.stage = 2, .stars = 3});
    expectShownNextFrame(result);
    // The sequence of three stars is over after 1.15 s, so the layer is now full of things that
    // the next result has to clear.
    frames(framesOf(1.5f));
    ASSERT_TRUE(result->resultLayer->winNode->isVisible());

    // Back to a battle and out of it again, this time lost.
    GameScene* game = runBattleScene();
    ASSERT_EQ(runningScene(), game);
    handOverToResult({.stage = 2, .lost = true, .stars = 3});
    expectShownNextFrame(result);
    // Right after the hand-over neither outcome shows yet, not even the new loss, and the medals
    // are back at scale 0. What was left of the win would be seen here.
    EXPECT_FALSE(result->resultLayer->winNode->isVisible());
    EXPECT_FALSE(result->resultLayer->loseNode->isVisible());
    EXPECT_FLOAT_EQ(result->resultLayer->medalLabel->getScale(), 0.0f);
    for (const Sprite* star : result->resultLayer->starSprites) EXPECT_EQ(star->getOpacity(), 0);
    EXPECT_FALSE(result->continueLayer->isVisible());
    EXPECT_FALSE(takesTouches(result->resultLayer));
}

struct EndCase {
    const char* name;
    bool playerWins;
};

class BattleEnd : public ResultTestEnv, public ::testing::WithParamInterface<EndCase> {};

// Emptying one side's list of men ends a real battle, so the way from its end to the result is
// covered as well, not just a hand-over made by the test.
TEST_P(BattleEnd, TheEndedBattleShowsItsMedalsOnTheResult) {
    const EndCase c = GetParam();
    playBattle(1, 2);
    ObjLayer* field = ObjLayer::getInstance();
    (c.playerWins ? field->enemyMen : field->userMen).clear();

    // hasInstance is asked first, so that getInstance is not called before the game has brought up
    // the result scene by itself.
    const int handOver = framesUntil([] { return ResultScene::hasInstance() &&
                                                 Director::getInstance()->getRunningScene() == ResultScene::getInstance(); });
    // The hand-over comes one second after the side is emptied, at frame 60 give or take three.
    EXPECT_NEAR(handOver, framesOf(1.0f), 3);
    ResultScene* result = ResultScene::getInstance();
    // The label is compared with the sum the battle itself recorded, so the test holds no
    // reckoning of its own.
    EXPECT_EQ(result->resultLayer->medalLabel->getString(), std::to_string(field->lastMedalsWon));
    EXPECT_EQ(Data::getInstance()->battleLost, c.playerWins ? 0 : 1);
    frames(framesOf(1.5f));
    EXPECT_EQ(result->resultLayer->winNode->isVisible(), c.playerWins);
    EXPECT_EQ(result->resultLayer->loseNode->isVisible(), !c.playerWins);
}

INSTANTIATE_TEST_SUITE_P(Sides, BattleEnd, ::testing::Values(EndCase{"Won", true}, EndCase{"Lost", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
