// The battle's display and the after-battle screens in each language: the time and the
// out-of-balls notice, the win at a location's last stage with its save note and the continue
// offer after a loss; each text stays on its board and the English ones hold no Korean.
#include <gtest/gtest.h>

#include <string>

#include "Battle/GameScene.h"
#include "Battle/UILayer.h"
#include "Common/TextFit.h"
#include "Common/TextTable.h"
#include "Data/Data.h"
#include "Result/ContinueLayer.h"
#include "Result/ResultLayer.h"
#include "Result/ResultScene.h"
#include "Result/ResultTestEnv.h"

namespace {

class ResultTextFitTest : public ResultTestEnv, public testing::WithParamInterface<Language> {
protected:
    void SetUp() override {
        ResultTestEnv::SetUp();
        TextTable::getInstance().setLanguage(GetParam());
    }
    void TearDown() override {
        TextTable::getInstance().setLanguage(Language::Korean);
        ResultTestEnv::TearDown();
    }
    // The result after the battle, once it takes a touch.
    ResultScene* resultOf(const Outcome& outcome) {
        ResultScene* result = handOverToResult(outcome);
        EXPECT_GE(framesUntil([&] { return takesTouches(result->resultLayer); }), 0);
        return result;
    }
};

TEST_P(ResultTextFitTest, TheBattlesTimeAndNotice) {
    playBattle(1, 5);  // a time attack: the time shows
    UILayer* hud = UILayer::getInstance();
    hud->remainTime = 999.0f;  // the widest time a table gives
    hud->refreshTime();
    hud->startInform(TextTable::get("battle.noBalls"));
    frames(8);
    ASSERT_TRUE(hud->timeLabel->isVisible());
    expectTextsFit(runningScene(), "battle");
}

TEST_P(ResultTextFitTest, TheWinWithItsSaveNoteAndTheContinueOffer) {
    ResultScene* win = resultOf({.location = 1, .stage = 10, .stars = 3});
    ASSERT_TRUE(win->resultLayer->saveNote->isVisible());
    expectTextsFit(runningScene(), "win at a last stage");

    ResultScene* loss = resultOf({.location = 1, .stage = 5, .lost = true});
    tap({480.0f, 320.0f});
    frames(30);
    ASSERT_TRUE(loss->continueLayer->isVisible());
    expectTextsFit(runningScene(), "continue offer");
}

INSTANTIATE_TEST_SUITE_P(Languages, ResultTextFitTest, testing::Values(Language::Korean, Language::English),
                         [](const auto& info) { return std::string(TextTable::codeOf(info.param)); });

}  // namespace
