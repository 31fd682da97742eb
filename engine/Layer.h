#pragma once
// Layers: full-screen nodes that take touches and the back key while they are in the running scene.
#include "engine/Node.h"
#include "engine/Touch.h"

namespace engine {

class Layer : public Node, public TouchDelegate {
public:
    static Layer* create() { return make<Layer>(); }
    Layer();
    ~Layer() override;

    // Touch input: one targeted handler, registered while the layer is running and enabled.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchPriority(int priority) { touchPriority_ = priority; }
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows) { swallowsTouches_ = swallows; }
    bool touchBegan(Touch*) override { return false; }

    // Back key.
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }
    virtual void keyBackClicked() {}

    void onEnter() override;
    void onExit() override;

private:
    void registerTouch();
    void unregisterTouch();

    bool touchEnabled_ = false;
    bool touchRegistered_ = false;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B color) { return make<LayerColor>(color, 960.0f, 640.0f); }
    static LayerColor* create(Color4B color, float width, float height) { return make<LayerColor>(color, width, height); }
    LayerColor(Color4B color, float width, float height);
    void draw(Renderer& renderer, const Affine& world) override;
};

}  // namespace engine
