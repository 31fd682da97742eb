// The built pictures: every one decodes, the sizes the game's layout relies on, atlases whose
// frames fit their picture, and the men standing where their node expects them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "assets/AssetFiles.h"

namespace assets {
namespace {

namespace fs = std::filesystem;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The picture as 32-bit RGBA, so pixels can be read the same way whatever the file's format.
Surface loadRgba(const fs::path& path) {
    Surface raw(IMG_Load(path.string().c_str()));
    if (!raw) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

Uint8 alphaAt(const SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    return row[x * 4 + 3];
}

struct SourcePicture {
    Surface atlas;
    Frame frame;
    // Alpha at a point of the untrimmed picture (x right, y DOWN from its top-left corner).
    Uint8 alpha(int sx, int sy) const {
        const double left = (frame.sourceWidth - frame.width) / 2.0 + frame.offsetX;
        const double top = (frame.sourceHeight - frame.height) / 2.0 - frame.offsetY;
        const int tx = sx - static_cast<int>(std::lround(left));
        const int ty = sy - static_cast<int>(std::lround(top));
        if (tx < 0 || ty < 0 || tx >= frame.width || ty >= frame.height) return 0;
        return alphaAt(atlas.get(), frame.x + tx, frame.y + ty);
    }
};

std::optional<SourcePicture> frameNamed(const std::string& plist, const std::string& name) {
    const auto atlas = readAtlas(resourcesDir() / plist);
    if (!atlas) return std::nullopt;
    for (const Frame& f : atlas->frames)
        if (f.name == name) {
            Surface picture = loadRgba((resourcesDir() / plist).parent_path() / atlas->texture);
            if (!picture) return std::nullopt;
            return SourcePicture{std::move(picture), f};
        }
    return std::nullopt;
}

TEST(Pictures, EveryPictureDecodes) {
    const auto pictures = filesUnder(resourcesDir(), {".png"});
    ASSERT_FALSE(pictures.empty());
    for (const fs::path& p : pictures) {
        const Surface s = loadRgba(p);
        ASSERT_TRUE(s) << p << ": " << IMG_GetError();
        EXPECT_GT(s->w, 0);
        EXPECT_GT(s->h, 0);
    }
}

TEST(Pictures, SizesTheLayoutReliesOn) {
    const struct {
        const char* name;
        int width, height;
    } sizes[] = {
        {"img/bg_forest.png", 960, 640},      // backgrounds cover the screen
        {"img/bg_cactus.png", 960, 640},
        {"img/bg_snowman.png", 960, 640},
        {"img/map.png", 1920, 1280},          // the stage map at scale 0.75 and 0.5
        {"img/tisseuball_num.png", 340, 50},  // ten 34x50 digit cells
        {"img/medal_num.png", 400, 58},       // ten 40x58 digit cells
        {"img/number_02.png", 400, 58},
        {"img/white_bg.png", 1, 1},           // scaled 960 by 640 to fill the screen
        {"img/ball.png", 40, 40},             // the ball's box, which the obstacles' ball boxes assume
        {"img/hp_bar.png", 1, 8},             // stretched 50 times under the frame's 50x8 window
        {"img/hp_back.png", 60, 14},
    };
    for (const auto& expected : sizes) {
        const Surface s = loadRgba(resourcesDir() / expected.name);
        ASSERT_TRUE(s) << expected.name << " is missing";
        EXPECT_EQ(s->w, expected.width) << expected.name;
        EXPECT_EQ(s->h, expected.height) << expected.name;
    }
    const Surface white = loadRgba(resourcesDir() / "img/white_bg.png");
    ASSERT_TRUE(white);
    EXPECT_EQ(static_cast<const Uint32*>(white->pixels)[0], 0xffffffffu);
}

TEST(Pictures, AtlasFramesFitTheirPictures) {
    const auto atlases = allAtlases();
    ASSERT_FALSE(atlases.empty());
    for (const auto& [plist, atlas] : atlases) {
        ASSERT_FALSE(atlas.texture.empty()) << plist << " cannot be read";
        EXPECT_FALSE(atlas.frames.empty()) << plist;
        const Surface picture = loadRgba((resourcesDir() / plist).parent_path() / atlas.texture);
        ASSERT_TRUE(picture) << plist << ": " << atlas.texture << " does not decode";
        EXPECT_EQ(picture->w, atlas.width) << plist;
        EXPECT_EQ(picture->h, atlas.height) << plist;
        for (const Frame& f : atlas.frames) {
            EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.x + f.width <= atlas.width && f.y + f.height <= atlas.height)
                << plist << ": " << f.name << " runs outside the picture";
            // The trimmed part, put back at its offset, lies inside the untrimmed picture.
            const double left = (f.sourceWidth - f.width) / 2.0 + f.offsetX;
            const double top = (f.sourceHeight - f.height) / 2.0 - f.offsetY;
            EXPECT_TRUE(left >= 0 && top >= 0 && left + f.width <= f.sourceWidth && top + f.height <= f.sourceHeight)
                << plist << ": " << f.name << " has an offset outside its source size";
        }
    }
}

TEST(Pictures, FrameSizesPerAtlas) {
    const struct {
        const char* plist;
        int width, height;
    } sizes[] = {
        {"img/pc_red.plist", 204, 220},  // body at (-67, -60) in the 70x100 man node
        {"img/npc_green.plist", 204, 220},
        {"img/npc_yellow.plist", 204, 220},
        {"img/npc_blue.plist", 204, 220},
        {"img/tissueball_ui.plist", 260, 260},  // one canvas per frame, all placed at (5, -15)
        {"img/regen.plist", 48, 48},            // the pick-up node is 48x48
    };
    for (const auto& expected : sizes) {
        const auto atlas = readAtlas(resourcesDir() / expected.plist);
        ASSERT_TRUE(atlas) << expected.plist;
        for (const Frame& f : atlas->frames) {
            EXPECT_EQ(f.sourceWidth, expected.width) << expected.plist << ": " << f.name;
            EXPECT_EQ(f.sourceHeight, expected.height) << expected.plist << ": " << f.name;
        }
    }
}

TEST(Pictures, MenStandOnTheirFeetAndHoldTheBallWhereItIsDrawn) {
    // Feet at (102, 60) from the frame's lower-left corner: 160 from its top. The wind-up hand is
    // where the game puts the held ball: +50, +70 from the feet for the player, -42, +70 for enemies.
    const struct {
        const char* plist;
        const char* stand;
        const char* windUp;
        int handDx;
    } men[] = {
        {"img/pc_red.plist", "pc_attention_01.png", "pc_throw_01.png", 50},
        {"img/npc_green.plist", "npc_attention_green_01.png", "npc_throw_green_01.png", -42},
        {"img/npc_yellow.plist", "npc_attention_yellow_01.png", "npc_throw_yellow_01.png", -42},
        {"img/npc_blue.plist", "npc_attention_blue_01.png", "npc_throw_blue_01.png", -42},
    };
    constexpr int kFeetX = 102;
    constexpr int kFeetY = 160;
    for (const auto& m : men) {
        const auto stand = frameNamed(m.plist, m.stand);
        ASSERT_TRUE(stand) << m.plist << ": " << m.stand;
        int lowest = -1;
        long sumX = 0, count = 0;
        for (int y = 0; y < 220; ++y)
            for (int x = 0; x < 204; ++x)
                if (stand->alpha(x, y) > 200) {
                    lowest = std::max(lowest, y);
                    sumX += x;
                    ++count;
                }
        ASSERT_GT(count, 0) << m.stand << " is empty";
        EXPECT_NEAR(lowest, kFeetY, 6) << m.stand << ": the shoes should end at the feet";
        EXPECT_NEAR(static_cast<double>(sumX) / count, kFeetX, 10) << m.stand << ": the figure should stand centred";

        const auto windUp = frameNamed(m.plist, m.windUp);
        ASSERT_TRUE(windUp) << m.plist << ": " << m.windUp;
        EXPECT_GT(windUp->alpha(kFeetX + m.handDx, kFeetY - 70), 200) << m.windUp << ": no hand where the ball is held";
    }
}

}  // namespace
}  // namespace assets
