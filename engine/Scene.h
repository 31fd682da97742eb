#pragma once
// Scenes, and the fade through a colour between two of them.
#include "engine/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create() { return make<Scene>(); }
    Scene();
};

// The old scene fades to the colour over the first half, the new one from it over the second.
// The new scene enters at the start; the old one leaves at the end.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* scene, Color3B color = Color3B::black());
    TransitionFade(float duration, Scene* scene, Color3B color);

    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const Affine& parentTransform) override;
    void update(float dt) override;
    void cleanup() override;

    Scene* getInScene() const { return inScene_.get(); }
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return duration_; }

private:
    void finish();

    float duration_;
    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    Color3B color_;
    double elapsed_ = 0.0;
    bool firstTick_ = true;
    bool finished_ = false;
    bool cleanupOutScene_ = true;  // false when pushed: the covered scene comes back on a pop
};

}  // namespace engine
