// Placement, drawing order and looks of nodes: where things land on screen and what a tint or a
// fade on a container does (nothing to its children).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/EngineFixture.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

using NodeTest = EngineFixture;

// One row of the placement table: make builds the node when its turn comes, local is a point
// counted from the node's lower-left corner, and world is where that point must land.
struct PlacementCase {
    const char* name;
    std::function<Node*()> make;
    Vec2 local;
    Vec2 world;
};

// Returns a node without a parent, so a caller that needs it past the next drain of the pool has
// to retain it or add it to a parent.
Node* box(Vec2 position, Vec2 anchor, Size size) {
    Node* node = Node::create();
    node->setPosition(position);
    node->setAnchorPoint(anchor);
    node->setContentSize(size);
    return node;
}

TEST_F(NodeTest, PlacementByAnchorCornerScaleAndRotation) {
    // The numbers follow from the anchor point, which lands on the position. A 100x50 box centred
    // on (200, 100) has its corner at (150, 75); a 10x10 box doubled about (50, 50) starts at 50 -
    // 2 * 5 = 40. The layer shrinks about its centre (480, 320), which brings its corner to (240,
    // 160), yet its position still means its lower-left corner.
    const PlacementCase cases[] = {
        {"plain node: anchor (0, 0) by default",
         [] { Node* n = Node::create(); n->setPosition(30, 40); n->setContentSize({10, 10}); return n; }, {0, 0},
         {30, 40}},
        {"anchor at the position", [] { return box({200, 100}, {0.5f, 0.5f}, {100, 50}); }, {50, 25}, {200, 100}},
        {"lower-left corner", [] { return box({200, 100}, {0.5f, 0.5f}, {100, 50}); }, {0, 0}, {150, 75}},
        {"scale about the anchor", [] { Node* n = box({50, 50}, {0.5f, 0.5f}, {10, 10}); n->setScale(2); return n; },
         {0, 0}, {40, 40}},
        {"separate scales", [] { Node* n = box({0, 0}, {0, 0}, {10, 10}); n->setScaleX(3); n->setScaleY(0.5f); return n; },
         {10, 10}, {30, 5}},
        {"90 degrees turns clockwise", [] { Node* n = box({100, 100}, {0, 0}, {10, 10}); n->setRotation(90); return n; },
         {10, 0}, {100, 90}},
        {"rotation about the anchor",
         [] { Node* n = box({100, 100}, {0.5f, 0.5f}, {20, 20}); n->setRotation(180); return n; }, {0, 0}, {110, 110}},
        {"layer by its lower-left corner", [] { Layer* l = Layer::create(); l->setPosition(0, 565); return l; },
         {0, 0}, {0, 565}},
        {"layer scales about its centre", [] { Layer* l = Layer::create(); l->setScale(0.5f); return l; }, {0, 0},
         {240, 160}},
        {"scene by its lower-left corner", [] { Scene* s = Scene::create(); s->setPosition(10, 20); return s; },
         {960, 640}, {970, 660}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RefPtr<Node> node(c.make());
        const Vec2 world = node->convertToWorldSpace(c.local);
        // Rotation goes through sine and cosine in floating point, so an exact match cannot be
        // expected.
        EXPECT_NEAR(world.x, c.world.x, 1e-3f);
        EXPECT_NEAR(world.y, c.world.y, 1e-3f);
    }
}

TEST_F(NodeTest, ChildrenArePlacedFromTheParentsLowerLeftCorner) {
    // The parent's corner is at (200 - 50, 100 - 25) = (150, 75), and the child's offset of (10,
    // 10) leads to (160, 85). Counting from the parent's anchor would give (210, 110) instead.
    const RefPtr<Node> parent(box({200, 100}, {0.5f, 0.5f}, {100, 50}));
    Node* child = box({10, 10}, {0, 0}, {5, 5});
    parent->addChild(child);
    const Vec2 world = child->convertToWorldSpace({0, 0});
    EXPECT_FLOAT_EQ(world.x, 160.0f);
    EXPECT_FLOAT_EQ(world.y, 85.0f);
    // The way back must undo the whole chain of parents, not just the child's own placement.
    const Vec2 back = child->convertToNodeSpace({160.0f, 85.0f});
    EXPECT_NEAR(back.x, 0.0f, 1e-4f);
    EXPECT_NEAR(back.y, 0.0f, 1e-4f);
    // A layer placed at (0, 565) moves its whole content up by 565 points.
    const RefPtr<Layer> panel(Layer::create());
    panel->setPosition(0, 565);
    Node* button = box({100, 20}, {0.5f, 0.5f}, {40, 40});
    panel->addChild(button);
    // The point (20, 20) is the middle of the 40x40 button, which sits at y 20 in the panel: 20 +
    // 565 = 585.
    EXPECT_FLOAT_EQ(button->convertToWorldSpace({20, 20}).y, 585.0f);
}

TEST_F(NodeTest, DrawOrderIsZThenInsertionWithNegativeZBeforeTheParent) {
    std::vector<std::string> journal;
    Scene* scene = startScene();
    auto* parent = make<DrawProbe>("parent", &journal);
    scene->addChild(parent);
    // The z values are mixed on purpose: insertion order alone would give another result, and the
    // pairs with equal z show that the earlier child is drawn first.
    const std::pair<const char*, int> children[] = {{"a", 0}, {"neg", -1}, {"b", 0}, {"top", 2}, {"neg2", -1}, {"one", 1}};
    std::map<std::string, Node*> byName;
    for (const auto& [name, z] : children) {
        byName[name] = make<DrawProbe>(name, &journal);
        parent->addChild(byName[name], z);
    }
    draw();
    EXPECT_EQ(journal, (std::vector<std::string>{"neg", "neg2", "parent", "a", "b", "one", "top"}));

    // A reordered child joins its new z as the last arrival.
    parent->reorderChild(byName["top"], -1);
    // Setting z on the child must work like reorderChild on the parent. Here "a" is drawn after
    // "one", although it was inserted long before it.
    byName["a"]->setZOrder(1);
    journal.clear();
    draw();
    EXPECT_EQ(journal, (std::vector<std::string>{"neg", "neg2", "top", "parent", "b", "one", "a"}));

    // Invisible hides the whole subtree.
    journal.clear();
    parent->setVisible(false);
    draw();
    EXPECT_TRUE(journal.empty());
}

class NodePixelTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene_ = startScene();
    }

    // White leaves a tint unchanged when the two are multiplied, so the pixels on screen show the
    // tint itself. The square is centred on the position.
    Sprite* whiteSquare(Vec2 position, int side = 20) {
        Sprite* sprite = Sprite::createWithTexture(solidTexture(side, side, {255, 255, 255, 255}));
        sprite->setPosition(position);
        return sprite;
    }

    Scene* scene_ = nullptr;
};

TEST_F(NodePixelTest, SpriteCoversItsBoxAroundTheAnchor) {
    scene_->addChild(whiteSquare({100, 100}));
    draw();
    // The square spans 90 to 110 both ways: 91 and 108.5 are inside, 88 and 112 outside.
    EXPECT_EQ(pixelAt(91, 91), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(pixelAt(108.5f, 108.5f), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(pixelAt(88, 100).r, 0);
    EXPECT_EQ(pixelAt(100, 112).r, 0);
}

TEST_F(NodePixelTest, RotationIsClockwiseOnScreen) {
    Sprite* bar = Sprite::createWithTexture(solidTexture(40, 6, {255, 255, 255, 255}));
    // The bar turns about the middle of its left end. After 90 degrees clockwise it hangs from
    // (300, 300) down to y 260, so the points above and to the right of the pivot stay black.
    bar->setAnchorPoint({0.0f, 0.5f});
    bar->setPosition(300, 300);
    bar->setRotation(90);
    scene_->addChild(bar);
    draw();
    EXPECT_GT(pixelAt(300, 280).r, 200);  // turned down, not up
    EXPECT_EQ(pixelAt(300, 320).r, 0);
    EXPECT_EQ(pixelAt(320, 300).r, 0);
}

TEST_F(NodePixelTest, TurnedAndFlippedSpritesKeepTheirTintAndOpacity) {
    // Turned or flipped sprites take another drawing path than upright ones; the looks must not differ.
    const struct {
        const char* name;
        float rotation;
        bool flip;
    } cases[] = {{"upright", 0, false}, {"turned", 30, false}, {"flipped", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* scene = Scene::create();
        // Large enough that the probed centre lies well inside the square at each of the angles.
        Sprite* sprite = whiteSquare({480, 320}, 60);
        sprite->setRotation(c.rotation);
        sprite->setFlipX(c.flip);
        sprite->setColor({255, 0, 0});
        sprite->setOpacity(128);
        scene->addChild(sprite);
        Director::getInstance()->replaceScene(scene);
        frame();
        draw();
        const Color4B centre = pixelAt(480, 320);
        // Red at opacity 128 over black gives 255 * 128 / 255 = 128. The two drawing paths may
        // round differently, hence the tolerance.
        EXPECT_NEAR(centre.r, 128, 2);
        // A lost tint would leave the square white, which shows in green and blue.
        EXPECT_EQ(centre.g, 0);
        EXPECT_EQ(centre.b, 0);
    }
}

TEST_F(NodePixelTest, ColourAndOpacityDoNotCascade) {
    // A tinted, transparent sprite and a faded layer: their children still draw as they are.
    Sprite* parent = whiteSquare({100, 100});
    parent->setColor({0, 0, 255});
    parent->setOpacity(0);
    // The parent's corner is at (90, 90), so the child is centred on (130, 100), clear of the
    // parent's right edge at x 110.
    Sprite* child = whiteSquare({40, 10});
    parent->addChild(child);
    scene_->addChild(parent);

    Layer* layer = Layer::create();
    layer->setColor({255, 0, 0});
    layer->runAction(FadeOut::create(0.1f));
    Sprite* onLayer = whiteSquare({500, 300});
    // Green under a red layer: if the layer's colour were passed on, the product would be black.
    onLayer->setColor({0, 255, 0});
    layer->addChild(onLayer);
    scene_->addChild(layer);
    // Ten frames of 1/60 s last about 0.17 s, long enough for the fade of 0.1 s to finish.
    frames(10);
    draw();

    EXPECT_EQ(pixelAt(100, 100).r, 0);  // the parent itself is invisible
    EXPECT_EQ(pixelAt(130, 100), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(pixelAt(500, 300), (Color4B{0, 255, 0, 255}));
    // Proves that the fade really ran to its end; without it the green square above would show
    // nothing about fading.
    EXPECT_EQ(layer->getOpacity(), 0);
}

}  // namespace
