#pragma once
// Stateless helpers every screen uses: touch tests, random numbers, distance, time formatting,
// the screenshot sprite, the four standard animations, and the file helpers through which the
// table store and the progress store reach resources and the writable directory.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/Types.h"

namespace engine {
class Sprite;
}

// A byte buffer handed to the caller (the caller frees it by letting it go).
using ByteBuffer = std::unique_ptr<uint8_t[]>;

class CommonUtil : public engine::Node {
public:
    CommonUtil() = delete;

    // Touch tests.
    static bool isTouchInside(const engine::Rect& rect, engine::Vec2 point);
    static bool isTouchInside(const engine::Node* node, engine::Vec2 point);
    static bool isTouchInside(const engine::Node* node, engine::Vec2 point, bool checkVisible);
    static bool isTouchInside(const engine::Node* node, engine::Vec2 point, bool checkVisible, bool flag, int margin);
    static bool isTouchInside(const engine::Node* node, engine::Vec2 point, bool checkVisible, bool useScale,
                              int marginX, int marginY);
    static bool isCollision(const engine::Node* nodeA, const engine::Node* nodeB);

    // Random numbers from the platform's 48-bit generator, both ends inclusive.
    static int getRandomMinAndMax(int min, int max);
    static float getRandomMinAndMax(float min, float max);
    static float getDistanceBetweenTwoPoint(engine::Vec2 a, engine::Vec2 b);

    // Time formatting into a caller buffer of bufferSize bytes.
    static void convertSecToHourMin(int seconds, char* buffer, std::size_t bufferSize);
    static void convertSecToHCMCS(int seconds, char* buffer, std::size_t bufferSize);

    // Capture of node (the running scene) into a sprite; null when the read-back fails.
    static engine::Sprite* getSpriteWithScreenShot(engine::Node* node);

    // The four standard entrance and exit animations.
    static void commonInAni(engine::Node* node, engine::Vec2 point, float delay = 0.0f);
    static void commonOutAni(engine::Node* node, engine::Vec2 point);
    static void commonEnterAni(engine::Node* node, float delay = 0.0f);
    static void commonExitAni(engine::Node* node, float delay = 0.0f);

    // then() at once when the host has this part of the resources, else as soon as it has (a
    // downloading host, the web page), the owner's actions doing the waiting.
    static void whenResourcesArrived(engine::Node* owner, const std::string& part, std::function<void()> then);

    // File helpers: a bare name lives in the writable directory.
    static std::string getPathFromRelativePath(const std::string& name);
    static bool isFileExist(const std::string& path);
    static bool isPrivateFileExist(const std::string& name);
    static int getFileSize(const std::string& path);
    static bool saveFile(const std::string& name, const uint8_t* data, std::size_t length);
    // Whole file from the writable directory; null when missing, empty or unreadable. size gets its length.
    static ByteBuffer readFile(const std::string& name, std::size_t* size = nullptr);
    static std::string getResourcePath(const std::string& path);
    // Whole packaged resource followed by one terminating zero; null when missing or empty.
    static ByteBuffer readResource(const std::string& path, std::size_t* size = nullptr);
};
