// Scheduled callbacks: every frame or at an interval, with the elapsed time as dt.
#include <vector>

#include "engine/Director.h"
#include "engine/EngineFixture.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// Schedules callbacks on a node in a running scene and checks on which frames they fire and what
// dt they are handed. record() and run() share frame_: run() raises it before stepping the frame,
// so a callback logs the number of the frame it is running in. The frame numbers and the dt values
// go into two parallel vectors, one entry in each per call.
class SchedulerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Scene* scene = startScene();  // its frame drains the pool: make the node after it
        node_ = Node::create();
        scene->addChild(node_);
    }

    // Frame numbers (1 = the first frame after scheduling) of each call, and the dt of each.
    void record(const char* key, float interval) {
        node_->schedule(key, [this](float dt) {
            calls_.push_back(frame_);
            dts_.push_back(dt);
        }, interval);
    }
    void run(int count) {
        for (int i = 0; i < count; ++i) {
            ++frame_;
            frame();
        }
    }

    Node* node_ = nullptr;
    int frame_ = 0;
    std::vector<int> calls_;
    std::vector<float> dts_;
};

TEST_F(SchedulerTest, EveryFrameCallbackGetsTheFrameTime) {
    record("proc", 0.0f);
    run(3);
    EXPECT_EQ(calls_, (std::vector<int>{1, 2, 3}));
    for (const float dt : dts_) EXPECT_EQ(dt, kFrame);
}

TEST_F(SchedulerTest, OneSecondIntervalFiresEverySixtyFramesWithTheElapsedTime) {
    record("remain", 1.0f);
    // Frame 1 starts the count at zero and frames 2 to 61 add sixty frame times, which makes the
    // first second.
    run(181);
    // The interval is counted from the first frame after scheduling.
    EXPECT_EQ(calls_, (std::vector<int>{61, 121, 181}));
    for (const float dt : dts_) EXPECT_NEAR(dt, 1.0f, 1e-5f);
}

TEST_F(SchedulerTest, GaugeIntervalOfOneFrameFiresEveryFrameAfterTheFirst) {
    record("gauge", 1.0f / 60.0f);
    run(4);
    EXPECT_EQ(calls_, (std::vector<int>{2, 3, 4}));
}

TEST_F(SchedulerTest, UnscheduleOneOrAllAndFromInsideTheCallback) {
    int a = 0, b = 0, once = 0;
    node_->schedule("a", [&](float) { ++a; });
    node_->schedule("b", [&](float) { ++b; });
    // Removes its own entry while that entry is being run; the second frame must then find nothing
    // to call.
    node_->schedule("once", [&](float) {
        ++once;
        node_->unschedule("once");
    });
    run(2);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(node_->isScheduled("once"));
    node_->unschedule("a");
    run(2);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
    node_->unscheduleAllCallbacks();
    run(2);
    EXPECT_EQ(b, 4);
    EXPECT_FALSE(node_->isScheduled("b"));
}

TEST_F(SchedulerTest, SchedulingAgainReplacesTheCallbackAndACallbackScheduledInsideStartsNextFrame) {
    int first = 0, second = 0, late = 0;
    node_->schedule("proc", [&](float) { ++first; });
    node_->schedule("proc", [&](float) {
        ++second;
        // The guard keeps the next frame's run of this callback from replacing "late" with a new
        // entry before it has had its turn.
        if (!node_->isScheduled("late")) node_->schedule("late", [&](float) { ++late; });
    });
    run(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(late, 0);
    run(1);
    EXPECT_EQ(late, 1);
}

TEST_F(SchedulerTest, UpdateIsCalledEveryFrame) {
    struct Counter : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    auto* counter = make<Counter>();
    node_->addChild(counter);
    counter->scheduleUpdate();
    run(3);
    EXPECT_EQ(counter->updates, 3);
    counter->unscheduleUpdate();
    run(1);
    EXPECT_EQ(counter->updates, 3);
}

}  // namespace
