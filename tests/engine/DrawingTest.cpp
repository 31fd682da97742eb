// Scissor clipping and the capture of the running scene: the pause, result and shop screens stand
// on such a capture.
#include "Common/CommonUtil.h"
#include "engine/ClipNode.h"
#include "engine/Director.h"
#include "engine/EngineFixture.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

using namespace engine;

namespace {

// Each test starts with an empty scene already running. The surface is cleared to black before
// drawing, so white on the screen has to come from something a test put there.
class DrawingTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene_ = startScene();
    }

    // Shows a sprite of texture full screen in a fresh scene and draws it.
    void showFullScreen(Texture* texture) {
        Scene* viewer = Scene::create();
        Sprite* sprite = Sprite::createWithTexture(texture);
        // The middle of the 960x640 design area: a sprite is placed by its centre, so a capture of
        // that size covers the surface from edge to edge.
        sprite->setPosition(480, 320);
        viewer->addChild(sprite);
        Director::getInstance()->replaceScene(viewer);
        // replaceScene takes effect in the next frame. Without this call, draw would still show
        // the old scene.
        frame();
        draw();
    }

    RefPtr<Scene> scene_;  // kept: some tests come back to it after showing a capture
};

constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

TEST_F(DrawingTest, ClipNodeDrawsItsChildrenOnlyInsideItsRectangle) {
    ClipNode* clip = ClipNode::create({100, 100, 200, 100});
    clip->addChild(LayerColor::create(kRed));
    // The outer rectangle spans x 100 to 300 and y 100 to 200, the inner one x 250 to 450 and y
    // 150 to 350. White may show where both hold: x 250 to 300, y 150 to 200.
    ClipNode* inner = ClipNode::create({250, 150, 200, 200});  // nested: the overlap only
    inner->addChild(LayerColor::create(kWhite));
    clip->addChild(inner);
    scene_->addChild(clip);
    Sprite* after = Sprite::createWithTexture(solidTexture(20, 20, kWhite));  // drawn after: not clipped
    after->setPosition(600, 500);
    scene_->addChild(after);
    draw();

    // Most probes sit right beside an edge, so a clip that is off by a pixel or two shows up: x
    // 249 is still red and 251 white, and 99 and 301 fall just outside the outer rectangle.
    const struct {
        float x, y;
        Color4B colour;
    } probes[] = {
        {101, 101, kRed},   {299, 199, kWhite}, {200, 150, kRed}, {99, 150, kBlack}, {301, 150, kBlack},
        {200, 99, kBlack},  {200, 201, kBlack}, {251, 151, kWhite}, {249, 160, kRed}, {600, 500, kWhite},
    };
    for (const auto& p : probes) EXPECT_EQ(pixelAt(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(DrawingTest, CaptureOfAnEmptySceneIsOpaqueWhite) {
    Sprite* capture = CommonUtil::getSpriteWithScreenShot(scene_);
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(capture->getContentSize(), Size(960, 640));
    // Holds the texture by itself, since the frame run by showFullScreen drains the autorelease
    // pool.
    const RefPtr<Texture> texture(capture->getTexture());
    showFullScreen(texture);
    const Vec2 probes[] = {{1, 1}, {480, 320}, {958.5f, 638.5f}};
    for (const Vec2 p : probes) EXPECT_EQ(pixelAt(p.x, p.y), kWhite) << p.x << "," << p.y;
}

TEST_F(DrawingTest, CaptureShowsTheSceneOnWhiteAtTheDesignSize) {
    Sprite* red = Sprite::createWithTexture(solidTexture(100, 50, kRed));
    // With the anchor in its corner the picture spans x 10 to 110 and y 20 to 70, so (108, 68) is
    // still red while x 112 and y 72 are past its edges.
    red->setAnchorPoint({0, 0});
    red->setPosition(10, 20);
    scene_->addChild(red);
    Sprite* capture = CommonUtil::getSpriteWithScreenShot(Director::getInstance()->getRunningScene());
    ASSERT_NE(capture, nullptr);
    const RefPtr<Texture> texture(capture->getTexture());
    showFullScreen(texture);
    EXPECT_EQ(pixelAt(15, 25), kRed);
    EXPECT_EQ(pixelAt(108, 68), kRed);
    EXPECT_EQ(pixelAt(112, 25), kWhite);
    EXPECT_EQ(pixelAt(15, 72), kWhite);
    EXPECT_EQ(pixelAt(900, 600), kWhite);
    // The capture leaves the screen's drawing as it was.
    Director::getInstance()->replaceScene(scene_);
    frame();
    draw();
    // White here would mean that the capture's background had leaked into normal drawing.
    EXPECT_EQ(pixelAt(900, 600), kBlack);
}

TEST_F(DrawingTest, TintedCaptureSpriteIsDimmed) {
    const RefPtr<Sprite> capture(CommonUtil::getSpriteWithScreenShot(scene_));
    ASSERT_TRUE(capture);
    // A tint multiplies the texture's colour: white times 128/255 gives 128 in each channel, while
    // alpha stays 255.
    capture->setColor({255 - 127, 255 - 127, 255 - 127});
    capture->setPosition(480, 320);
    Scene* viewer = Scene::create();
    viewer->addChild(capture);
    Director::getInstance()->replaceScene(viewer);
    frame();
    draw();
    EXPECT_EQ(pixelAt(480, 320), (Color4B{128, 128, 128, 255}));
}

}  // namespace
