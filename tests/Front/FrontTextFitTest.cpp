// The start-up screens, the prologue and the title's popups in each language: every text stays on
// its board or popup, and the English game shows no Korean.
#include <gtest/gtest.h>

#include "Common/TextFit.h"
#include "Common/TextTable.h"
#include "Front/FrontTestEnv.h"
#include "Front/BallPopup.h"
#include "Front/CreditPopup.h"
#include "Front/ExitPopup.h"
#include "Common/ListView.h"
#include "Front/HelpPopup.h"
#include "Front/LogoScene.h"
#include "Front/MedalPopup.h"
#include "Front/PopupLayer.h"
#include "Front/PrologueLayer.h"
#include "Front/PrologueScene.h"
#include "Front/TitleScene.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// The parameter is the language, so each test below runs once in Korean and once in English.
class FrontTextFitTest : public FrontTestEnv, public testing::WithParamInterface<Language> {
protected:
    void SetUp() override {
        FrontTestEnv::SetUp();
        // Set after the base SetUp, which selects Korean, and before the test launches the game,
        // so the screens are built in this language.
        TextTable::getInstance().setLanguage(GetParam());
    }
    void TearDown() override {
        // TextTable is a singleton that outlives the test, so the language must not carry over to
        // the next one.
        TextTable::getInstance().setLanguage(Language::Korean);
        FrontTestEnv::TearDown();
    }

    // Checks whatever scene is running at that moment, so a test has to wait out any transition
    // first.
    static void expectFits(const char* screen) { expectTextsFit(runningScene(), screen); }
};

TEST_P(FrontTextFitTest, RatingNoticeAndPrologueHint) {
    launch();
    completeStartup();
    wait(0.5f);
    ASSERT_NE(dynamic_cast<LogoScene*>(runningScene()), nullptr);
    EXPECT_FALSE(textsShown(*runningScene()).empty()) << "the rating notice is up";
    expectFits("rating notice");
    // About 5.95 seconds after the start-up report the prologue has to be on the screen; a change
    // to the logo's timing must be followed here.
    wait(5.15f);
    wait(0.3f);
    auto* prologue = dynamic_cast<PrologueScene*>(runningScene());
    ASSERT_NE(prologue, nullptr);
    EXPECT_FALSE(prologue->prologueLayer->hint->getString().empty());
    expectFits("prologue");
}

TEST_P(FrontTextFitTest, EveryPopupOfTheTitle) {
    launchToTitleMenu();
    expectFits("title");
    PopupLayer* popups = TitleScene::getInstance()->popupLayer;
    // Pairs the method that opens a popup with a way to reach it. The lambdas capture nothing, so
    // they convert to plain function pointers, and their return type brings the different popups
    // to one base.
    const struct {
        const char* name;
        void (PopupLayer::*open)();
        MenuPopup* (*popup)(PopupLayer*);
    } cases[] = {
        {"exit", &PopupLayer::startExit, [](PopupLayer* p) -> MenuPopup* { return p->exitPopup; }},
        {"credit", &PopupLayer::startCredit, [](PopupLayer* p) -> MenuPopup* { return p->creditPopup; }},
        {"medals", &PopupLayer::startMedal, [](PopupLayer* p) -> MenuPopup* { return p->medalPopup; }},
        {"balls", &PopupLayer::startBall, [](PopupLayer* p) -> MenuPopup* { return p->ballPopup; }},
        {"help", &PopupLayer::startHelp, [](PopupLayer* p) -> MenuPopup* { return p->helpPopup; }},
    };
    for (const auto& c : cases) {
        (popups->*c.open)();
        // A popup starts at scale 0, so it is given time to reach full size before its texts are
        // measured.
        wait(0.5f);
        expectFits(c.name);
        c.popup(popups)->setVisible(false);  // out of the way of the next one
    }
}

TEST_P(FrontTextFitTest, EveryPageOfTheHelp) {
    launchToTitleMenu();
    HelpPopup* help = TitleScene::getInstance()->popupLayer->helpPopup;
    help->start();
    wait(0.5f);
    const int pages = help->pageList->getMaxPage();
    ASSERT_GT(pages, 5) << "the picture pages and the obstacles' pages";
    // Each page is checked before the turn, so the first is covered too.
    for (int page = 1; page <= pages; ++page) {
        expectFits(("help page " + std::to_string(page)).c_str());
        help->right();
        wait(0.5f);
    }
}

// The language code becomes the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Languages, FrontTextFitTest, testing::Values(Language::Korean, Language::English),
                         [](const auto& info) { return std::string(TextTable::codeOf(info.param)); });

}  // namespace
