/*
 * Keeps at most one backdrop per scene: the old sprite is taken out before the new one is checked,
 * so a failed capture leaves no stale image behind.
 */
#include "Result/CaptureScene.h"

#include "engine/Log.h"

using namespace engine;

void CaptureScene::setCapture(Sprite* sprite) {
    if (capture) {
        capture->removeFromParent(false);
        capture = nullptr;
    }
    if (!sprite || !sprite->getTexture()) {
        log("capture: no still image of the covered scene; showing none");
        return;
    }
    capture = Sprite::createWithTexture(sprite->getTexture());
    capture->setColor(sprite->getColor());
    capture->setAnchorPoint({0.5f, 0.5f});
    capture->setPosition(480.0f, 320.0f);
    addChild(capture, 0);
}
