// Sprites from atlases (property list plus image), trimmed frames, frame animation, and the safe
// fallbacks for missing pictures.
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Director.h"
#include "engine/EngineFixture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

using namespace engine;

namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

// "b.png" was a 30x20 picture trimmed to its 10x10 middle-right part, 2 right and 3 below centre.
constexpr const char* kAtlasPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>a.png</key><dict>
      <key>frame</key><string>{{0,0},{20,10}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{20,10}</string>
    </dict>
    <key>b.png</key><dict>
      <key>frame</key><string>{{20,0},{10,10}}</string>
      <key>offset</key><string>{2,-3}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{30,20}</string>
    </dict>
    <key>broken.png</key><dict>
      <key>offset</key><string>{0,0}</string>
    </dict>
  </dict>
  <key>metadata</key><dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>atlas.png</string>
  </dict>
</dict></plist>
)";

// Gives each test its own scratch directory and a started scene. A test writes its pictures into
// dir_, loads them through the engine's caches, adds sprites to scene_, and reads pixels back
// after draw().
class SpriteTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The process id and the test's name keep runs going on at the same time out of each
        // other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("tb-sprite-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        scene_ = startScene();
    }
    void TearDown() override {
        // The fixture's own teardown comes first, so the files are still there while it runs.
        EngineFixture::TearDown();
        std::filesystem::remove_all(dir_);
    }

    // 30x10: red on the left 20 columns, green on the right 10.
    void writeAtlas(const std::string& plistText) const {
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 30, 10, 32, SDL_PIXELFORMAT_ABGR8888);
        SDL_Rect left{0, 0, 20, 10}, right{20, 0, 10, 10};
        // SDL_MapRGBA packs the colour for the surface's own format, so the fill does not depend
        // on the byte order.
        SDL_FillRect(image, &left, SDL_MapRGBA(image->format, 255, 0, 0, 255));
        SDL_FillRect(image, &right, SDL_MapRGBA(image->format, 0, 255, 0, 255));
        ASSERT_EQ(IMG_SavePNG(image, (dir_ / "atlas.png").c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(image);
        // The temporary stream closes at the end of this statement, so the whole list is on disk
        // before a test loads it.
        std::ofstream(dir_ / "atlas.plist") << plistText;
    }
    std::string plistPath() const { return (dir_ / "atlas.plist").string(); }

    std::filesystem::path dir_;
    Scene* scene_ = nullptr;
};

TEST_F(SpriteTest, AtlasFramesAndTheTrimmedFramesPlacement) {
    writeAtlas(kAtlasPlist);
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(plistPath()));
    // broken.png has no "frame" entry. It alone is left out: the load as a whole still succeeds
    // and the other two frames stay usable.
    EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameByName("broken.png"), nullptr);
    EXPECT_FALSE(takeLog().empty());  // one line for the broken frame

    SpriteFrame* b = SpriteFrameCache::getInstance().getSpriteFrameByName("b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getRect(), Rect(20, 0, 10, 10));
    // The offset's y points up, so -3 is three below the centre.
    EXPECT_EQ(b->getOffset(), Vec2(2, -3));
    EXPECT_EQ(b->getOriginalSize(), Size(30, 20));

    Sprite* whole = Sprite::createWithSpriteFrameName("a.png");
    whole->setPosition(300, 100);
    Sprite* trimmed = Sprite::createWithSpriteFrameName("b.png");
    trimmed->setPosition(100, 100);
    scene_->addChild(whole);
    scene_->addChild(trimmed);
    EXPECT_EQ(whole->getContentSize(), Size(20, 10));
    EXPECT_EQ(trimmed->getContentSize(), Size(30, 20));  // the untrimmed size
    EXPECT_EQ(trimmed->describeImage(), "b.png");
    draw();

    // The position is the sprite's centre: 20x10 at (300, 100) covers 290..310 by 95..105. So
    // (291, 96) is just inside the lower left corner and 311 just past the right edge.
    EXPECT_EQ(pixelAt(300, 100), kRed);
    EXPECT_EQ(pixelAt(291, 96), kRed);
    EXPECT_EQ(pixelAt(311, 100), kBlack);
    // Box (85..115, 90..110); the trimmed pixels sit at (97..107, 92..102).
    EXPECT_EQ(pixelAt(102, 97), kGreen);
    // These two points are the middles of the lower left and upper right pixels of the trimmed
    // part, so a shift by a whole pixel in either direction would miss one of them.
    EXPECT_EQ(pixelAt(97.5f, 92.5f), kGreen);
    EXPECT_EQ(pixelAt(106.5f, 101.5f), kGreen);
    // One point beyond each side of the trimmed part, left, right, above and below, all still
    // inside the 30x20 box. Black there shows that the cut-away border stays empty and that the
    // picture is not stretched to the untrimmed size.
    EXPECT_EQ(pixelAt(96, 97), kBlack);
    EXPECT_EQ(pixelAt(108, 97), kBlack);
    EXPECT_EQ(pixelAt(102, 103), kBlack);
    EXPECT_EQ(pixelAt(102, 91), kBlack);
}

TEST_F(SpriteTest, MissingOrBrokenPicturesGiveEmptySpritesAndALogLine) {
    EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile((dir_ / "missing.plist").string()));
    // A count of exactly one after each failure relies on takeLog emptying the log as it reads it.
    EXPECT_EQ(takeLog().size(), 1u);
    // atlas.png is written here too, so only the property list can be the reason for the failure.
    writeAtlas("<plist><dict><key>frames</key><dict/></dict></plist>");  // no image named
    EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(plistPath()));
    EXPECT_EQ(takeLog().size(), 1u);
    writeAtlas("<plist><dict><key>frames</key>");  // cut short
    EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(plistPath()));
    EXPECT_EQ(takeLog().size(), 1u);

    Sprite* noFrame = Sprite::createWithSpriteFrameName("nothing.png");
    Sprite* noFile = Sprite::create((dir_ / "nothing.png").string());
    // A missing picture still gives a sprite, of size zero, which can be added to a scene and
    // drawn like one with a picture.
    ASSERT_NE(noFrame, nullptr);
    ASSERT_NE(noFile, nullptr);
    EXPECT_EQ(takeLog().size(), 2u);
    EXPECT_EQ(noFrame->getContentSize(), Size(0, 0));
    EXPECT_EQ(noFile->getContentSize(), Size(0, 0));
    scene_->addChild(noFrame);
    scene_->addChild(noFile);
    draw();
}

TEST_F(SpriteTest, AnimationShowsEachFrameForItsDelayAndKeepsTheLast) {
    // The strip is one colour throughout, so pixels could not tell the pictures apart; the test
    // asks the sprite which frame it displays instead.
    RefPtr<Texture> strip(solidTexture(30, 10, kRed));
    std::vector<SpriteFrame*> pictures;
    const char* const names[] = {"f0", "f1", "f2"};
    for (int i = 0; i < 3; ++i)
        pictures.push_back(make<SpriteFrame>(strip.get(), Rect(10.0f * i, 0, 10, 10), Vec2(), Size(10, 10), names[i]));
    Sprite* sprite = Sprite::createWithSpriteFrame(pictures[0]);
    scene_->addChild(sprite);
    sprite->runAction(Animate::create(Animation::create(pictures, 0.1f)));
    // The first step only starts the action, so the steps counted below begin at zero elapsed
    // time.
    frame(0.05f);  // first step, elapsed 0
    EXPECT_TRUE(sprite->isFrameDisplayed(pictures[0]));
    // Steps of 0.05 s since the start, against pictures of 0.1 s each: 1 step is 0.05 s, in
    // picture 0; 3 are 0.15 s, in picture 1; 5 are 0.25 s, in picture 2; 10 are 0.5 s, past the
    // end at 0.3 s. The times fall in mid-picture, so rounding at a change cannot matter.
    const struct {
        int steps;
        int shown;
    } checks[] = {{1, 0}, {3, 1}, {5, 2}, {10, 2}};
    int done = 0;
    for (const auto& c : checks) {
        // The table's steps are totals, so only the difference is run: 1, 2, 2, then 5 frames.
        frames(c.steps - done, 0.05f);
        done = c.steps;
        EXPECT_TRUE(sprite->isFrameDisplayed(pictures[c.shown])) << "at " << 0.05f * c.steps << " s";
    }
    // The finished action is gone from the sprite, yet the last picture stays.
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

}  // namespace

// A host that downloads the pictures puts a stand-in of the same size first, the real one later:
// the texture made from the stand-in shows the real picture once told to read its file again.
TEST_F(SpriteTest, APictureReadAgainShowsTheFileNowThere) {
    // Overwrites the same file each time, so the path the texture was loaded from never changes.
    const auto writeSolid = [this](Color4B color) {
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_ABGR8888);
        SDL_FillRect(image, nullptr, SDL_MapRGBA(image->format, color.r, color.g, color.b, color.a));
        ASSERT_EQ(IMG_SavePNG(image, (dir_ / "late.png").c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(image);
    };
    const std::string file = (dir_ / "late.png").string();
    const auto showAt = [this, &file](float x) {
        Sprite* sprite = Sprite::create(file);
        sprite->setPosition(x, 100.0f);
        scene_->addChild(sprite);
    };
    const std::vector<std::pair<const char*, bool>> cases = {{"drawn before the real file came", true},
                                                             {"not drawn before", false}};
    for (const auto& [what, drawnEarly] : cases) {
        // Both cases use one file name. Without this the second case would find the first one's
        // red texture in the cache, and its old sprites would still be drawn.
        TextureCache::getInstance().removeAllTextures();
        scene_->removeAllChildren();
        writeSolid(kGreen);  // the stand-in
        showAt(300.0f);
        if (drawnEarly) {
            draw();
            EXPECT_EQ(pixelAt(300, 100), kGreen) << what;
        }
        writeSolid(kRed);
        draw();
        // Green even when nothing was drawn before the file changed: the pixels are read when the
        // sprite is created, not at its first draw.
        EXPECT_EQ(pixelAt(300, 100), kGreen) << what << ": the texture keeps what it read";
        TextureCache::getInstance().rereadFile(file);
        TextureCache::getInstance().rereadFile("never-loaded.png");  // no texture of it: nothing happens
        showAt(500.0f);  // a new sprite of the same file shares the texture
        draw();
        // The sprite at 300 was not made again, so the texture it already holds must have changed
        // in place.
        EXPECT_EQ(pixelAt(300, 100), kRed) << what;
        EXPECT_EQ(pixelAt(500, 100), kRed) << what;
    }
}
