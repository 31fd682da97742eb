/*
 * Declares an emitter that is configured through setters and then runs by itself once it is in the
 * running scene. The defaults already give a working effect apart from the texture, without which
 * particles are simulated but not drawn. Each value with a matching variation is randomised at
 * birth as the base plus the variation times a number in -1..1.
 */
#pragma once
// A fire-like radial emitter (the ball's trail). Particles leave the emitter's position on the
// screen in a random direction and stay where they fly, whatever the emitter does afterwards.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

class Texture;

class ParticleSun : public Node {
public:
    static ParticleSun* create();
    ParticleSun();

    void setTexture(Texture* texture);
    void setTextureFile(const std::string& file);
    void setStartColor(Color4F color) { startColor_ = color; }
    void setStartColorVar(Color4F var) { startColorVar_ = var; }
    void setEndColor(Color4F color) { endColor_ = color; }
    void setEndColorVar(Color4F var) { endColorVar_ = var; }
    void setStartSize(float size) { startSize_ = size; }
    void setStartSizeVar(float var) { startSizeVar_ = var; }
    // Any negative value keeps each particle at its own start size.
    void setEndSize(float size) { endSize_ = size; }
    void setLife(float life) { life_ = life; }
    void setLifeVar(float var) { lifeVar_ = var; }
    // Zero or less stops emission, while live particles carry on.
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    void setSpeed(float speed) { speed_ = speed; }
    void setSpeedVar(float var) { speedVar_ = var; }
    // Upper limit on particles alive at once. Lowering it removes none; emission waits until
    // enough have expired.
    void setTotalParticles(int total) { totalParticles_ = total; }
    void setAdditiveBlending(bool additive) { additive_ = additive; }
    void setEmitting(bool emitting) { emitting_ = emitting; }
    std::size_t getParticleCount() const { return particles_.size(); }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& world) override;
    std::string describeImage() const override { return textureFile_; }

private:
    // State of one live particle. The deltas are changes per second, fixed at birth, and
    // timeToLive counts down in seconds; the particle is removed when it reaches zero.
    struct Particle {
        Vec2 position;  // design points
        Vec2 velocity;
        Color4F color;
        Color4F colorDelta;
        float size;
        float sizeDelta;
        float timeToLive;
    };
    float random11();  // -1..1
    void emit(Vec2 origin);

    // Holds a reference, so the texture outlives the pool's drain for as long as the emitter uses
    // it.
    RefPtr<Texture> texture_;
    std::string textureFile_;
    Color4F startColor_{0.76f, 0.25f, 0.12f, 1.0f};
    Color4F startColorVar_{0.0f, 0.0f, 0.0f, 0.0f};
    Color4F endColor_{0.0f, 0.0f, 0.0f, 1.0f};
    Color4F endColorVar_{0.0f, 0.0f, 0.0f, 0.0f};
    float startSize_ = 30.0f;
    float startSizeVar_ = 10.0f;
    float endSize_ = -1.0f;  // -1: same as the start size
    float life_ = 1.0f;
    // With the defaults a particle lives between 0.5 and 1.5 seconds.
    float lifeVar_ = 0.5f;
    float emissionRate_ = 350.0f;
    float speed_ = 20.0f;
    float speedVar_ = 5.0f;
    int totalParticles_ = 350;
    bool additive_ = true;
    bool emitting_ = true;
    // Seconds of emission still owed, carried from frame to frame so that the rate does not depend
    // on the frame length.
    float emitCounter_ = 0.0f;
    std::vector<Particle> particles_;
    std::minstd_rand random_;  // its own generator: the game's random sequence stays untouched
};

}  // namespace engine
