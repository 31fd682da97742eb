/*
 * Simulates the particles on the CPU and draws one textured quad for each. Entering the running
 * scene schedules update, which ages and moves the live particles, removes the expired ones and
 * then calls emit for new ones. A particle gets its start values and rates of change at birth, so
 * later changes to the colour, size, life or speed settings affect only particles emitted
 * afterwards. Positions are held in world space, which is why draw ignores the node's transform.
 */
#include "engine/Particle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {

ParticleSun* ParticleSun::create() { return make<ParticleSun>(); }

// The fixed seed gives every emitter the same random sequence, so runs with the same steps and
// settings repeat.
ParticleSun::ParticleSun() : random_(12345u) { setAnchorPoint({0.5f, 0.5f}); }

void ParticleSun::setTexture(Texture* texture) { texture_ = texture; }

void ParticleSun::setTextureFile(const std::string& file) {
    textureFile_ = file;
    texture_ = TextureCache::getInstance().addImage(file);
}

void ParticleSun::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

float ParticleSun::random11() {
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(random_);
}

void ParticleSun::emit(Vec2 origin) {
    Particle p;
    p.position = origin;
    // The range is 90 plus or minus 360 degrees, two full turns, so all directions are equally
    // likely.
    const float angle = (90.0f + 360.0f * random11()) * static_cast<float>(std::numbers::pi) / 180.0f;
    const float speed = speed_ + speedVar_ * random11();
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.timeToLive = std::max(0.0f, life_ + lifeVar_ * random11());
    // Start and end channels are clamped to 0..1 here, before the rates are derived from them.
    const auto channel = [this](float base, float var) { return std::clamp(base + var * random11(), 0.0f, 1.0f); };
    p.color = {channel(startColor_.r, startColorVar_.r), channel(startColor_.g, startColorVar_.g),
               channel(startColor_.b, startColorVar_.b), channel(startColor_.a, startColorVar_.a)};
    const Color4F end{channel(endColor_.r, endColorVar_.r), channel(endColor_.g, endColorVar_.g),
                      channel(endColor_.b, endColorVar_.b), channel(endColor_.a, endColorVar_.a)};
    // Keeps the divisions below finite when the random lifetime comes out as zero.
    const float life = std::max(p.timeToLive, 1e-4f);
    p.colorDelta = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                    (end.a - p.color.a) / life};
    p.size = std::max(0.0f, startSize_ + startSizeVar_ * random11());
    // A negative end size means no change. Otherwise a particle of size 30 with end size 0 and a
    // life of 2 seconds shrinks by 15 per second.
    const float endSize = endSize_ < 0.0f ? p.size : endSize_;
    p.sizeDelta = (endSize - p.size) / life;
    particles_.push_back(p);
}

void ParticleSun::update(float dt) {
    for (Particle& p : particles_) {
        p.timeToLive -= dt;
        p.position = p.position + p.velocity * dt;
        p.color = {p.color.r + p.colorDelta.r * dt, p.color.g + p.colorDelta.g * dt, p.color.b + p.colorDelta.b * dt,
                   p.color.a + p.colorDelta.a * dt};
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
    }
    // Expired particles go before emission, so their places under the total are free again in the
    // same frame.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.timeToLive <= 0.0f; }),
                     particles_.end());
    // Only emission stops here; particles already in flight have been advanced above and live out
    // their time.
    if (!emitting_ || !isVisible() || emissionRate_ <= 0.0f) return;
    const Vec2 origin = convertToWorldSpace({getContentSize().width * getAnchorPoint().x,
                                             getContentSize().height * getAnchorPoint().y});
    emitCounter_ += dt;
    const float rate = 1.0f / emissionRate_;
    // The counter holds time not yet turned into particles. At 350 per second a particle is due
    // about every 0.00286 s, so a frame of 0.0167 s emits 5 and carries about 0.0024 s over.
    while (emitCounter_ > rate && static_cast<int>(particles_.size()) < totalParticles_) {
        emit(origin);
        emitCounter_ -= rate;
    }
    // Time gathered while the emitter is full is discarded; otherwise it would come out as a burst
    // once places became free.
    if (static_cast<int>(particles_.size()) >= totalParticles_) emitCounter_ = 0.0f;
}

void ParticleSun::draw(Renderer& renderer, const Affine& /*world*/) {
    if (!texture_) return;
    const Rect source{0, 0, static_cast<float>(texture_->getPixelsWide()), static_cast<float>(texture_->getPixelsHigh())};
    const auto byte = [](float f) { return static_cast<uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f); };
    for (const Particle& p : particles_) {
        const float half = p.size / 2.0f;
        // The node's opacity scales the particle's alpha in integer steps: alpha 0.5 becomes 127,
        // and with opacity 128 the result is 63.
        const Color4B color{byte(p.color.r), byte(p.color.g), byte(p.color.b),
                            static_cast<uint8_t>(byte(p.color.a) * getOpacity() / 255)};
        renderer.drawTexture(*texture_, source, {p.position.x - half, p.position.y - half, p.size, p.size},
                             Affine::identity(), color, additive_);
    }
}

}  // namespace engine
