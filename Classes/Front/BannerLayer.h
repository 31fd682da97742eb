#pragma once
// The host application's promotion banner: a picture the host leaves in the writable directory,
// sliding down from the top edge and folded away by its arrow; a touch on it opens the host's offer.
#include <cstdint>
#include <string>

#include "engine/Layer.h"
#include "engine/Sprite.h"

class BannerLayer : public engine::Layer {
public:
    static BannerLayer* getInstance();
    static bool hasInstance() { return m_inst != nullptr; }
    static void destroyInstance();
    ~BannerLayer() override;

    void initBanner();
    void setShow(bool show);
    void bannerInAni();
    void bannerOutAni();
    bool touchBegan(engine::Touch* touch) override;

    static constexpr const char* kBannerFile = "bannerImage.png";
    // The picture comes from outside the game; anything bigger is refused before it is decoded.
    static constexpr int kMaxSide = 4096;
    static constexpr int kMaxBytes = 16 * 1024 * 1024;
    static constexpr float kScale = 1.2f;
    static constexpr float kRootHeight = 120.0f * kScale;
    static constexpr float kArrowOffset = 14.0f * kScale;
    static constexpr engine::Vec2 kArrowPosition{674.0f * kScale, 14.0f * kScale};
    static constexpr float kShownY = 640.0f - kRootHeight / 2.0f;
    static constexpr float kFoldedY = 640.0f + kRootHeight / 2.0f - kArrowOffset;

    engine::Node* bannerRoot = nullptr;
    engine::Sprite* bannerPicture = nullptr;
    engine::Sprite* upArrow = nullptr;
    engine::Sprite* downArrow = nullptr;
    bool bannerShown = false;

private:
    BannerLayer();
    // The banner picture, or null (with one log line) when the file is not a picture we can show.
    static engine::Sprite* loadPicture(const std::string& path);
    engine::Sprite* addArrow(const char* file);
    bool arrowTouched(engine::Vec2 point) const;

    static BannerLayer* m_inst;
};
