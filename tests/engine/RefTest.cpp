// Reference counting: the pool drained after every frame, parents and RAII handles that retain.
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/EngineFixture.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// Counts its own destruction.
class Tracked : public Node {
public:
    // The counter belongs to the test and must outlive the node, whose destructor writes to it.
    explicit Tracked(int* destroyed) : destroyed_(destroyed) {}
    ~Tracked() override { ++*destroyed_; }

private:
    int* destroyed_;
};

using RefTest = EngineFixture;

TEST_F(RefTest, PoolDropsTheCreatorsReferenceAfterTheFrame) {
    int destroyed = 0;
    Scene* scene = startScene();
    Tracked* loose = make<Tracked>(&destroyed);
    Tracked* kept = make<Tracked>(&destroyed);
    scene->addChild(kept);
    // A new object has one reference, which the pool gives back when it drains. A parent adds a
    // second one.
    EXPECT_EQ(loose->getReferenceCount(), 1u);
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    frame();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    // The parent held the last reference, so the node is destroyed at once, without waiting for a
    // drain.
    kept->removeFromParent();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(RefTest, ObjectsMadeDuringAFrameLiveThroughItAndGoAfter) {
    int destroyed = 0;
    Scene* scene = startScene();
    Node* maker = Node::create();
    scene->addChild(maker);
    Tracked* made = nullptr;
    bool aliveLaterInTheFrame = false;
    maker->runAction(CallFunc::create([&] { made = make<Tracked>(&destroyed); }));
    // Turns true if the callback runs after the action within the same frame and finds the object
    // still there.
    maker->schedule("check", [&](float) { aliveLaterInTheFrame = made && destroyed == 0; });
    Director::getInstance()->mainLoop(kFrame, false);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(aliveLaterInTheFrame);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(RefTest, RefPtrRetainsAndReleases) {
    int destroyed = 0;
    RefPtr<Tracked> first(make<Tracked>(&destroyed));
    {
        const RefPtr<Tracked> copy = first;
        // The pool, first and copy hold one reference each. The move below passes first's
        // reference on, so the count stays at 3.
        EXPECT_EQ(first->getReferenceCount(), 3u);
        RefPtr<Tracked> moved = std::move(first);
        EXPECT_FALSE(first);
        EXPECT_EQ(moved->getReferenceCount(), 3u);
        first = moved;
    }
    // With copy and moved gone, this takes the pool's reference away and leaves first as the sole
    // owner.
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(first->getReferenceCount(), 1u);
    // The count is 1 here, so a handle that released before it retained would destroy the object.
    first = first.get();  // self-assignment keeps it
    EXPECT_EQ(destroyed, 0);
    first.reset(make<Tracked>(&destroyed));
    EXPECT_EQ(destroyed, 1);
    first.reset();
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(RefTest, ObjectsPooledWhileDrainingWaitForTheNextDrain) {
    int destroyed = 0;
    struct Chain : Node {
        int* destroyed;
        explicit Chain(int* d) : destroyed(d) {}
        // Runs in the middle of a drain and puts a new object into the pool that is being emptied.
        ~Chain() override { make<Tracked>(destroyed); }
    };
    make<Chain>(&destroyed);
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(destroyed, 0);
    // A drain that went on until the pool was empty would have destroyed the new object already.
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 1u);
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(RefTest, AParentKeepsItsChildrenAndReleasesThemWhenItGoes) {
    int destroyed = 0;
    RefPtr<Node> parent(Node::create());
    Tracked* child = make<Tracked>(&destroyed);
    parent->addChild(child);
    // Leaves one reference each: the handle's on the parent and the parent's on the child.
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(child->getParent(), parent.get());
    parent.reset();
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
