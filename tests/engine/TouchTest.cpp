// Targeted touch dispatch: who is offered a touch, in which order, and who hears the rest of it.
#include <climits>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EngineFixture.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// Feeds touches and back key presses to the Director and checks which handlers hear of them, and
// in what order. The probes write each call as "name:phase" into a journal owned by the test, so
// one vector shows the order across all handlers. Tests that loop over cases start a new scene for
// each case and reset the Director after it, which keeps the handlers of one case out of the next.
// Two local classes add a handler that leaves during its own callback and a layer that counts key
// presses.
struct HandlerSpec {
    const char* name;
    int priority;
    bool swallows;
    bool claims;
};

struct DispatchCase {
    const char* name;
    std::vector<HandlerSpec> handlers;  // in the order they register
    std::vector<std::string> journal;   // after a began, a move and an end
};

using TouchTest = EngineFixture;

TEST_F(TouchTest, OfferOrderSwallowAndClaims) {
    // Far below zero, and lower priorities are offered a touch first, so this handler precedes the
    // ordinary ones at 0.
    constexpr int kListView = INT_MIN + 9999;
    const DispatchCase cases[] = {
        {"lower priority first",
         {{"a", 0, true, false}, {"b", -5, true, false}, {"c", 3, true, false}},
         {"b:began", "a:began", "c:began"}},
        {"last registered first among equal priorities",
         {{"a", 0, true, false}, {"b", 0, true, false}, {"c", 0, true, false}},
         {"c:began", "b:began", "a:began"}},
        {"a swallowing claimer hides the touch from the rest",
         {{"a", 0, true, true}, {"b", 0, true, true}},
         {"b:began", "b:moved", "b:ended"}},
        {"a claimer that does not swallow passes it on",
         {{"a", 0, true, true}, {"b", 0, false, true}},
         {"b:began", "a:began", "b:moved", "a:moved", "b:ended", "a:ended"}},
        {"a swallower that declines passes it on and hears no more",
         {{"a", 0, false, true}, {"b", 0, true, false}},
         {"b:began", "a:began", "a:moved", "a:ended"}},
        {"the list view goes before the layers and leaves them the touch",
         {{"list", kListView, false, true}, {"layer", 0, true, true}},
         {"list:began", "layer:began", "list:moved", "layer:moved", "list:ended", "layer:ended"}},
        {"nobody claims: no moves, no end", {{"a", 0, true, false}}, {"a:began"}},
    };
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> journal;
        Scene* scene = startScene();
        // The order of adding is the order of registering, which decides between equal priorities:
        // of a, b and c at 0, c is offered the touch first.
        for (const HandlerSpec& h : c.handlers)
            scene->addChild(make<TouchProbe>(h.name, &journal, h.claims, h.priority, h.swallows));
        Director* director = Director::getInstance();
        director->touchBegan(0, {10, 10});
        director->touchMoved(0, {20, 20});
        director->touchEnded(0, {20, 20});
        // The whole journal is compared, so a call too many fails the case just as a missing one
        // does.
        EXPECT_EQ(journal, c.journal);
        // Runs while the journal is still in scope, because the probes hold a pointer to it.
        director->reset();
    }
}

TEST_F(TouchTest, EachTouchKeepsItsOwnClaimers) {
    std::vector<std::string> journal;
    Scene* scene = startScene();
    auto* first = make<TouchProbe>("first", &journal, true);
    scene->addChild(first);
    Director* director = Director::getInstance();
    director->touchBegan(0, {10, 10});
    first->setTouchEnabled(false);  // leaves the dispatcher: it hears touch 0 cancelled, and no more of it
    auto* second = make<TouchProbe>("second", &journal, true);
    scene->addChild(second);
    director->touchBegan(1, {30, 30});
    // Touch 0 has no claimer left. The second probe is registered by now but was not there when
    // this touch began, so it hears nothing of it.
    director->touchMoved(0, {11, 11});
    director->touchMoved(1, {31, 31});
    director->touchCancelled(1, {31, 31});
    director->touchEnded(1, {31, 31});  // already over
    EXPECT_EQ(journal, (std::vector<std::string>{"first:began", "first:cancelled", "second:began", "second:moved",
                                                 "second:cancelled"}));
}

// However a handler stops taking touches while a finger is down, it hears that touch cancelled once
// and nothing more of it, so it never waits for an end that will not come.
TEST_F(TouchTest, AHandlerThatStopsTakingTouchesMidTouchHearsItCancelled) {
    const std::vector<std::string> opening = {"list:began", "other:began", "list:moved", "other:moved"};
    const std::vector<std::string> listLeft = {"list:cancelled", "other:moved", "other:ended"};
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*leave)(TouchProbe* list);
        std::vector<std::string> rest;
    };
    const Case cases[] = {
        {"touch input switched off", [](TouchProbe* list) { list->setTouchEnabled(false); }, listLeft},
        {"removed from its scene", [](TouchProbe* list) { list->removeFromParent(); }, listLeft},
        {"its scene covered", [](TouchProbe*) { Director::getInstance()->pushScene(Scene::create()); },
         {"list:cancelled", "other:cancelled"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> journal;
        Scene* scene = startScene();
        // Goes first and does not swallow, so "other" claims the same touch and shows what a
        // handler that stays behind still hears.
        auto* list = make<TouchProbe>("list", &journal, true, INT_MIN + 9999, false);
        scene->addChild(list);
        scene->addChild(make<TouchProbe>("other", &journal, true));
        Director* director = Director::getInstance();
        director->touchBegan(0, {10, 10});
        director->touchMoved(0, {20, 10});
        // The list pointer is not used after this, since one of the cases takes the probe out of
        // its scene.
        c.leave(list);
        frame();  // a covered scene leaves the stage when the next frame switches scenes
        // In the first two cases only "other" is left to hear this move and the end. With the
        // scene covered both were cancelled, and neither call adds to the journal.
        director->touchMoved(0, {30, 10});
        director->touchEnded(0, {30, 10});
        std::vector<std::string> expected = opening;
        expected.insert(expected.end(), c.rest.begin(), c.rest.end());
        EXPECT_EQ(journal, expected);
        director->reset();
    }
}

TEST_F(TouchTest, AnIdThatBeginsAgainWhileHeldEndsTheOldTouchAsCancelled) {
    std::vector<std::string> journal;
    startScene()->addChild(make<TouchProbe>("a", &journal, true));
    Director* director = Director::getInstance();
    director->touchBegan(4, {10, 10});
    director->touchBegan(4, {50, 50});  // the host lost the first one's end
    director->touchEnded(4, {50, 50});
    EXPECT_EQ(journal, (std::vector<std::string>{"a:began", "a:cancelled", "a:began", "a:ended"}));
}

// Switches its own touch input off in the named phase of a touch.
class SelfSwitchingProbe : public TouchProbe {
public:
    // The journal pointer is kept here as well as passed to the base, because touchMoved() writes
    // a line of its own.
    SelfSwitchingProbe(std::vector<std::string>* journal, std::string phase)
        : TouchProbe("self", journal, true), journal_(journal), phase_(std::move(phase)) {}
    bool touchBegan(Touch* touch) override {
        // The base call comes first, so the phase is in the journal before the probe leaves. Its
        // claim is still returned after leaving, and the touch then counts as claimed and gets its
        // cancel.
        const bool claimed = TouchProbe::touchBegan(touch);
        leaveIn("began");
        return claimed;
    }
    void touchMoved(Touch* touch) override {
        TouchProbe::touchMoved(touch);
        leaveIn("moved");
        // Marks the end of the handler's own call. A cancel sent from within setTouchEnabled()
        // would land before this line and fail the "moved" case.
        journal_->push_back("self:after move");
    }
    void touchEnded(Touch* touch) override {
        TouchProbe::touchEnded(touch);
        leaveIn("ended");
    }

private:
    void leaveIn(const std::string& phase) {
        // Compares with the phase given to the constructor, so a probe leaves in that one phase
        // and plays the others through.
        if (phase == phase_) setTouchEnabled(false);
    }
    std::vector<std::string>* journal_;
    std::string phase_;
};

// The cancel never lands in the middle of the handler's own call.
TEST_F(TouchTest, AHandlerThatSwitchesItselfOffHearsTheCancelAfterItsOwnCallback) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"began", {"self:began", "self:cancelled"}},
        {"moved", {"self:began", "self:moved", "self:after move", "self:cancelled"}},
        {"ended", {"self:began", "self:moved", "self:after move", "self:ended"}},  // the touch was over anyway
    };
    for (const auto& [phase, expected] : cases) {
        SCOPED_TRACE(phase);
        std::vector<std::string> journal;
        Scene* scene = startScene();
        scene->addChild(make<SelfSwitchingProbe>(&journal, phase));
        Director* director = Director::getInstance();
        director->touchBegan(0, {10, 10});
        // In the "began" case the touch is already cancelled here, so neither this move nor the
        // end below may reach the journal.
        director->touchMoved(0, {20, 10});
        director->touchEnded(0, {20, 10});
        EXPECT_EQ(journal, expected);
        director->reset();
    }
}

// Counts into an integer owned by the test, so several layers can share one counter.
class KeyProbe : public Layer {
public:
    explicit KeyProbe(int* presses) : presses_(presses) {}
    void keyBackClicked() override { ++*presses_; }

private:
    int* presses_;
};

TEST_F(TouchTest, BackKeyGoesToEveryLayerOfTheRunningSceneWithItOn) {
    int on = 0, off = 0, covered = 0;
    Scene* below = startScene();
    auto* coveredLayer = make<KeyProbe>(&covered);
    coveredLayer->setKeypadEnabled(true);
    below->addChild(coveredLayer);

    Scene* top = Scene::create();
    auto* first = make<KeyProbe>(&on);
    first->setKeypadEnabled(true);
    auto* second = make<KeyProbe>(&on);
    second->setKeypadEnabled(true);
    auto* quiet = make<KeyProbe>(&off);
    top->addChild(first);
    top->addChild(quiet);
    // The layer in between has its keypad off, which must not keep the key from its child.
    quiet->addChild(second);  // nested layers count too
    Director::getInstance()->pushScene(top);
    // A pushed scene takes over at the next frame; without this step the key would still go to the
    // scene below.
    frame();
    Director::getInstance()->backKey();
    // One press, counted once by each of the two layers that share this counter.
    EXPECT_EQ(on, 2);
    EXPECT_EQ(off, 0);
    EXPECT_EQ(covered, 0);

    first->setKeypadEnabled(false);
    Director::getInstance()->backKey();
    // Only the nested layer still listens, so the press adds one: 2 + 1 = 3.
    EXPECT_EQ(on, 3);

    Director::getInstance()->popScene();
    // The pop also needs a frame before the lower scene is running again and its layer gets the
    // key.
    frame();
    Director::getInstance()->backKey();
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(on, 3);
}

}  // namespace
