/*
 * Checks the offer to continue after a lost battle: for 100 medals it gives back the lost progress
 * and replays the stage, with fewer it opens the shop, and on refusal it leads to the map. The
 * fixture first puts the shared Data store into the state a loss leaves behind; openOffer then
 * sets the medals, hands a loss to the result scene and touches it to bring up the offer. The
 * tests tap yes or no and compare the store, the recorded sounds and the scene in front. Reading
 * the sounds empties their record, so what came before a tap is dropped first.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Battle/GameScene.h"
#include "Data/Data.h"
#include "Result/ContinueLayer.h"
#include "Result/ResultLayer.h"
#include "Result/ResultScene.h"
#include "Result/ResultTestEnv.h"
#include "Shop/ItemBuy.h"
#include "Shop/ShopScene.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

constexpr Vec2 kYes{607.0f, 165.0f};
constexpr Vec2 kNo{352.0f, 165.0f};

// A loss in location 2 with four of its stages cleared: the loss rule has taken the progress back
// to the save point and kept copies of what it took.
class ContinueOffer : public ResultTestEnv {
protected:
    void SetUp() override {
        // The base class is set up first and the values below are laid over the store it leaves.
        ResultTestEnv::SetUp();
        Data* data = Data::getInstance();
        data->reachedLocation = 2;
        data->clearedStagesBeforeLoss = 4;
        data->clearedStages = 0;
        for (auto& row : data->starsBeforeLoss) row.fill(0);
        // Rows count from 0, so row 0 is location 1, with 3 stars everywhere, and row 1 is
        // location 2, with 2 stars on its first four stages. The current stars are the same but
        // for an emptied row 1, which is what a restore has to fill again.
        data->starsBeforeLoss[0].fill(3);
        for (int stage = 0; stage < 4; ++stage) data->starsBeforeLoss[1][static_cast<std::size_t>(stage)] = 2;
        data->stars = data->starsBeforeLoss;
        data->stars[1].fill(0);
        lostStars_ = data->stars;
    }

    // The result of the loss of stage 2-5, touched once it has played.
    void openOffer(int medals) {
        Data::getInstance()->medals = medals;
        result_ = handOverToResult({.location = 2, .stage = 5, .lost = true});
        // framesUntil gives a negative number when the condition never comes true, so this also
        // guards against a result that takes no touches.
        ASSERT_GE(framesUntil([&] { return takesTouches(result_->resultLayer); }), 0);
        tap({480.0f, 320.0f});
        frames(1);
        ASSERT_TRUE(result_->continueLayer->isVisible());
        takeSounds();
        takeLog();
    }

    // What the store holds once it is read back from the save file as it is now.
    static Data* reloadedFrom(const std::string& saveBytes, const std::filesystem::path& writable) {
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before loadData reads it.
        std::ofstream(writable / Data::kSaveName, std::ios::binary) << saveBytes;
        Data::destroyInstance();
        Data* data = Data::getInstance();
        data->loadData();
        return data;
    }

    ResultScene* result_ = nullptr;
    Data::Stars lostStars_{};
};

TEST_F(ContinueOffer, ShowsThePriceAndTheNote) {
    openOffer(0);
    const ContinueLayer* offer = result_->continueLayer;
    EXPECT_EQ(offer->costLabel->getString(), "100개 소모");
    EXPECT_EQ(offer->noteLabel->getString(), "(NO 선택시 세이브 포인트로 돌아갑니다)");
    EXPECT_EQ(offer->noteLabel->getColor(), (Color3B{127, 0, 0}));
}

TEST_F(ContinueOffer, YesWithExactlyThePricePaysRestoresAndSavesBeforeTheReplay) {
    openOffer(100);
    tap(kYes);
    // The file is read straight after the tap, before the wait for the battle, so that a save made
    // later cannot stand in for the one due here.
    const std::string savedAtOnce = readWritable(Data::kSaveName);
    EXPECT_EQ(takeSounds(),
              (std::vector<std::string>{"snd/btn_ok.ogg", "snd/regenball_hit.ogg", "snd/change_scene.ogg"}));

    const Data* data = Data::getInstance();
    EXPECT_EQ(data->medals, 0);
    EXPECT_EQ(data->clearedStages, 4);
    EXPECT_EQ(data->stars, data->starsBeforeLoss);

    EXPECT_EQ(sceneInFront(), "GameScene");
    GameScene* game = GameScene::getInstance();
    // The battle is in front as soon as yes is tapped but becomes the running scene only when the
    // change of scene is over.
    EXPECT_GE(framesUntil([&] { return runningScene() == game; }), 0);
    EXPECT_EQ(game->location, 2);
    EXPECT_EQ(game->stage, 5);

    // A copy, because reloadedFrom destroys the store that data points to.
    const Data::Stars restored = data->starsBeforeLoss;
    const Data* saved = reloadedFrom(savedAtOnce, writable_);
    EXPECT_EQ(saved->medals, 0);
    EXPECT_EQ(saved->clearedStages, 4);
    EXPECT_EQ(saved->reachedLocation, 2);
    EXPECT_EQ(saved->stars, restored);
}

TEST_F(ContinueOffer, YesWithTooFewMedalsOpensTheMedalPurchaseAndChangesNothing) {
    // One medal short of the price, the closest case that must be refused.
    openOffer(99);
    tap(kYes);
    const Data* data = Data::getInstance();
    EXPECT_EQ(data->medals, 99);
    EXPECT_EQ(data->clearedStages, 0);
    EXPECT_EQ(data->stars, lostStars_);
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"snd/btn_ok.ogg", "snd/change_scene.ogg"}));

    // The shop goes on top; the offer stays beneath, unchanged.
    const auto& stack = Director::getInstance()->getSceneStack();
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack.front().get(), result_);
    EXPECT_EQ(sceneInFront(), "ShopScene");
    EXPECT_EQ(ShopScene::getInstance()->dialog->kind, ItemBuy::kMedalKind) << "on the medal page";
    frames(2);
    EXPECT_TRUE(result_->continueLayer->isVisible());
    EXPECT_FALSE(result_->resultLayer->isVisible());
}

// The player buys medals in the shop scene and closes it, which pops it off the offer.
TEST_F(ContinueOffer, YesAfterBuyingMedalsPays) {
    openOffer(40);
    tap(kYes);
    ASSERT_EQ(sceneInFront(), "ShopScene");
    frames(30);
    // Changed while the offer waits beneath the shop: the second yes has to go by the medals held
    // at that moment, not by the 40 from when the offer opened. 150 less 100 leaves 50.
    Data::getInstance()->medals = 150;
    Director::getInstance()->popScene();
    frames(2);
    ASSERT_EQ(runningScene(), result_);
    EXPECT_TRUE(takesTouches(result_->continueLayer));
    takeSounds();

    tap(kYes);
    EXPECT_EQ(Data::getInstance()->medals, 50);
    EXPECT_EQ(Data::getInstance()->clearedStages, 4);
    EXPECT_EQ(sceneInFront(), "GameScene");
}

TEST_F(ContinueOffer, NoGoesToTheMapAtTheSavePoint) {
    // With more than the price in hand, an unchanged 500 shows that no really declines and does
    // not pay.
    openOffer(500);
    tap(kNo);
    const std::vector<std::string> sounds = takeSounds();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.front(), "snd/btn_ok.ogg");
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "snd/change_scene.ogg"), sounds.end());
    const Data* data = Data::getInstance();
    EXPECT_EQ(data->clearedStages, 0);
    EXPECT_EQ(data->reachedLocation, 2);
    EXPECT_EQ(data->medals, 500);
    EXPECT_EQ(sceneInFront(), "StageScene");
}

TEST_F(ContinueOffer, ATouchBesideOrBetweenTheButtonsDoesNothing) {
    openOffer(500);
    // The points lie between the buttons, outside them on both sides, in the middle of the screen
    // and 75 above yes. With 500 medals a stray hit on yes would go through and show.
    for (const Vec2 point : {Vec2{480.0f, 165.0f}, Vec2{100.0f, 165.0f}, Vec2{850.0f, 165.0f}, Vec2{480.0f, 400.0f},
                             Vec2{607.0f, 240.0f}}) {
        tap(point);
        frames(1);
        EXPECT_EQ(sceneInFront(), "ResultScene") << point.x << ", " << point.y;
    }
    EXPECT_TRUE(takeSounds().empty());
    EXPECT_EQ(Data::getInstance()->medals, 500);
    EXPECT_EQ(Data::getInstance()->clearedStages, 0);
}

}  // namespace
