/*
 * Forwards page turns to the prologue layer's exitAni, while clicks on a page do nothing.
 */
#include "Front/PrologueItemListener.h"

#include "Front/PrologueLayer.h"
#include "Front/PrologueScene.h"
#include "engine/Director.h"

PrologueItemListener& PrologueItemListener::shared() {
    static PrologueItemListener listener;
    return listener;
}

void PrologueItemListener::onClick(int, ListItem*) {}

void PrologueItemListener::onPaging() {
    // The cast gives null while a different scene is running, and the page turn is then ignored.
    auto* scene = dynamic_cast<PrologueScene*>(engine::Director::getInstance()->getRunningScene());
    if (scene && scene->prologueLayer) scene->prologueLayer->exitAni();
}
