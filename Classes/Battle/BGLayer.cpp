/*
 * Keeps one picture behind the battle and swaps the sprite when the location number changes;
 * numbers other than 2 and 3 get the forest.
 */
#include "Battle/BGLayer.h"

using namespace engine;

const char* BGLayer::pictureOf(int location) {
    switch (location) {
        case 2: return "img/bg_cactus.png";
        case 3: return "img/bg_snowman.png";
        default: return "img/bg_forest.png";
    }
}

BGLayer::BGLayer() {
    background = Sprite::create(pictureOf(1));
    background->setAnchorPoint({0.5f, 0.5f});
    background->setPosition(480.0f, 320.0f);
    addChild(background, 0);
}

void BGLayer::changeLocation(int newLocation) {
    // Restarting a battle in the same location keeps the sprite that is already there.
    if (newLocation == location) return;
    location = newLocation;
    if (background) background->removeFromParent(false);
    background = Sprite::create(pictureOf(location));
    background->setAnchorPoint({0.5f, 0.5f});
    background->setPosition(480.0f, 320.0f);
    addChild(background, 0);
}
