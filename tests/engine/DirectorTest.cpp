// The scene stack, fades, entering and leaving the stage, the frame's order and the game clock.
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/EngineFixture.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// A scene that writes its stage hooks into a journal as "name:enter", "name:entered",
// "name:leaving", "name:exit".
class StageProbe : public Scene {
public:
    StageProbe(std::string name, std::vector<std::string>* journal) : name_(std::move(name)), journal_(journal) {}
    void onEnter() override {
        // Each hook runs the base class first, so a journal entry means that the scene's own work
        // for that step is already done.
        Scene::onEnter();
        journal_->push_back(name_ + ":enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        journal_->push_back(name_ + ":entered");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        journal_->push_back(name_ + ":leaving");
    }
    void onExit() override {
        Scene::onExit();
        journal_->push_back(name_ + ":exit");
    }

private:
    std::string name_;
    // Not owned: the journal must outlive the scene, which writes to it until its last hook.
    std::vector<std::string>* journal_;
};

class DirectorTest : public EngineFixture {
protected:
    StageProbe* probe(const char* name) { return make<StageProbe>(name, &journal_); }
    std::vector<std::string> takeJournal() {
        // The swap leaves journal_ empty, so each check sees just what happened since the previous
        // take.
        std::vector<std::string> out;
        out.swap(journal_);
        return out;
    }
    static std::size_t stackSize() { return Director::getInstance()->getSceneStack().size(); }
    static Scene* running() { return Director::getInstance()->getRunningScene(); }

    std::vector<std::string> journal_;
};

using Journal = std::vector<std::string>;

// The stack shows what was asked for and the running scene what is on stage. They differ from the
// call until the next frame, where the old scene's two leaving hooks come before the new scene's
// two entering ones.
TEST_F(DirectorTest, StackChangesAtOnceAndTheRunningSceneAtTheNextFrame) {
    Director* director = Director::getInstance();
    // These references keep the scenes alive after the stack lets go of them, so they can still be
    // asked whether they run.
    const RefPtr<Scene> a(probe("a")), b(probe("b")), c(probe("c"));
    director->runWithScene(a);
    EXPECT_EQ(stackSize(), 1u);
    EXPECT_EQ(running(), nullptr);
    frame();
    EXPECT_EQ(running(), a.get());
    EXPECT_EQ(takeJournal(), (Journal{"a:enter", "a:entered"}));

    director->pushScene(b);
    EXPECT_EQ(stackSize(), 2u);
    EXPECT_EQ(running(), a.get());
    frame();
    EXPECT_EQ(running(), b.get());
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(takeJournal(), (Journal{"a:leaving", "a:exit", "b:enter", "b:entered"}));

    director->popScene();
    EXPECT_EQ(stackSize(), 1u);
    // b has left the stack but stays on stage until the frame below.
    EXPECT_EQ(running(), b.get());
    frame();
    EXPECT_EQ(running(), a.get());
    EXPECT_EQ(takeJournal(), (Journal{"b:leaving", "b:exit", "a:enter", "a:entered"}));

    director->replaceScene(c);
    EXPECT_EQ(director->getSceneStack().back().get(), c.get());
    frame();
    EXPECT_EQ(running(), c.get());
    EXPECT_EQ(takeJournal(), (Journal{"a:leaving", "a:exit", "c:enter", "c:entered"}));

    EXPECT_FALSE(director->isEnding());
    director->popScene();  // the last scene: the application ends
    EXPECT_TRUE(director->isEnding());
}

// The stack goes from {game, pause} to {game} to {again} before a frame runs. The switch looks at
// the final stack alone, so `game` is never entered again on the way: the journal at the end has
// no "game:enter".
TEST_F(DirectorTest, PopThenReplaceInOneCallReplacesTheSceneBeneath) {
    Director* director = Director::getInstance();
    const RefPtr<Scene> game(probe("game")), pause(probe("pause")), again(probe("again"));
    director->runWithScene(game);
    frame();
    director->pushScene(pause);
    frame();
    takeJournal();
    director->popScene();
    director->replaceScene(again);
    ASSERT_EQ(stackSize(), 1u);
    EXPECT_EQ(director->getSceneStack().front().get(), again.get());
    frame();
    EXPECT_EQ(running(), again.get());
    EXPECT_FALSE(game->isRunning());
    EXPECT_FALSE(pause->isRunning());
    EXPECT_EQ(takeJournal(), (Journal{"pause:leaving", "pause:exit", "again:enter", "again:entered"}));
}

// A covered scene: a moving node, a per-frame callback and a touch layer.
struct BusyScene {
    explicit BusyScene(std::vector<std::string>* journal) {
        scene = Scene::create();
        mover = Node::create();
        scene->addChild(mover);
        mover->runAction(MoveBy::create(10.0f, {1000.0f, 0.0f}));  // 100 points a second
        // The callback captures `this`, so a BusyScene must stay where it was built for as long as
        // its scene can tick.
        mover->schedule("tick", [this](float) { ++ticks; });
        layer = make<TouchProbe>("covered", journal, true);
        scene->addChild(layer);
    }
    // This reference keeps the whole tree alive; `mover` and `layer` are plain pointers to
    // children of the scene.
    RefPtr<Scene> scene;
    Node* mover = nullptr;
    TouchProbe* layer = nullptr;
    int ticks = 0;
};

TEST_F(DirectorTest, ACoveredSceneWaitsAndResumesWhereItWas) {
    Director* director = Director::getInstance();
    BusyScene below(&journal_);
    director->runWithScene(below.scene);
    frames(1, 0.25f);  // enters; first step next frame
    frames(2, 0.25f);
    // The first of these two frames is the move's step at elapsed 0 and the second adds 0.25 s,
    // which makes 25 points at 100 a second.
    EXPECT_FLOAT_EQ(below.mover->getPositionX(), 25.0f);
    const int ticks = below.ticks;

    director->pushScene(Scene::create());
    frames(5, 0.25f);  // the switch happens after this frame's steps, so one more step lands
    EXPECT_FLOAT_EQ(below.mover->getPositionX(), 50.0f);
    EXPECT_EQ(below.ticks, ticks + 1);
    director->touchBegan(0, {5, 5});
    director->touchEnded(0, {5, 5});
    // The covered layer is still in its scene, but touches no longer reach it.
    EXPECT_TRUE(takeJournal().empty());
    EXPECT_EQ(below.mover->getNumberOfRunningActions(), 1u);

    director->popScene();
    frame(0.25f);
    frame(0.25f);
    // The pop takes effect at the end of the first frame, so only the second moves the node: 50 +
    // 25 = 75. The time spent covered is not made up.
    EXPECT_FLOAT_EQ(below.mover->getPositionX(), 75.0f);  // carries on, not from the start
    EXPECT_EQ(below.ticks, ticks + 2);
    director->touchBegan(0, {5, 5});
    director->touchEnded(0, {5, 5});
    EXPECT_EQ(takeJournal(), (Journal{"covered:began", "covered:ended"}));
}

// The opposite of a pushed-over scene, which keeps its action and its callback. A replaced scene
// will not return, so both are removed even though `old` still holds a reference to it.
TEST_F(DirectorTest, AReplacedSceneIsCleanedUp) {
    Director* director = Director::getInstance();
    BusyScene old(&journal_);
    director->runWithScene(old.scene);
    frames(2);
    director->replaceScene(Scene::create());
    frame();
    EXPECT_FALSE(old.scene->isRunning());
    EXPECT_EQ(old.mover->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(old.mover->isScheduled("tick"));
}

// The expected colours are even mixes. Red 255 half covered by black leaves 128, and by white
// gives 255, 127, 127. The checks allow a difference of 3 for rounding in the blend.
struct FadeCase {
    const char* name;
    Color3B colour;
    Color4B quarter;       // the old scene halfway to the colour
    Color4B threeQuarters; // the new scene halfway from it
};

TEST_F(DirectorTest, FadeHalvesEnteringLeavingAndNoTouchesMeanwhile) {
    const FadeCase cases[] = {
        {"black", Color3B::black(), {128, 0, 0, 255}, {0, 0, 128, 255}},
        {"white", Color3B::white(), {255, 127, 127, 255}, {127, 127, 255, 255}},
    };
    Director* director = Director::getInstance();
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RefPtr<Scene> a(probe("a")), b(probe("b"));
        a->addChild(LayerColor::create({255, 0, 0, 255}));
        b->addChild(LayerColor::create({0, 0, 255, 255}));
        b->addChild(make<TouchProbe>("b", &journal_, true));
        director->runWithScene(a);
        frame(0.25f);
        // Drops the entry hooks of `a`, so that the next check starts at the fade.
        takeJournal();

        director->replaceScene(TransitionFade::create(1.0f, b, c.colour));
        // The replacement is on the stack at once, as without a fade, while `a` stays on stage
        // until the frame.
        EXPECT_EQ(stackSize(), 1u);
        EXPECT_EQ(running(), a.get());
        frame(0.25f);  // the fade starts: the new scene enters now, the old one leaves at the end
        EXPECT_TRUE(director->isInTransition());
        EXPECT_TRUE(a->isRunning());
        EXPECT_TRUE(b->isRunning());
        EXPECT_EQ(takeJournal(), (Journal{"a:leaving", "b:enter"}));
        // Both scenes are running now, yet the touch layer of `b` must stay silent until the fade
        // is over.
        director->touchBegan(0, {5, 5});
        director->touchEnded(0, {5, 5});
        EXPECT_TRUE(takeJournal().empty());

        // Two frames bring the fade to just 0.25 because its first step is at elapsed 0. That is
        // half of the first half, so the old scene is half covered.
        frames(2, 0.25f);  // fade time 0.25
        draw();
        const Color4B quarter = pixelAt(480, 320);
        EXPECT_NEAR(quarter.r, c.quarter.r, 3);
        EXPECT_NEAR(quarter.g, c.quarter.g, 3);
        EXPECT_NEAR(quarter.b, c.quarter.b, 3);
        frame(0.25f);  // 0.5: all colour
        draw();
        EXPECT_EQ(pixelAt(480, 320), (Color4B{c.colour.r, c.colour.g, c.colour.b, 255}));
        frame(0.25f);  // 0.75
        draw();
        const Color4B threeQuarters = pixelAt(480, 320);
        EXPECT_NEAR(threeQuarters.r, c.threeQuarters.r, 3);
        EXPECT_NEAR(threeQuarters.g, c.threeQuarters.g, 3);
        EXPECT_NEAR(threeQuarters.b, c.threeQuarters.b, 3);
        EXPECT_TRUE(a->isRunning());
        // No hook fires between the start and the end of the fade.
        EXPECT_TRUE(journal_.empty());

        frame(0.25f);  // 1.0: done
        EXPECT_EQ(running(), b.get());
        EXPECT_FALSE(director->isInTransition());
        EXPECT_FALSE(a->isRunning());
        EXPECT_EQ(stackSize(), 1u);
        // The fade itself is gone from the stack and the scene it led to has taken its place.
        EXPECT_EQ(director->getSceneStack().back().get(), b.get());
        EXPECT_EQ(takeJournal(), (Journal{"a:exit", "b:entered"}));
        draw();
        EXPECT_EQ(pixelAt(480, 320), (Color4B{0, 0, 255, 255}));
        director->touchBegan(0, {5, 5});
        EXPECT_EQ(takeJournal(), Journal{"b:began"});
        // Empties the director for the next case, which starts again with runWithScene.
        director->reset();
    }
}

TEST_F(DirectorTest, ASceneCoveredThroughAFadeResumesWhenPopped) {
    Director* director = Director::getInstance();
    BusyScene below(&journal_);
    director->runWithScene(below.scene);
    frames(3, 0.25f);
    director->pushScene(TransitionFade::create(0.5f, Scene::create()));
    // A fade of 0.5 s needs four of these frames: one to start, one step at elapsed 0 and two of
    // 0.25 s. The other two are spare.
    frames(6, 0.25f);
    ASSERT_FALSE(director->isInTransition());
    EXPECT_EQ(stackSize(), 2u);
    EXPECT_FALSE(below.scene->isRunning());
    EXPECT_EQ(below.mover->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(below.mover->isScheduled("tick"));
    // Read after the fade, so the check below does not depend on how far the node moved while the
    // fade ran.
    const float x = below.mover->getPositionX();

    director->popScene();
    frame(0.25f);
    frame(0.25f);
    EXPECT_EQ(running(), below.scene.get());
    // One of the two frames makes the switch and the other one moves the node, 0.25 s at 100
    // points a second.
    EXPECT_FLOAT_EQ(below.mover->getPositionX(), x + 25.0f);
}

TEST_F(DirectorTest, FrameRunsActionsThenCallbacksThenSwitchesThenDraws) {
    Director* director = Director::getInstance();
    Scene* a = startScene();
    const RefPtr<StageProbe> b(probe("b"));
    b->addChild(make<DrawProbe>("b drawn", &journal_));
    Node* node = Node::create();
    a->addChild(node);
    node->schedule("callback", [this, &b](float) {
        // Looking up the running scene at the moment of the call shows whether the switch has
        // already happened. The action has asked for `b` by then, and the answer must still be
        // `a`.
        journal_.push_back(running() == b.get() ? "callback in b" : "callback in a");
    });
    frame();  // the callback's first call
    takeJournal();
    node->runAction(CallFunc::create([&] {
        journal_.push_back("action");
        director->replaceScene(b);
    }));
    // One frame with drawing. The new scene enters and is drawn in this same frame, so no picture
    // of the old scene follows the switch.
    director->mainLoop(kFrame, true);
    EXPECT_EQ(takeJournal(), (Journal{"action", "callback in a", "b:enter", "b:entered", "b drawn"}));
}

TEST_F(DirectorTest, GameClockCountsFramesExactly) {
    GameClock clock;
    // 48 frames at 60 a second are 0.8 s. The steps are fractions of a millisecond off a whole
    // number, so the clock must not round them one by one.
    for (int i = 0; i < 48; ++i) clock.advance(kFrame);
    EXPECT_EQ(clock.milliseconds(), 800);
    EXPECT_NEAR(clock.seconds(), 0.8, 1e-6);
    for (int i = 0; i < 12; ++i) clock.advance(kFrame);
    EXPECT_EQ(clock.milliseconds(), 1000);

    // The director's clock advances with the frames and stands still while paused.
    Director* director = Director::getInstance();
    Scene* scene = startScene();
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1.0f, {60.0f, 0.0f}));
    // Later checks use the difference from here, so time already on the clock does not count.
    const int64_t start = director->getGameClock().nanoseconds();
    frames(48);
    // The division cuts off the remainder, which makes this strict: frames of 16,666,666 ns would
    // add up to 799,999,968 and give 799.
    EXPECT_EQ((director->getGameClock().nanoseconds() - start) / 1000000, 800);
    const float x = node->getPositionX();
    director->pause();
    frames(30);
    // The 30 paused frames would have added 500 ms.
    EXPECT_EQ((director->getGameClock().nanoseconds() - start) / 1000000, 800);
    EXPECT_EQ(node->getPositionX(), x);
    director->resume();
    frames(12);
    // 800 + 200: after resuming, the clock counts the 12 new frames and does not catch up on the
    // paused ones.
    EXPECT_EQ((director->getGameClock().nanoseconds() - start) / 1000000, 1000);
}

}  // namespace
