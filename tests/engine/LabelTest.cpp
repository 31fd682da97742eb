// Text labels (Hangul, wrapping, alignment, colour) and character-map labels.
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Director.h"
#include "engine/EngineFixture.h"
#include "engine/Label.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// Gives the first candidate that exists, system fonts before the one in the resources directory.
// The result is empty when there is none, and the tests that need Hangul then skip themselves.
std::string hangulFont() {
    const std::string candidates[] = {
        "/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
        "/usr/share/fonts/truetype/nanum/NanumSquareRoundR.ttf",
        "/usr/share/fonts/truetype/nanum/NanumSquareR.ttf",
        std::string(TB_RESOURCES_DIR) + "/font/heumnemo162.smf",
    };
    for (const std::string& path : candidates) {
        if (std::filesystem::exists(path)) return path;
    }
    return {};
}

class LabelTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene_ = startScene();
    }

    // Lit pixels inside a design rectangle: how many, and the mean of their x.
    struct Ink {
        int count = 0;
        float meanX = 0.0f;
    };
    // Samples the middle of each pixel, one point apart: a rectangle from y 100 to 160 is read at
    // 100.5 up to 159.5, which makes 60 rows.
    Ink inkIn(const Rect& r, bool requireRedOnly = false) const {
        Ink ink;
        double sumX = 0.0;
        for (float y = r.y + 0.5f; y < r.maxY(); y += 1.0f) {
            for (float x = r.x + 0.5f; x < r.maxX(); x += 1.0f) {
                const Color4B c = pixelAt(x, y);
                // Black background and the faintest edge pixels do not count, so they neither add
                // to the ink nor pull its mean.
                if (c.r < 64 && c.g < 64 && c.b < 64) continue;
                // One lit pixel with green or blue in it voids the whole result. The count of 0
                // then fails the caller's check.
                if (requireRedOnly && (c.g != 0 || c.b != 0)) return {};
                ++ink.count;
                sumX += x;
            }
        }
        // Without ink the mean stays 0 and nothing is divided by zero.
        if (ink.count > 0) ink.meanX = static_cast<float>(sumX / ink.count);
        return ink;
    }

    // Not retained: the running scene is kept by the director, so this pointer must not be used
    // after a test has replaced the scene.
    Scene* scene_ = nullptr;
};

TEST_F(LabelTest, HangulTextRendersWithItsSizeAndColour) {
    const std::string font = hangulFont();
    if (font.empty()) GTEST_SKIP() << "no Hangul font installed";
    Label* label = Label::create("티슈볼 던지기", font, 30);
    label->setPosition(480, 320);
    label->setColor({255, 0, 0});
    scene_->addChild(label);
    const Size size = label->getContentSize();
    EXPECT_GT(size.width, 100.0f);  // seven glyphs at 30 points
    EXPECT_GT(size.height, 25.0f);
    draw();
    // The label is placed by its centre, so half its size is taken off to get the lower-left
    // corner of the rectangle.
    const Ink ink = inkIn({480 - size.width / 2, 320 - size.height / 2, size.width, size.height}, true);
    EXPECT_GT(ink.count, 200);
    EXPECT_NEAR(ink.meanX, 480.0f, size.width / 4);

    const float before = size.width;
    // The new text must be measured at once, with no frame or draw in between.
    label->setString("티슈볼 던지기 게임");
    EXPECT_GT(label->getContentSize().width, before);
}

TEST_F(LabelTest, WrapsInItsBoxAndAligns) {
    const std::string font = hangulFont();
    if (font.empty()) GTEST_SKIP() << "no Hangul font installed";
    // The height of a single line serves as the yardstick for wrapping, so the check below does
    // not depend on which font was found.
    const float lineHeight = Label::create("가", font, 20)->getContentSize().height;
    // The box fixes the width at 150 and leaves the height at 0, so the label grows downwards with
    // its lines.
    Label* wrapped = Label::create("메달을 모아 캐릭터를 강화하세요 그리고 다시 도전하세요", font, 20, {150, 0},
                                   TextHAlignment::Left);
    EXPECT_EQ(wrapped->getContentSize().width, 150.0f);
    EXPECT_GE(wrapped->getContentSize().height, 2 * lineHeight);

    // The expected centres are 120 apart and the tolerance is 35, so ink gathered by the wrong
    // alignment cannot pass for the right one.
    const struct {
        TextHAlignment align;
        float centre;  // where the ink gathers in a 300-wide box from x 100
    } cases[] = {{TextHAlignment::Left, 130}, {TextHAlignment::Center, 250}, {TextHAlignment::Right, 370}};
    for (const auto& c : cases) {
        Scene* scene = Scene::create();
        Label* label = Label::create("확인", font, 20, {300, 60}, c.align, TextVAlignment::Center);
        // Puts the box at x 100 to 400 and y 100 to 160, the same rectangle that is searched for
        // ink.
        label->setAnchorPoint({0, 0});
        label->setPosition(100, 100);
        scene->addChild(label);
        Director::getInstance()->replaceScene(scene);
        frame();
        draw();
        const Ink ink = inkIn({100, 100, 300, 60});
        ASSERT_GT(ink.count, 20);
        EXPECT_NEAR(ink.meanX, c.centre, 35.0f) << static_cast<int>(c.align);
        EXPECT_EQ(inkIn({100, 100, 300, 10}).count, 0);  // centred vertically: nothing in the bottom strip
    }
}

TEST_F(LabelTest, MissingFontGivesAnEmptyLabelAndALogLine) {
    Label* label = Label::create("글자", "/nonexistent/font.ttf", 20);
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_FALSE(takeLog().empty());
    // The label must stay usable even without a font: adding and drawing it has to get through
    // without a crash.
    scene_->addChild(label);
    draw();
}

TEST_F(LabelTest, CharacterMapLabelSizeAndGlyphs) {
    // Ten 34x50 cells '0'..'9', cell i filled with grey 20 * (i + 1).
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tb-charmap-" + std::to_string(::getpid()));
    // The process id in the name keeps test runs going on at the same time from sharing a file.
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "digits.png").string();
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 340, 50, 32, SDL_PIXELFORMAT_ABGR8888);
    for (int i = 0; i < 10; ++i) {
        const SDL_Rect cell{34 * i, 0, 34, 50};
        // Each digit gets a grey of its own, from 20 for '0' to 200 for '9', so the grey of a
        // drawn pixel tells which cell it came from.
        const auto grey = static_cast<Uint8>(20 * (i + 1));
        SDL_FillRect(image, &cell, SDL_MapRGBA(image->format, grey, grey, grey, 255));
    }
    ASSERT_EQ(IMG_SavePNG(image, file.c_str()), 0);
    SDL_FreeSurface(image);

    // The last argument is the character in the first cell, and the others follow in order. Three
    // characters of 34 points make the width of 102.
    LabelAtlas* label = LabelAtlas::create("123", file, 34, 50, '0');
    EXPECT_EQ(label->getContentSize(), Size(102, 50));
    label->setString("12345");
    EXPECT_EQ(label->getContentSize(), Size(170, 50));
    label->setString("");
    // Empty text loses its width but keeps the height of a cell.
    EXPECT_EQ(label->getContentSize(), Size(0, 50));

    label->setString("907");
    label->setPosition(100, 100);  // anchor (0, 0)
    scene_->addChild(label);
    draw();
    // The glyphs start at x 100, 134 and 168, and the probes hit their middles: '9' is 200, '0' is
    // 20 and '7' is 160. The text ends at x 202, so 220 stays black.
    EXPECT_EQ(pixelAt(117, 125).r, 200);
    EXPECT_EQ(pixelAt(151, 125).r, 20);
    EXPECT_EQ(pixelAt(185, 125).r, 160);
    EXPECT_EQ(pixelAt(220, 125).r, 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
