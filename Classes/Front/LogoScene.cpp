#include "Front/LogoScene.h"

#include "Front/GrbLayer.h"
#include "Front/LogoLayer.h"

LogoScene::LogoScene() : grbLayer_(GrbLayer::create()), logoLayer_(LogoLayer::create()) {
    addChild(grbLayer_);
    addChild(logoLayer_);
}
