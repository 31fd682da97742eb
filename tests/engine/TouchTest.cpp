// Targeted touch dispatch: who is offered a touch, in which order, and who hears the rest of it.
#include <climits>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EngineFixture.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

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
        for (const HandlerSpec& h : c.handlers)
            scene->addChild(make<TouchProbe>(h.name, &journal, h.claims, h.priority, h.swallows));
        Director* director = Director::getInstance();
        director->touchBegan(0, {10, 10});
        director->touchMoved(0, {20, 20});
        director->touchEnded(0, {20, 20});
        EXPECT_EQ(journal, c.journal);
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
    first->setTouchEnabled(false);  // leaves the dispatcher: its claim on touch 0 goes with it
    auto* second = make<TouchProbe>("second", &journal, true);
    scene->addChild(second);
    director->touchBegan(1, {30, 30});
    director->touchMoved(0, {11, 11});
    director->touchMoved(1, {31, 31});
    director->touchCancelled(1, {31, 31});
    director->touchEnded(1, {31, 31});  // already over
    EXPECT_EQ(journal, (std::vector<std::string>{"first:began", "second:began", "second:moved", "second:cancelled"}));
}

TEST_F(TouchTest, ReEnabledHandlerRegistersAgainAsTheLatest) {
    std::vector<std::string> journal;
    Scene* scene = startScene();
    auto* a = make<TouchProbe>("a", &journal, false);
    auto* b = make<TouchProbe>("b", &journal, false);
    scene->addChild(a);
    scene->addChild(b);
    a->setTouchEnabled(false);
    a->setTouchEnabled(true);
    Director::getInstance()->touchBegan(0, {1, 1});
    EXPECT_EQ(journal, (std::vector<std::string>{"a:began", "b:began"}));
}

// Removes another layer from the scene when it is offered a touch.
class RemovingProbe : public TouchProbe {
public:
    RemovingProbe(std::vector<std::string>* journal, Node* victim) : TouchProbe("remover", journal, false), victim_(victim) {}
    bool touchBegan(Touch* touch) override {
        victim_->removeFromParent();
        return TouchProbe::touchBegan(touch);
    }

private:
    Node* victim_;
};

TEST_F(TouchTest, AHandlerRemovedDuringDispatchIsNotOffered) {
    std::vector<std::string> journal;
    Scene* scene = startScene();
    auto* victim = make<TouchProbe>("victim", &journal, true);
    scene->addChild(victim);
    scene->addChild(make<RemovingProbe>(&journal, victim));
    Director::getInstance()->touchBegan(0, {1, 1});
    EXPECT_EQ(journal, std::vector<std::string>{"remover:began"});
}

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
    quiet->addChild(second);  // nested layers count too
    Director::getInstance()->pushScene(top);
    frame();
    Director::getInstance()->backKey();
    EXPECT_EQ(on, 2);
    EXPECT_EQ(off, 0);
    EXPECT_EQ(covered, 0);

    first->setKeypadEnabled(false);
    Director::getInstance()->backKey();
    EXPECT_EQ(on, 3);

    Director::getInstance()->popScene();
    frame();
    Director::getInstance()->backKey();
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(on, 3);
}

}  // namespace
