/*
 * Gathers static helpers whose overloads and variants funnel into a few workers. The node touch
 * tests all end in the overload with two margins, which checks each axis by the node's anchor. The
 * animations queue actions on the node and return at once, so their effect comes over the
 * following frames. The file helpers treat a bare name as a file in the writable directory, and
 * getResourcePath lets such a file take the place of a packaged one.
 */
#include "Common/CommonUtil.h"

#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

using engine::Node;
using engine::Rect;
using engine::Vec2;

// ---- Touch tests ----

bool CommonUtil::isTouchInside(const Rect& rect, Vec2 point) {
    // All four edges count as inside, so a point on the border shared by two rectangles is in
    // both.
    return rect.x <= point.x && point.x <= rect.x + rect.width && rect.y <= point.y && point.y <= rect.y + rect.height;
}

bool CommonUtil::isTouchInside(const Node* node, Vec2 point) { return isTouchInside(node, point, true); }

bool CommonUtil::isTouchInside(const Node* node, Vec2 point, bool checkVisible) {
    return isTouchInside(node, point, checkVisible, true, 0, 0);
}

bool CommonUtil::isTouchInside(const Node* node, Vec2 point, bool checkVisible, bool /*flag*/, int margin) {
    // The scale always applies here, whatever the flag says.
    return isTouchInside(node, point, checkVisible, true, margin, margin);
}

namespace {

// One axis of the anchor-based test; an anchor other than 0, 0.5 or 1 makes no test.
bool insideAxis(float anchor, float position, float length, float point) {
    // With anchor 0.5, position 100 and length 40 the accepted range is 80 to 120, both ends
    // included.
    const float half = length / 2.0f;
    if (anchor == 0.0f) return !(point < position || point > position + length);
    if (anchor == 1.0f) return !(point < position - length || point > position);
    if (anchor == 0.5f) return !(point < position - half || point > position + half);
    return true;
}

// Edges of a node's box along one axis by its anchor (0, 0.5 or 1); other anchors read as 0.
void edges(float anchor, float position, float length, float& low, float& high) {
    if (anchor == 1.0f) {
        low = position - length;
    } else if (anchor == 0.5f) {
        low = position - length / 2.0f;
    } else {
        low = position;
    }
    high = low + length;
}

}  // namespace

// The point is compared with the node's own position, so it must be in the coordinates of the
// node's parent. Only the node's own visibility and scale are looked at, not those of its
// ancestors.
bool CommonUtil::isTouchInside(const Node* node, Vec2 point, bool checkVisible, bool useScale, int marginX,
                               int marginY) {
    if (!node) return false;
    if (checkVisible && !node->isVisible()) return false;
    const float scale = useScale ? node->getScale() : 1.0f;
    const engine::Size size = node->getContentSize();
    // The margin is added twice to the scaled length. With a centred anchor a margin of 10 reaches
    // 10 beyond each side; with anchor 0 or 1 all 20 lie on the side away from the anchor.
    const float width = size.width * scale + static_cast<float>(2 * marginX);
    const float height = size.height * scale + static_cast<float>(2 * marginY);
    const Vec2 anchor = node->getAnchorPoint();
    const Vec2 position = node->getPosition();
    return insideAxis(anchor.x, position.x, width, point.x) && insideAxis(anchor.y, position.y, height, point.y);
}

// Compares the unscaled content boxes, with positions taken as they are, so both nodes must share
// a coordinate space. The comparisons are strict: boxes that merely touch do not collide.
bool CommonUtil::isCollision(const Node* nodeA, const Node* nodeB) {
    if (!nodeA || !nodeB) return false;
    float leftA, rightA, bottomA, topA, leftB, rightB, bottomB, topB;
    edges(nodeA->getAnchorPoint().x, nodeA->getPositionX(), nodeA->getContentSize().width, leftA, rightA);
    edges(nodeA->getAnchorPoint().y, nodeA->getPositionY(), nodeA->getContentSize().height, bottomA, topA);
    edges(nodeB->getAnchorPoint().x, nodeB->getPositionX(), nodeB->getContentSize().width, leftB, rightB);
    edges(nodeB->getAnchorPoint().y, nodeB->getPositionY(), nodeB->getContentSize().height, bottomB, topB);
    const bool horizontal = (leftA > leftB && rightB > leftA) || (rightA > leftB && rightA < rightB);
    const bool vertical = (bottomA > bottomB && topB > bottomA) || (topA > bottomB && topA < topB);
    return horizontal && vertical;
}

// ---- Random numbers and distance ----

int CommonUtil::getRandomMinAndMax(int min, int max) {
    // An inverted range yields min without drawing a number, so the generator's sequence does not
    // advance.
    if (max < min) return min;
    const long r = lrand48();
    // The span counts both ends: for 3 to 7 it is 5, the remainder runs from 0 to 4 and the result
    // from 3 to 7. Working in long keeps a wide range from overflowing int where long has 64 bits.
    const long span = static_cast<long>(max) - static_cast<long>(min) + 1;
    return static_cast<int>(static_cast<long>(min) + r % span);
}

// Narrowing the largest draws to float rounds them up to 2147483648, which makes the ratio exactly
// 1; this is how max itself can come out.
float CommonUtil::getRandomMinAndMax(float min, float max) {
    const long r = lrand48();
    // The ratio is taken in double precision, then the sum narrowed to float.
    return static_cast<float>(min + (max - min) * (static_cast<float>(r) / 2147483648.0));
}

float CommonUtil::getDistanceBetweenTwoPoint(Vec2 a, Vec2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    // The squares are formed and added in double, so large distances do not overflow or lose
    // precision before the root is taken.
    const double sum = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
    return static_cast<float>(std::sqrt(sum));
}

// ---- Time formatting ----

void CommonUtil::convertSecToHourMin(int seconds, char* buffer, std::size_t bufferSize) {
    // Leftover seconds are dropped: 3725 gives "1hour 2min" and 59 gives "0min".
    const int hours = seconds / 3600;
    const int minutes = (seconds - 3600 * hours) / 60;
    if (hours <= 0) {
        std::snprintf(buffer, bufferSize, "%dmin", minutes);
    } else {
        std::snprintf(buffer, bufferSize, "%dhour %dmin", hours, minutes);
    }
}

// 3725 seconds gives "01:02:05". Two digits are the minimum width, so 100 hours or more take a
// longer buffer; snprintf cuts the text to what fits.
void CommonUtil::convertSecToHCMCS(int seconds, char* buffer, std::size_t bufferSize) {
    const int hours = seconds / 3600;
    const int minutes = (seconds - 3600 * hours) / 60;
    const int rest = seconds - 3600 * hours - 60 * minutes;
    std::snprintf(buffer, bufferSize, "%02d:%02d:%02d", hours, minutes, rest);
}

// ---- Screenshot ----

engine::Sprite* CommonUtil::getSpriteWithScreenShot(Node* node) {
    engine::Texture* texture = engine::Director::getInstance()->captureNode(node);
    if (!texture) return nullptr;
    return engine::Sprite::createWithTexture(texture);
}

// ---- Standard animations ----

void CommonUtil::commonInAni(Node* node, Vec2 point, float delay) {
    using namespace engine;
    // The node glides from wherever it stands, so the caller places it at its starting point
    // first. Fade and move run together for 0.2 seconds once the delay is over.
    node->runAction(Sequence::create(
        {DelayTime::create(delay),
         Spawn::create({FadeIn::create(0.2f), EaseOut::create(MoveTo::create(0.2f, point), 4.0f)})}));
}

void CommonUtil::commonOutAni(Node* node, Vec2 point) {
    using namespace engine;
    node->runAction(Spawn::create({FadeOut::create(0.2f), EaseIn::create(MoveTo::create(0.2f, point), 1.2f)}));
}

void CommonUtil::commonEnterAni(Node* node, float delay) {
    using namespace engine;
    // Set at once rather than by an action, so the node is not seen during the delay. It then
    // grows slightly past full size and settles at scale 1, whatever scale it had before.
    node->setScale(0.0f);
    node->runAction(Sequence::create(
        {DelayTime::create(delay), ScaleTo::create(0.1f, 1.05f), ScaleTo::create(0.05f, 1.0f)}));
}

// Swells briefly to 1.1 and then shrinks to nothing. The node stays in its parent at scale 0;
// removing it is left to the caller.
void CommonUtil::commonExitAni(Node* node, float delay) {
    using namespace engine;
    node->runAction(Sequence::create({DelayTime::create(delay), ScaleTo::create(0.05f, 1.1f), ScaleTo::create(0.1f, 0.0f)}));
}

void CommonUtil::whenResourcesArrived(Node* owner, const std::string& part, std::function<void()> then) {
    using namespace engine;
    constexpr float kPollSeconds = 0.1f;
    // When the part is already there, then runs before this function returns, so callers must be
    // ready for it at that point.
    if (FileUtils::getInstance().resourcesArrived(part)) {
        then();
        return;
    }
    // Each poll queues a fresh wait on the owner that calls back into this function. Stopping the
    // owner's actions ends the waiting, and then is not called.
    owner->runAction(Sequence::create({DelayTime::create(kPollSeconds), CallFunc::create([owner, part, then] {
                                           whenResourcesArrived(owner, part, then);
                                       })}));
}

// ---- Files ----

std::string CommonUtil::getPathFromRelativePath(const std::string& name) {
    // The two parts are joined as they are, with no separator added.
    return engine::FileUtils::getInstance().getWritablePath() + name;
}

bool CommonUtil::isFileExist(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

bool CommonUtil::isPrivateFileExist(const std::string& name) { return isFileExist(getPathFromRelativePath(name)); }

// A missing file and an empty one both give 0; use isFileExist to tell them apart.
int CommonUtil::getFileSize(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 0;
    // A file past the int range must not read as a small size (a 4 GiB one would pass as tiny).
    return info.st_size > INT_MAX ? INT_MAX : static_cast<int>(info.st_size);
}

bool CommonUtil::saveFile(const std::string& name, const uint8_t* data, std::size_t length) {
    // Opening for writing empties an existing file, so a length of 0 leaves an empty file, and
    // data is not read in that case.
    std::FILE* file = std::fopen(getPathFromRelativePath(name).c_str(), "wb");
    if (!file) return false;
    if (length > 0) std::fwrite(data, 1, length, file);
    std::fclose(file);
    return true;
}

ByteBuffer CommonUtil::readFile(const std::string& name, std::size_t* size) {
    const std::string path = getPathFromRelativePath(name);
    const int length = getFileSize(path);
    // Cleared before the early returns, so that a caller who gets null also sees a size of 0.
    if (size) *size = 0;
    if (length <= 0) return nullptr;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return nullptr;
    // The buffer starts zeroed, so bytes that a short read does not fill are zero; size then
    // reports what was really read. No terminator is added, unlike in readResource.
    ByteBuffer buffer(new uint8_t[static_cast<std::size_t>(length)]());
    const std::size_t read = std::fread(buffer.get(), 1, static_cast<std::size_t>(length), file);
    std::fclose(file);
    if (size) *size = read;
    return buffer;
}

// Only the last part of the path is looked up: for "img/ball.png" a writable "ball.png" wins,
// otherwise the path comes back unchanged. Files of the same name in different folders therefore
// share one replacement.
std::string CommonUtil::getResourcePath(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string writable = getPathFromRelativePath(base);
    return isFileExist(writable) ? writable : path;
}

ByteBuffer CommonUtil::readResource(const std::string& path, std::size_t* size) {
    if (size) *size = 0;
    const auto& files = engine::FileUtils::getInstance();
    const auto bytes = files.getFileData(files.fullPathForFilename(path));
    if (!bytes || bytes->empty()) return nullptr;
    // The extra byte holds a terminating zero, so text can be used as a C string. Size leaves it
    // out: a resource of 5 bytes gets a buffer of 6 and reports 5.
    ByteBuffer buffer(new uint8_t[bytes->size() + 1]);
    std::memcpy(buffer.get(), bytes->data(), bytes->size());
    buffer[bytes->size()] = 0;
    if (size) *size = bytes->size();
    return buffer;
}
