// Action timing and easing at chosen instants: the game's openings, pop-ins and call-backs are
// timed by these, frame by frame.
#include <cmath>
#include <functional>
#include <vector>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/EngineFixture.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

class ActionTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene_ = startScene();
        node_ = Node::create();
        scene_->addChild(node_);
    }

    // Runs frames until the call-back has fired `calls` times (or limit frames); returns the index of
    // each frame it fired in, counting the frame of the action's first step as 0.
    std::vector<int> firingFrames(int limit, float dt) {
        std::vector<int> fired;
        for (int i = 0; i < limit; ++i) {
            const int before = calls_;
            frame(dt);
            for (int c = before; c < calls_; ++c) fired.push_back(i);
        }
        return fired;
    }

    CallFunc* counter() {
        return CallFunc::create([this] { ++calls_; });
    }

    Scene* scene_ = nullptr;
    Node* node_ = nullptr;
    int calls_ = 0;
};

struct DelayCase {
    float delay;
    int frame;
};

TEST_F(ActionTest, DelayThenCallBackFiresInTheFrameTheDelayIsReached) {
    // The first step is at elapsed 0; at 60 frames a second a delay d fires d*60 frames later.
    const DelayCase cases[] = {{0.0f, 0}, {kFrame, 1}, {0.1f, 6}, {0.5f, 30}, {1.0f, 60}};
    for (const DelayCase& c : cases) {
        SCOPED_TRACE(c.delay);
        calls_ = 0;
        node_->runAction(Sequence::create({DelayTime::create(c.delay), counter()}));
        EXPECT_EQ(firingFrames(90, kFrame), std::vector<int>{c.frame});
        EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, ChainedDelaysAddUp) {
    node_->runAction(Sequence::create({DelayTime::create(0.5f), counter(), DelayTime::create(0.5f), counter(),
                                       counter()}));
    EXPECT_EQ(firingFrames(90, kFrame), (std::vector<int>{30, 60, 60}));
}

// A call-back that queues itself again with no delay, as an entry interval of 0 would.
TEST_F(ActionTest, AChainThatRequeuesItselfWithoutDelayGoesOnInTheNextFrame) {
    std::function<void()> requeue = [&] {
        ++calls_;
        node_->runAction(Sequence::create({DelayTime::create(0.0f), CallFunc::create([&] { requeue(); })}));
    };
    requeue();
    frame(kFrame);
    const int firstFrame = calls_;
    EXPECT_GT(firstFrame, 1) << "actions added in a frame still start in it";
    EXPECT_LT(firstFrame, 5000);
    frame(kFrame);
    EXPECT_GT(calls_, firstFrame) << "the chain goes on";
    EXPECT_LT(calls_, 2 * firstFrame + 2);
    node_->stopAllActions();
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

struct EaseCase {
    const char* name;
    std::function<ActionInterval*(ActionInterval*)> wrap;
    float halfway;  // fraction of the way at t = 0.5
};

TEST_F(ActionTest, EasedMovesAtHalfTimeAndExactlyAtTheEnd) {
    const EaseCase cases[] = {
        {"linear", [](ActionInterval* a) { return a; }, 0.5f},
        {"ease out rate 4", [](ActionInterval* a) { return EaseOut::create(a, 4.0f); }, std::pow(0.5f, 0.25f)},
        {"ease in rate 1.2", [](ActionInterval* a) { return EaseIn::create(a, 1.2f); }, std::pow(0.5f, 1.2f)},
        {"exponential out", [](ActionInterval* a) { return EaseExponentialOut::create(a); }, 1.0f - 1.0f / 32.0f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        node_->setPosition(10.0f, 20.0f);
        node_->runAction(c.wrap(MoveTo::create(0.2f, {110.0f, 20.0f})));
        frame(0.0f);  // first step: elapsed 0
        EXPECT_FLOAT_EQ(node_->getPositionX(), 10.0f);
        frame(0.1f);
        EXPECT_NEAR(node_->getPositionX(), 10.0f + 100.0f * c.halfway, 1e-3f);
        frame(0.1f);
        EXPECT_EQ(node_->getPosition(), Vec2(110.0f, 20.0f));  // exactly, not nearly
        EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    }
}

struct RepeatCase {
    int frames;   // of 0.375 s after the first step
    float x;      // 60 points a second, with no time lost at the turns
};

TEST_F(ActionTest, RepeatForeverCarriesTheOvershootIntoTheNextRound) {
    node_->runAction(RepeatForever::create(MoveBy::create(1.0f, {60.0f, 0.0f})));
    frame(0.375f);
    int done = 0;
    for (const RepeatCase c : {RepeatCase{2, 45.0f}, {3, 67.5f}, {6, 135.0f}, {8, 180.0f}}) {
        frames(c.frames - done, 0.375f);
        done = c.frames;
        EXPECT_FLOAT_EQ(node_->getPositionX(), c.x) << "after " << c.frames << " frames";
    }
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, RepeatedCallBackKeepsItsPhase) {
    // Frames of 0.375 s: the 1 s round ends at 1.125, 2.25, 3.0, ... If the overshoot were dropped,
    // every round would take three frames and only five would end in 16 frames, not six.
    node_->runAction(RepeatForever::create(Sequence::create({DelayTime::create(1.0f), counter()})));
    EXPECT_EQ(firingFrames(17, 0.375f), (std::vector<int>{3, 6, 8, 11, 14, 16}));
}

struct FadeCase {
    const char* name;
    uint8_t initial;
    bool fadeIn;
    uint8_t first, half, last;
};

TEST_F(ActionTest, FadesAreAbsoluteWhateverTheStartingOpacity) {
    const FadeCase cases[] = {
        {"in from opaque", 255, true, 0, 128, 255},
        {"in from half", 100, true, 0, 128, 255},
        {"out from transparent", 0, false, 255, 128, 0},
        {"out from half", 17, false, 255, 128, 0},
    };
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        node_->setOpacity(c.initial);
        node_->runAction(c.fadeIn ? static_cast<Action*>(FadeIn::create(1.0f)) : FadeOut::create(1.0f));
        frame(0.5f);
        EXPECT_EQ(node_->getOpacity(), c.first);
        frame(0.5f);
        EXPECT_EQ(node_->getOpacity(), c.half);
        frame(0.5f);
        EXPECT_EQ(node_->getOpacity(), c.last);
    }
}

TEST_F(ActionTest, ScaleRotateAndSpawnReachTheirEnds) {
    node_->setScale(2.0f);
    node_->setRotation(10.0f);
    node_->runAction(Spawn::create({ScaleBy::create(0.5f, 1.5f), RotateBy::create(1.0f, 90.0f),
                                    Sequence::create({DelayTime::create(0.25f), ScaleTo::create(0.0f, 7.0f, 8.0f)})}));
    frame(0.25f);
    frame(0.25f);
    EXPECT_FLOAT_EQ(node_->getRotation(), 32.5f);
    EXPECT_FLOAT_EQ(node_->getScaleX(), 7.0f);  // the instant scale came after the scale-by's halfway step
    frame(0.25f);
    frame(0.25f);
    EXPECT_FLOAT_EQ(node_->getRotation(), 77.5f);
    frame(0.25f);
    EXPECT_FLOAT_EQ(node_->getRotation(), 100.0f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, StoppingFromACallBackStopsEveryActionInThatFrame) {
    node_->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([this] { node_->stopAllActions(); })}));
    node_->runAction(MoveBy::create(1.0f, {100.0f, 0.0f}));
    frame(0.05f);
    frame(0.05f);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 5.0f);
    frame(0.05f);  // the call-back stops the move before its step in this frame
    EXPECT_FLOAT_EQ(node_->getPositionX(), 5.0f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    frames(5, 0.05f);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 5.0f);
}

TEST_F(ActionTest, CallBackWithTheNodeAndShowHide) {
    Node* seen = nullptr;
    node_->runAction(Sequence::create({Hide::create(), CallFuncN::create([&](Node* n) { seen = n; })}));
    frame();
    EXPECT_EQ(seen, node_);
    EXPECT_FALSE(node_->isVisible());
    node_->runAction(Show::create());
    frame();
    EXPECT_TRUE(node_->isVisible());
}

TEST_F(ActionTest, ActionsOnANodeOutsideTheStageWaitUntilItEnters) {
    const RefPtr<Node> outside(Node::create());
    outside->runAction(MoveBy::create(1.0f, {60.0f, 0.0f}));
    frames(30, 0.25f);
    EXPECT_EQ(outside->getPositionX(), 0.0f);
    EXPECT_EQ(outside->getNumberOfRunningActions(), 1u);
    scene_->addChild(outside);
    frame(0.25f);  // its first step
    frame(0.25f);
    EXPECT_FLOAT_EQ(outside->getPositionX(), 15.0f);
}

}  // namespace
