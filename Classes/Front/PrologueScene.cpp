/*
 * Runs the prologue from its music to the scene change that follows it. The end of the story
 * arrives through startPrologueAniCB, waits for the title's resources, and then leave chooses
 * between the full title intro and the finished menu by prologueSeen.
 */
#include "Front/PrologueScene.h"

#include "Common/CommonUtil.h"
#include "Common/ListView.h"
#include "Data/Data.h"
#include "Front/PrologueLayer.h"
#include "Front/TitleScene.h"
#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"

using namespace engine;

PrologueScene::PrologueScene() {
    prologueLayer = PrologueLayer::create();
    addChild(prologueLayer, 0);
}

void PrologueScene::startPrologueAni() {
    Data::getInstance()->playBackgroundMusic("snd/prologue.mp3", true);
    prologueLayer->pageList->setTouchEnabled(true);
    // The first exitAni call is made here, since no page turn has happened yet; it brings up the
    // hint on page one.
    runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([this] { prologueLayer->exitAni(); })}));
}

void PrologueScene::startPrologueAniCB() {
    // A downloading host may still bring the title's pictures: the last page waits for them.
    CommonUtil::whenResourcesArrived(this, "title", [this] { leave(); });
}

void PrologueScene::leave() {
    Audio::getInstance().stopBackgroundMusic();
    Data* data = Data::getInstance();
    // A replay from the menu finds the flag already set and skips the intro.
    if (data->prologueSeen == 1) {
        runMenu();
        return;
    }
    data->prologueSeen = 1;
    // Saved before the scene changes, so the next launch goes from the logo straight to the title.
    data->saveData();
    runTitle();
}

void PrologueScene::runTitle() {
    TitleScene* title = TitleScene::getInstance();
    Director::getInstance()->replaceScene(TransitionFade::create(kFadeSeconds, title, Color3B::black()));
    title->startTitleAni();
}

void PrologueScene::runMenu() {
    TitleScene* title = TitleScene::getInstance();
    Director::getInstance()->replaceScene(TransitionFade::create(kFadeSeconds, title, Color3B::black()));
    // The music is started here because restartMenuAni, unlike startMenuAni, does not start it.
    Data::getInstance()->playBackgroundMusic("snd/normal.mp3", true);
    title->restartMenuAni();
}
