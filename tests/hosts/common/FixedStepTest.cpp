#include "FixedStep.h"

#include <gtest/gtest.h>

#include <cmath>

using host::FixedStep;

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kMostSteps = 4;

// Steps run over `seconds` of display callbacks at `hz`, each callback `jitter` early or late in turn.
int stepsOver(double hz, double seconds, double jitter = 0.0) {
    FixedStep step(kStep, kMostSteps);
    int steps = step.advance(0.0);
    const int callbacks = static_cast<int>(std::lround(seconds * hz));
    for (int i = 1; i <= callbacks; ++i) {
        const double wobble = (i % 2 == 0 ? jitter : -jitter);
        steps += step.advance(i / hz + (i == callbacks ? 0.0 : wobble));
    }
    return steps;
}

}  // namespace

TEST(FixedStepTest, SixtyStepsASecondWhateverTheDisplayRate) {
    struct Case {
        double hz;
        double jitter;
    };
    for (const Case& c : {Case{60.0, 0.0}, Case{60.0, 0.002}, Case{120.0, 0.0}, Case{144.0, 0.001},
                          Case{90.0, 0.0}, Case{75.0, 0.0}, Case{30.0, 0.0}, Case{50.0, 0.003}}) {
        const int steps = stepsOver(c.hz, 10.0, c.jitter);
        EXPECT_NEAR(steps, 601, 1) << c.hz << " Hz, jitter " << c.jitter;
    }
}

TEST(FixedStepTest, AJitteryDisplayAtSixtyHertzGetsOneStepEachCallback) {
    FixedStep step(kStep, kMostSteps);
    step.advance(0.0);
    for (int i = 1; i <= 600; ++i) {
        const double jitter = (i % 3 - 1) * 0.003;  // 3 ms early, on time, 3 ms late
        ASSERT_EQ(step.advance(i * kStep + jitter), 1) << "callback " << i;
    }
}

TEST(FixedStepTest, AHundredAndTwentyHertzDisplayStepsEveryOtherCallback) {
    FixedStep step(kStep, kMostSteps);
    step.advance(0.0);
    for (int i = 1; i <= 240; ++i) EXPECT_EQ(step.advance(i / 120.0), i % 2 == 0 ? 1 : 0) << "callback " << i;
}

TEST(FixedStepTest, ASlowFrameCatchesUpAFewStepsAtMost) {
    FixedStep step(kStep, kMostSteps);
    step.advance(0.0);
    EXPECT_EQ(step.advance(3 * kStep), 3);      // a short hitch is made up in full
    EXPECT_EQ(step.advance(3 * kStep + 2.0), kMostSteps);  // a long stall is not
    EXPECT_EQ(step.advance(4 * kStep + 2.0), 1) << "the rest of the stall is dropped, not owed";
}

TEST(FixedStepTest, RestartAndAClockGoingBackBeginAfresh) {
    FixedStep step(kStep, kMostSteps);
    step.advance(0.0);
    step.restart();
    EXPECT_EQ(step.advance(100.0), 1) << "the time away is not game time";
    EXPECT_EQ(step.advance(100.0 + kStep), 1);
    EXPECT_EQ(step.advance(50.0), 1);
    EXPECT_EQ(step.advance(50.0 + kStep), 1);
}

// A host that sleeps for its turn (the desktop) wakes when a step is due, and gets exactly one.
TEST(FixedStepTest, SleepingUntilTheNextStepGivesOneStepAWake) {
    FixedStep step(kStep, kMostSteps);
    double now = 0.0;
    EXPECT_EQ(step.untilNext(now), 0.0) << "the first step is due at once";
    int steps = step.advance(now);
    for (int wake = 0; wake < 600; ++wake) {
        const double sleep = step.untilNext(now);
        ASSERT_GT(sleep, 0.0) << "wake " << wake;
        ASSERT_EQ(step.advance(now + sleep * 0.5), 0) << "half the wait is too early";
        now += sleep + 0.001;  // a sleep always ends a little late
        ASSERT_EQ(step.advance(now), 1) << "wake " << wake;
        ++steps;
    }
    EXPECT_NEAR(now, 600 * kStep, 2 * kStep) << "the late wakes do not add up";
    EXPECT_EQ(steps, 601);
    EXPECT_EQ(step.untilNext(now + 10.0), 0.0) << "after a stall a step is due at once";
}
