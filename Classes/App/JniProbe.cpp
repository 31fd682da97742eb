/*
 * Lets a test host ask what the game sees: the answers it gets to its host queries, and where a
 * picture lies on the drawing surface. Queries go through the Application object, so they take the
 * same route as the game's own calls.
 */
#include "App/JniProbe.h"

#include <thread>

#include "App/Application.h"
#include "App/HostMethods.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace {

struct Found {
    const engine::Node* shown = nullptr;
    const engine::Node* hidden = nullptr;
};

// Walks the tree depth first, parents before children, and keeps the first match of each kind. A
// node counts as shown only if all its ancestors are visible too, so a visible child of a hidden
// parent lands in hidden.
void findPicture(const engine::Node& node, const std::string& image, bool shown, Found& found) {
    const bool nodeShown = shown && node.isVisible();
    if (node.describeImage() == image) {
        const engine::Node*& slot = nodeShown ? found.shown : found.hidden;
        if (!slot) slot = &node;
    }
    for (const engine::Node* child : node.getChildren()) findPicture(*child, image, nodeShown, found);
}

// Scales design units to surface pixels and flips y, as design space has its origin at the bottom.
// With a 400x600 design on an 800x1200 frame, (100, 450) becomes (200, 300).
engine::Vec2 surfacePoint(engine::Vec2 design) {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size frame = director->getFrameSize();
    const engine::Size win = director->getWinSize();
    return {design.x * frame.width / win.width, (win.height - design.y) * frame.height / win.height};
}

}  // namespace

int askHostQuery(const std::string& query) {
    Application* app = Application::getInstance();
    if (!app) return -1;
    if (query == HostMethods::kGetMarketCode.name) return app->getMarketCode();
    if (query == HostMethods::kIsLastestVersion.name) return app->isLastestVersion() ? 1 : 0;
    if (query == HostMethods::kIsExistPromotionReward.name) return app->isExistPromotionReward() ? 1 : 0;
    if (query == HostMethods::kGetCountOfGift.name) return app->getCountOfGift();
    return -1;
}

int askHostQueryFromNewThread(const std::string& query) {
    int answer = -1;
    // Capturing by reference is sound because join returns before answer and query go out of
    // scope.
    std::thread asker([&answer, &query] { answer = askHostQuery(query); });
    asker.join();
    return answer;
}

std::optional<engine::Vec2> findPictureOnSurface(const std::string& image) {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return {};
    Found found;
    findPicture(*scene, image, true, found);
    const engine::Node* node = found.shown ? found.shown : found.hidden;
    if (!node) return {};
    const engine::Size size = node->getContentSize();
    return surfacePoint(node->convertToWorldSpace({size.width / 2.0f, size.height / 2.0f}));
}
