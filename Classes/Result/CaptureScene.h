#pragma once
// A scene shown over a still image of the scene it covers: the caller captures and tints the
// running scene and hands the sprite over before it switches.
#include "engine/Scene.h"
#include "engine/Sprite.h"

class CaptureScene : public engine::Scene {
public:
    // Replaces the image shown at z 0 with a new sprite of the given one's texture and tint.
    // With no sprite (the capture failed) the scene shows no image at all.
    void setCapture(engine::Sprite* sprite);

    engine::Sprite* capture = nullptr;  // kept in the child list
};
