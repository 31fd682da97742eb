/*
 * Turns atlas property lists into named frames, draws frames or whole images as quads, and steps a
 * sprite through frames over time. Loading an atlas parses its XML, gets the image from
 * TextureCache and stores a SpriteFrame per usable entry, so it must come before a lookup by name.
 * A sprite pairs a source rectangle in texture pixels with a quad in content space; the setters
 * change both together and draw passes them to the renderer.
 */
#include "engine/Sprite.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {

SpriteFrame::SpriteFrame(Texture* texture, Rect rect, Vec2 offset, Size originalSize, std::string name)
    : texture_(texture), rect_(rect), offset_(offset), originalSize_(originalSize), name_(std::move(name)) {}

// ---- Property lists ----

namespace {

// "{{x,y},{w,h}}", "{x,y}": every number in order.
std::vector<float> numbersIn(const char* text) {
    std::vector<float> values;
    if (!text) return values;
    const char* p = text;
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
            char* end = nullptr;
            values.push_back(std::strtof(p, &end));
            // A lone '-' or '.' passes the test above but gives strtof nothing to convert; p would
            // never advance, so the scan ends here.
            if (end == p) break;
            p = end;
        } else {
            ++p;
        }
    }
    return values;
}

// In a property list each key is followed by its value, so the value is the matching key's next
// sibling. A null dict gives null, which lets lookups be chained without checks in between.
const tinyxml2::XMLElement* valueFor(const tinyxml2::XMLElement* dict, const char* key) {
    for (const tinyxml2::XMLElement* e = dict ? dict->FirstChildElement("key") : nullptr; e;
         e = e->NextSiblingElement("key")) {
        if (e->GetText() && std::string(e->GetText()) == key) return e->NextSiblingElement();
    }
    return nullptr;
}

std::string directoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (isLoaded(plist)) return true;
    std::string problem;
    const auto bytes = FileUtils::getInstance().getFileData(FileUtils::getInstance().fullPathForFilename(plist),
                                                            FileUtils::kMaxResourceBytes, &problem);
    tinyxml2::XMLDocument doc;
    if (!bytes) {
        log("atlas: cannot read %s (%s)", plist.c_str(), problem.c_str());
        return false;
    }
    if (doc.Parse(reinterpret_cast<const char*>(bytes->data()), bytes->size()) != tinyxml2::XML_SUCCESS) {
        log("atlas: cannot read %s", plist.c_str());
        return false;
    }
    const tinyxml2::XMLElement* root = doc.FirstChildElement("plist");
    const tinyxml2::XMLElement* top = root ? root->FirstChildElement("dict") : nullptr;
    const tinyxml2::XMLElement* frames = valueFor(top, "frames");
    const tinyxml2::XMLElement* metadata = valueFor(top, "metadata");
    const tinyxml2::XMLElement* imageName = valueFor(metadata, "textureFileName");
    if (!frames || !imageName || !imageName->GetText()) {
        log("atlas: %s has no frames or no image name", plist.c_str());
        return false;
    }
    // The image name is relative to the property list's own directory. A failed load returns
    // before frames_ or loadedFiles_ changes, so a later call tries the whole file again.
    Texture* texture = TextureCache::getInstance().addImage(directoryOf(plist) + imageName->GetText());
    if (!texture) return false;

    for (const tinyxml2::XMLElement* key = frames->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        const tinyxml2::XMLElement* dict = key->NextSiblingElement("dict");
        if (!key->GetText() || !dict) continue;
        const auto rect = numbersIn(valueFor(dict, "frame") ? valueFor(dict, "frame")->GetText() : nullptr);
        const auto offset = numbersIn(valueFor(dict, "offset") ? valueFor(dict, "offset")->GetText() : nullptr);
        const auto source = numbersIn(valueFor(dict, "sourceSize") ? valueFor(dict, "sourceSize")->GetText() : nullptr);
        if (rect.size() != 4) {
            log("atlas: %s: frame %s has no rectangle", plist.c_str(), key->GetText());
            continue;
        }
        const Vec2 off = offset.size() == 2 ? Vec2{offset[0], offset[1]} : Vec2{};
        const Size original = source.size() == 2 ? Size{source[0], source[1]} : Size{rect[2], rect[3]};
        // The map takes its own reference, so the frame outlives the pool's release. A name
        // already present, even from another atlas, now gives the newer frame.
        frames_[key->GetText()] = make<SpriteFrame>(texture, Rect{rect[0], rect[1], rect[2], rect[3]}, off, original,
                                                    key->GetText());
    }
    loadedFiles_[plist] = true;
    return true;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    const auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

// Sprites and animations keep the frames they hold through their own references. The loaded files
// must be forgotten too, or addSpriteFramesWithFile would return early and the frames would stay
// missing.
void SpriteFrameCache::removeAll() {
    frames_.clear();
    loadedFiles_.clear();
}

// ---- Sprite ----

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Sprite* Sprite::create(const std::string& file) {
    Sprite* sprite = make<Sprite>();
    sprite->fileName_ = file;
    sprite->setTexture(TextureCache::getInstance().addImage(file));
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) log("sprite: no frame named %s", name.c_str());
    Sprite* sprite = createWithSpriteFrame(frame);
    // An empty sprite has no frame or texture to name, so the requested name is kept for
    // describeImage.
    if (!frame) sprite->fileName_ = name;
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = make<Sprite>();
    if (frame) sprite->setDisplayFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    Sprite* sprite = make<Sprite>();
    sprite->setTexture(texture);
    return sprite;
}

void Sprite::setTexture(Texture* texture) {
    // The new texture is retained before frame_ is released, because the old frame may hold the
    // last other reference to that same texture.
    texture_ = texture;
    frame_.reset();
    const float w = texture ? static_cast<float>(texture->getPixelsWide()) : 0.0f;
    const float h = texture ? static_cast<float>(texture->getPixelsHigh()) : 0.0f;
    setTextureRect({0, 0, w, h});
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    quad_ = {0, 0, rect.width, rect.height};
    setContentSize({rect.width, rect.height});
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame_ = frame;
    texture_ = frame->getTexture();
    textureRect_ = frame->getRect();
    const Size original = frame->getOriginalSize();
    const Rect& r = frame->getRect();
    const Vec2 off = frame->getOffset();
    // Centres the trimmed pixels in the original size, then adds the offset. A 60x40 rectangle
    // from a 100x80 picture with offset (5,-10) gets x = 20 + 5 = 25 and y = 20 - 10 = 10. The
    // content size is the full 100x80, so differently trimmed frames of one picture stay aligned.
    quad_ = {(original.width - r.width) / 2.0f + off.x, (original.height - r.height) / 2.0f + off.y, r.width, r.height};
    setContentSize(original);
}

void Sprite::setDisplayFrameName(const std::string& name) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name)) {
        setDisplayFrame(frame);
    } else {
        log("sprite: no frame named %s", name.c_str());
    }
}

void Sprite::draw(Renderer& renderer, const Affine& world) {
    if (!texture_) return;
    const Color3B c = getColor();
    if (!flipX_) {
        renderer.drawTexture(*texture_, textureRect_, quad_, world, {c.r, c.g, c.b, getOpacity()}, additive_);
        return;
    }
    const float w = getContentSize().width;
    // Maps x to w - x inside the content box, before the world transform. With w = 100, a quad
    // from 25 to 85 lands from 15 to 75, so the empty margins of a trimmed frame swap sides too.
    Affine flip;
    flip.a = -1.0f;
    flip.tx = w;
    renderer.drawTexture(*texture_, textureRect_, quad_, world * flip, {c.r, c.g, c.b, getOpacity()}, additive_);
}

std::string Sprite::describeImage() const {
    if (frame_) return frame_->getName();
    if (!fileName_.empty()) return fileName_;
    return texture_ ? texture_->getPath() : std::string();
}

// ---- Animation ----

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit) {
    return make<Animation>(frames, delayPerUnit);
}

// Null frames are dropped, and as the duration is the delay times the frames kept, each one
// dropped also shortens the animation.
Animation::Animation(const std::vector<SpriteFrame*>& frames, float delayPerUnit) : delay_(delayPerUnit) {
    for (SpriteFrame* frame : frames) {
        if (frame) frames_.emplace_back(frame);
    }
}

Animate* Animate::create(Animation* animation) { return make<Animate>(animation); }

// The animation must not be null: its duration is read here before the pointer is stored.
Animate::Animate(Animation* animation) : ActionInterval(animation->getDuration()), animation_(animation) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No index equals -1, so the first update sets a frame even when the action is run again.
    shown_ = -1;
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    if (frames.empty() || !target_) return;
    const int count = static_cast<int>(frames.size());
    // With 4 frames, t = 0.5 gives index 2, while t = 1 gives 4, which is clamped to 3 so the last
    // frame stays.
    const int index = std::min(count - 1, static_cast<int>(t * static_cast<float>(count)));
    if (index == shown_) return;
    shown_ = index;
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setDisplayFrame(frames[index].get());
}

}  // namespace engine
