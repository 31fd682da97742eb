#pragma once
// What stands behind the library's C entries: the renderer handed over by the host, the
// application object, and the queue that carries the host's events onto the frame loop.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace engine {
class Renderer;
}
class AppDelegate;

class NativeBridge {
public:
    static NativeBridge& getInstance();

    void setRenderer(void* sdlRenderer);
    void nativeInit(int width, int height);
    bool isLaunched() const { return app_ != nullptr; }
    void resize(int width, int height);

    // Host events may come from any thread: queued, then delivered in order at the next frame.
    void postItemProvide(int64_t productId, int count);
    void postQorAPIComplete();
    void deliverHostEvents();

    void frame(float dt, bool draw);
    void pause();
    void resume();
    bool screenshot(const std::string& pngPath);
    void shutdown();

private:
    struct ItemProvided {
        int64_t productId;
        int count;
    };
    struct QorAPICompleted {};
    using HostEvent = std::variant<ItemProvided, QorAPICompleted>;

    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<AppDelegate> app_;
    std::mutex eventsMutex_;
    std::vector<HostEvent> events_;
};
