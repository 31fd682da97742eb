/*
 * Builds a six-frame splash in the colour of the given team and holds its first frame until ani()
 * plays it once, in 6 x 0.08 = 0.48 s.
 */
#include "Battle/EffAttacked.h"

#include <cstdio>
#include <vector>

#include "engine/Action.h"

using namespace engine;

EffAttacked::EffAttacked(Team team) {
    static constexpr const char* kColours[4] = {"red", "green", "yellow", "blue"};
    const int code = teamCode(team);
    // An unknown team falls back to red, so the file and frame names below are always real ones.
    const char* colour = kColours[code >= 0 && code <= 3 ? code : 0];
    char name[64];
    std::snprintf(name, sizeof name, "img/eff_attacked_%s.plist", colour);
    // The atlas must be loaded before its frames are looked up by name.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(name);
    std::vector<SpriteFrame*> frames;
    for (int i = 1; i <= 6; ++i) {
        std::snprintf(name, sizeof name, "eff_attacked_%s_%02d.png", colour, i);
        frames.push_back(SpriteFrameCache::getInstance().getSpriteFrameByName(name));
    }
    animation_ = Animation::create(frames, 0.08f);
    sprite = Sprite::createWithSpriteFrame(frames.front());
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(0.0f, 0.0f);
    addChild(sprite);
}

void EffAttacked::ani() { sprite->runAction(Animate::create(animation_)); }
