// A soak run: the built-in player plays stage after stage on the packaged tables for a stretch of
// simulated time, entering each battle as the map does and leaving through the result screen.
// Under the sanitisers (./test's second pass) nothing may go wrong or leak; and whenever a stage
// comes round again, laying it out must leave exactly as many engine objects alive as the time
// before, so nothing piles up from battle to battle. ./test plays 8 simulated minutes;
// TB_SOAK_MINUTES=30 gives the full run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Battle/AutoPlayer.h"
#include "Battle/BattleTestEnv.h"
#include "Battle/GameScene.h"
#include "Battle/ObjLayer.h"
#include "Data/Data.h"
#include "Result/ResultScene.h"
#include "engine/Director.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

using namespace engine;

namespace {

constexpr int kFramesPerMinute = 60 * 60;
constexpr int kShortMinutes = 8;
constexpr int kBattleFramesAtMost = 10 * kFramesPerMinute;
constexpr int kResultFrames = 90;
// Every location and both modes, with every kind of obstacle and enemy among them.
constexpr std::pair<int, int> kRound[] = {{1, 4}, {2, 8}, {3, 9}};

int soakMinutes() {
    const char* asked = std::getenv("TB_SOAK_MINUTES");
    const int minutes = asked ? std::atoi(asked) : 0;
    return minutes > 0 ? minutes : kShortMinutes;
}

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return 0;
}

class SoakTest : public BattleTestEnv {
protected:
    // Every picture and atlas into the caches at once: what a battle loads on first use would
    // otherwise show up as growth the first time some rare effect plays.
    void loadEveryPicture() const {
        for (const auto& entry : std::filesystem::directory_iterator(resources_ / "img")) {
            const std::string name = "img/" + entry.path().filename().string();
            if (entry.path().extension() == ".plist") SpriteFrameCache::getInstance().addSpriteFramesWithFile(name);
            if (entry.path().extension() == ".png") TextureCache::getInstance().addImage(name);
        }
    }

    // A player part way through the campaign, the same before every battle.
    void arrange() const {
        Data* store = Data::getInstance();
        store->hpLevel = store->powLevel = store->regenTimeLevel = store->regenCntLevel = 5;
        store->manCount = 3;
        store->ballCount = 30;
        store->antiHurdleCount = 1;
        store->fullPowerCount = 0;
    }

    // As the stage map does: a fade into the battle scene, then the set-up.
    void enter(int location, int stage) {
        Data* store = Data::getInstance();
        store->selectedLocation = location;
        store->selectedStage = stage;
        Director::getInstance()->replaceScene(TransitionFade::create(0.7f, scene, Color3B::black()));
        scene->start(location, stage);
        AutoreleasePool::getInstance().drain();
    }

    // The built-in player's battle, to the result screen; the frames it took.
    int play(AutoPlayer& player) {
        int played = 0;
        while (played < kBattleFramesAtMost && player.step()) {
            frames(1);
            ++played;
        }
        frames(kResultFrames);
        return played + kResultFrames;
    }
};

TEST_F(SoakTest, StageAfterStageLeavesNothingBehind) {
    rebuildStores();
    loadEveryPicture();
    scene = GameScene::getInstance();
    Director::getInstance()->runWithScene(scene);
    frames(1);

    AutoPlayer player;
    const long budget = static_cast<long>(soakMinutes()) * kFramesPerMinute;
    long played = 0;
    int battles = 0, wins = 0, rounds = 0;
    std::map<std::pair<int, int>, std::size_t> laidOut;  // live objects after the first layout past warm-up
    const long startKb = residentKilobytes();
    long warmKb = 0;
    for (int round = 0; played < budget; ++round) {
        for (const auto& [location, stage] : kRound) {
            if (played >= budget) break;
            arrange();
            enter(location, stage);
            const std::size_t live = Ref::liveCount();
            // The first round creates the long-lived scenes.
            const auto key = std::make_pair(location, stage);
            if (round == 1) laidOut[key] = live;
            if (round >= 2) {
                EXPECT_EQ(live, laidOut[key]) << "stage " << location << "-" << stage << " in round " << round + 1;
            }
            played += play(player);
            ASSERT_EQ(Director::getInstance()->getRunningScene(), ResultScene::getInstance())
                << "stage " << location << "-" << stage << " did not come to its result";
            battles += 1;
            wins += Data::getInstance()->battleLost == 0;
        }
        if (round == 1) warmKb = residentKilobytes();
        rounds = round + 1;
    }
    std::printf("soak: %d battles (%d won) in %.1f simulated minutes; resident %ld kB at the start, %ld kB after "
                "warm-up, %ld kB at the end\n",
                battles, wins, static_cast<double>(played) / kFramesPerMinute, startKb, warmKb, residentKilobytes());
    EXPECT_GE(rounds, 3) << "too few rounds to compare";
}

}  // namespace
