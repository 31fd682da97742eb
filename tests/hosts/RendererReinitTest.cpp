// A second renderer initialisation, as when the phone re-creates its graphics context: the game
// keeps running on the new renderer and nothing of it is built again. Runs the library in a child
// process so the launched game cannot leak into other tests.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "App/Application.h"
#include "App/TissueBallApi.h"
#include "engine/Director.h"
#include "hosts/HeadlessProcess.h"

using namespace hosttest;

namespace {

constexpr float kFrame = static_cast<float>(1.0 / 60.0);

struct Canvas {
    struct SurfaceFree {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    struct RendererFree {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    };
    Canvas()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr) {}
    std::unique_ptr<SDL_Surface, SurfaceFree> surface;
    std::unique_ptr<SDL_Renderer, RendererFree> renderer;
};

bool samePixels(const SDL_Surface& a, const SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h || a.format->format != b.format->format) return false;
    const int rowBytes = a.w * a.format->BytesPerPixel;
    for (int y = 0; y < a.h; ++y) {
        const auto* rowA = static_cast<const char*>(a.pixels) + y * a.pitch;
        const auto* rowB = static_cast<const char*>(b.pixels) + y * b.pitch;
        if (std::memcmp(rowA, rowB, rowBytes) != 0) return false;
    }
    return true;
}

int startupRequests = 0;

int64_t countStartupRequest(void*, const int64_t*, int) {
    ++startupRequests;
    return 0;
}

void frames(int count) {
    for (int i = 0; i < count; ++i) tb_frame(kFrame, 0);
}

// What the child checks; an empty text means all held.
std::string reinitialiseOnANewRenderer(const std::string& writable) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Canvas first;
    if (!first.renderer) return std::string("no software renderer: ") + SDL_GetError();
    tb_set_resource_dir(TB_RESOURCES_DIR);
    tb_set_writable_dir(writable.c_str());
    tb_register_host_method("startQorAPI", "()V", &countStartupRequest, nullptr);
    tb_set_renderer(first.renderer.get());
    tb_native_init(960, 640);
    frames(1);
    tb_native_on_qor_api_complete();
    frames(20);  // the rating notice is up
    if (tb_screenshot((writable + "/before.png").c_str()) == 0) return "no picture before";

    const Application* const app = Application::getInstance();
    const engine::Scene* const scene = engine::Director::getInstance()->getRunningScene();

    // The old renderer stays alive until the library has moved off it, as a host must keep it.
    Canvas second;
    if (!second.renderer) return std::string("no second renderer: ") + SDL_GetError();
    tb_set_renderer(second.renderer.get());
    tb_native_init(960, 640);
    frames(1);
    if (tb_screenshot((writable + "/after.png").c_str()) == 0) return "no picture after";

    std::string problems;
    if (Application::getInstance() != app) problems += "a second application object; ";
    if (engine::Director::getInstance()->getRunningScene() != scene) problems += "another running scene; ";
    if (engine::Director::getInstance()->getSceneStack().size() != 1) problems += "more than one scene; ";
    if (startupRequests != 1) problems += "launch ran again (startQorAPI " + std::to_string(startupRequests) + "x); ";
    if (!samePixels(*first.surface, *second.surface)) problems += "the new renderer draws a different picture; ";
    tb_shutdown();
    return problems;
}

}  // namespace

TEST(RendererReinit, SecondInitialisationOnlyRestoresGraphics) {
    const ScratchDir scratch;
    ASSERT_FALSE(scratch.path().empty());
    EXPECT_EXIT(
        {
            const std::string problems = reinitialiseOnANewRenderer(scratch.path());
            std::fputs(problems.c_str(), stderr);
            std::fflush(stderr);
            std::_Exit(problems.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
