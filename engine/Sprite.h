#pragma once
// Sprites, sprite frames from atlases, and frame animations.
#include <map>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

class Texture;

// A picture inside an atlas: its pixels in the atlas image, and where they sit in the untrimmed picture.
class SpriteFrame : public Ref {
public:
    SpriteFrame(Texture* texture, Rect rect, Vec2 offset, Size originalSize, std::string name);
    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }          // atlas pixels, origin top left
    Vec2 getOffset() const { return offset_; }             // trimmed centre minus untrimmed centre, y up
    Size getOriginalSize() const { return originalSize_; }
    const std::string& getName() const { return name_; }

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();
    // Loads every frame of a property list (resource-relative); false with one log line on failure.
    bool addSpriteFramesWithFile(const std::string& plist);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool isLoaded(const std::string& plist) const { return loadedFiles_.count(plist) != 0; }
    void removeAll();

private:
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, bool> loadedFiles_;
};

class Sprite : public Node {
public:
    // A missing picture gives an empty sprite (and one log line), never null.
    static Sprite* create(const std::string& file);
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture* texture);
    Sprite();

    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    void setTextureRect(const Rect& rect);  // texture pixels, origin top left; content size follows
    void setDisplayFrame(SpriteFrame* frame);
    void setDisplayFrameName(const std::string& name);
    SpriteFrame* getDisplayFrame() const { return frame_.get(); }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame_.get() == frame; }
    void setAdditiveBlending(bool additive) { additive_ = additive; }
    void setFlipX(bool flip) { flipX_ = flip; }
    bool isFlipX() const { return flipX_; }

    void draw(Renderer& renderer, const Affine& world) override;
    std::string describeImage() const override;

private:
    RefPtr<Texture> texture_;
    RefPtr<SpriteFrame> frame_;
    Rect textureRect_;
    Rect quad_;  // where the pixels sit in content space
    std::string fileName_;
    bool additive_ = false;
    bool flipX_ = false;
};

class Animation : public Ref {
public:
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit);
    Animation(const std::vector<SpriteFrame*>& frames, float delayPerUnit);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delay_; }
    float getDuration() const { return delay_ * static_cast<float>(frames_.size()); }

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_;
};

// Shows the frames one after another at a fixed delay; the sprite keeps the last frame.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    explicit Animate(Animation* animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RefPtr<Animation> animation_;
    int shown_ = -1;
};

}  // namespace engine
