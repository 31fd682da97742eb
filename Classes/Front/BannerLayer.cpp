/*
 * Builds a banner from a picture file and slides it in and out at the top edge. initBanner checks
 * and decodes the file, then hangs the picture and both arrows under one root node, so moving the
 * root moves them all. Without a usable picture the root, picture and arrow pointers stay null,
 * which the animations and touchBegan test before using them. bannerShown records the state last
 * asked for, and a touch on the arrow reverses it.
 */
#include "Front/BannerLayer.h"

#include <SDL_image.h>

#include <array>
#include <vector>

#include "App/Application.h"
#include "Common/CommonUtil.h"
#include "Data/Data.h"
#include "engine/Action.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Texture.h"

using namespace engine;

namespace {

// Width and height from a PNG's header, or false when the bytes do not start like a PNG.
bool readPngSize(const std::vector<uint8_t>& header, uint32_t& width, uint32_t& height) {
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The size ends at byte 24: 8 bytes of signature, 4 of chunk length, 4 of chunk type, then 4
    // each for width and height.
    if (header.size() < 24) return false;
    for (std::size_t i = 0; i < kSignature.size(); ++i) {
        if (header[i] != kSignature[i]) return false;
    }
    if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') return false;
    // PNG stores numbers with the high byte first: 00 00 02 D0 is 2 * 256 + 208 = 720.
    const auto big = [&header](std::size_t at) {
        return (uint32_t{header[at]} << 24) | (uint32_t{header[at + 1]} << 16) | (uint32_t{header[at + 2]} << 8) |
               uint32_t{header[at + 3]};
    };
    width = big(16);
    height = big(20);
    return true;
}

bool sizeAllowed(uint32_t width, uint32_t height) {
    return width > 0 && height > 0 && width <= BannerLayer::kMaxSide && height <= BannerLayer::kMaxSide;
}

}  // namespace

BannerLayer* BannerLayer::m_inst = nullptr;

BannerLayer* BannerLayer::getInstance() {
    if (!m_inst) m_inst = new BannerLayer();  // the singleton's own reference, dropped by destroyInstance
    return m_inst;
}

void BannerLayer::destroyInstance() {
    BannerLayer* layer = m_inst;
    m_inst = nullptr;
    if (layer) layer->release();
}

BannerLayer::BannerLayer() {
    setTouchPriority(0);
    setSwallowsTouches(false);
    setTouchEnabled(false);  // the title scene's input lock switches it
}

BannerLayer::~BannerLayer() {
    // After destroyInstance a parent may still hold this layer while a new one exists; the
    // comparison keeps the new one's pointer intact.
    if (m_inst == this) m_inst = nullptr;
}

Sprite* BannerLayer::loadPicture(const std::string& path) {
    const FileContents file = FileUtils::readRegularFile(path, kMaxBytes);
    if (!file.bytes) {
        log("banner: %s is %s; no banner", kBannerFile, file.problem.c_str());
        return nullptr;
    }
    uint32_t width = 0, height = 0;
    if (!readPngSize(*file.bytes, width, height)) {
        log("banner: %s is not a PNG picture; no banner", kBannerFile);
        return nullptr;
    }
    if (!sizeAllowed(width, height)) {
        log("banner: %s is %ux%u, more than a banner can be; no banner", kBannerFile, width, height);
        return nullptr;
    }
    // The stream reads straight from file.bytes without copying, so the bytes must live until
    // decoding ends. The final 1 makes the loader close the stream.
    SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(file.bytes->data(), static_cast<int>(file.bytes->size())), 1);
    if (!surface) {
        log("banner: %s does not decode (%s); no banner", kBannerFile, IMG_GetError());
        return nullptr;
    }
    return Sprite::createWithTexture(make<Texture>(surface, path));
}

Sprite* BannerLayer::addArrow(const char* file) {
    Sprite* arrow = Sprite::create(file);
    arrow->setAnchorPoint({0.0f, 1.0f});
    arrow->setPosition(kArrowPosition);
    arrow->setScale(kScale);
    bannerRoot->addChild(arrow, 1);
    return arrow;
}

void BannerLayer::initBanner() {
    // A repeated call drops the old banner and its pointers first, so a file that has gone or gone
    // bad leaves no banner and no stale pointers.
    if (bannerRoot) {
        bannerRoot->removeFromParent();
        bannerRoot = nullptr;
        bannerPicture = upArrow = downArrow = nullptr;
    }
    if (!CommonUtil::isPrivateFileExist(kBannerFile)) return;
    Sprite* picture = loadPicture(CommonUtil::getResourcePath(kBannerFile));
    if (!picture) return;

    bannerRoot = Node::create();
    bannerRoot->setAnchorPoint({0.5f, 0.5f});
    bannerRoot->setContentSize({960.0f, kRootHeight});
    // Folded, the centre is at 640 + 72 - 16.8 = 695.2 and the lower edge at 623.2, so a strip of
    // 16.8 stays in view with the arrow's top at 640. Shown, the centre is at 568.
    bannerRoot->setPosition(480.0f, kFoldedY);
    addChild(bannerRoot, 1);

    bannerPicture = picture;
    bannerPicture->setAnchorPoint({0.0f, 0.0f});
    bannerPicture->setPosition(0.0f, 0.0f);
    bannerPicture->setScale(kScale);
    bannerRoot->addChild(bannerPicture, 1);
    upArrow = addArrow("img/arrow_up.png");
    downArrow = addArrow("img/arrow_down.png");

    bannerInAni();
}

void BannerLayer::setShow(bool show) {
    // Needs both arrows to exist. They share one position, so just one is visible at a time.
    bannerShown = show;
    upArrow->setVisible(show);
    downArrow->setVisible(!show);
}

void BannerLayer::bannerInAni() {
    if (!bannerRoot) return;
    setShow(true);
    // A slide still running is dropped and the root jumps to this slide's starting place, so two
    // moves never compete.
    bannerRoot->stopAllActions();
    bannerRoot->setPosition(480.0f, kFoldedY);
    bannerRoot->runAction(EaseOut::create(MoveTo::create(0.2f, {480.0f, kShownY}), 4.0f));
}

void BannerLayer::bannerOutAni() {
    if (!bannerRoot) return;
    setShow(false);
    bannerRoot->stopAllActions();
    bannerRoot->setPosition(480.0f, kShownY);
    bannerRoot->runAction(EaseIn::create(MoveTo::create(0.2f, {480.0f, kFoldedY}), 1.2f));
}

bool BannerLayer::arrowTouched(Vec2 point) const {
    const Size root = bannerRoot->getContentSize();
    const Size arrow = upArrow->getContentSize();
    const Vec2 at = upArrow->getPosition();
    // The root is anchored at its centre and the arrow at its top left, hence the half sizes and
    // the arrow height taken off. The left edge is 480 - 480 + 808.8 - 10 = 798.8, with 10 points
    // of margin on each side.
    const Rect area{bannerRoot->getPositionX() - root.width / 2.0f + at.x - 10.0f,
                    bannerRoot->getPositionY() - root.height / 2.0f + at.y - arrow.height - 10.0f,
                    arrow.width + 20.0f, arrow.height + 20.0f};
    return CommonUtil::isTouchInside(area, point);
}

bool BannerLayer::touchBegan(Touch* touch) {
    const Vec2 point = touch->getLocation();
    // The arrow is tested before the picture because it lies within the root's area; otherwise
    // folding the banner would also open the offer.
    if (upArrow && downArrow && arrowTouched(point)) {
        if (bannerShown) bannerOutAni(); else bannerInAni();
    } else if (bannerPicture && CommonUtil::isTouchInside(bannerRoot, point)) {
        Data::getInstance()->playEffect("snd/btn_ok.ogg");
        if (Application* app = Application::getInstance()) app->startBanner();
    }
    return true;
}
