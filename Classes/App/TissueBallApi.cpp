// The library's C entries; see TissueBallApi.h.
#include "App/TissueBallApi.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "App/AppDelegate.h"
#include "App/NativeBridge.h"
#include "App/StateDump.h"
#include "Battle/GameScene.h"
#include "Battle/Player.h"
#include "Common/TextTable.h"
#include "Data/Data.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HostCalls.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Texture.h"

namespace {

// JNI writes its version as the major number in the high half and the minor in the low half, so
// 1.4 is 0x00010004. Spelling it out keeps jni.h out of this source.
constexpr int kJniVersion14 = 0x00010004;

// Resources sit beside the library unless the host says otherwise.
std::string defaultResourceDir() {
    Dl_info info{};
    // Asking the loader which file holds tb_on_load gives this library's own path, wherever the
    // host program lies. A library at /opt/game/lib.so yields /opt/game/Resources/. If the lookup
    // fails or the path has no slash, the directory is relative to the working directory.
    if (dladdr(reinterpret_cast<void*>(&tb_on_load), &info) != 0 && info.dli_fname) {
        std::string path = info.dli_fname;
        const auto slash = path.rfind('/');
        if (slash != std::string::npos) return path.substr(0, slash + 1) + "Resources/";
    }
    return "Resources/";
}

int inputKindCode(engine::InputKind kind) {
    switch (kind) {
        case engine::InputKind::TouchBegan: return TB_TOUCH_BEGAN;
        case engine::InputKind::TouchMoved: return TB_TOUCH_MOVED;
        case engine::InputKind::TouchEnded: return TB_TOUCH_ENDED;
        case engine::InputKind::TouchCancelled: return TB_TOUCH_CANCELLED;
        // The back key shares the return after the switch, which also gives the function a value
        // on every path. With no default branch, a compiler can warn when a new InputKind is not
        // handled.
        case engine::InputKind::BackKey: break;
    }
    return TB_INPUT_BACK_KEY;
}

// Makes a C string the caller owns and gives back through tb_free. The extra byte carries the
// terminating zero; the result is null when memory runs out.
char* copyString(const std::string& text) {
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

// Set by tb_set_resource_dir, and tells tb_native_init whether the default directory is still
// needed.
bool resourceDirSet = false;
void* javaVm = nullptr;

}  // namespace

extern "C" {

int tb_on_load(void* java_vm) {
    javaVm = java_vm;
    return kJniVersion14;
}

void tb_set_resource_dir(const char* dir) {
    // A null directory leaves the flag unset as well, so the default beside the library still
    // applies.
    if (!dir) return;
    engine::FileUtils::getInstance().setResourceRoot(dir);
    resourceDirSet = true;
}

void tb_set_writable_dir(const char* dir) {
    if (dir) engine::FileUtils::getInstance().setWritablePath(dir);
}

void tb_set_renderer(void* sdl_renderer) { NativeBridge::getInstance().setRenderer(sdl_renderer); }

void tb_set_random_seed(long seed) { AppDelegate::setSeedOverride(seed); }

int tb_set_language(const char* code) {
    // The name is looked up before anything changes, so an unknown code, or a null one that is
    // looked up as an empty name, returns 0 and leaves the current language in place.
    const auto language = TextTable::languageNamed(code ? code : "");
    if (!language) {
        engine::log("tb_set_language: unknown language '%s'; the game stays in %s", code ? code : "",
                    TextTable::codeOf(TextTable::getInstance().getLanguage()));
        return 0;
    }
    TextTable::getInstance().setLanguage(*language);
    return 1;
}

void tb_register_host_method(const char* name, const char* signature, tb_host_method_fn fn, void* user) {
    if (!name || !signature || !fn) return;
    // The closure keeps the bare user pointer, so what it points to must live as long as the
    // method can be called. The argument array belongs to the single call and must not be kept by
    // fn.
    engine::HostCalls::getInstance().registerMethod(name, signature, [fn, user](const std::vector<int64_t>& args) {
        return fn(user, args.data(), static_cast<int>(args.size()));
    });
}

void tb_set_log_handler(tb_log_fn fn, void* user) {
    // Null removes the handler. Wrapping it in the closure below would instead call a null
    // function pointer at the next line logged.
    if (!fn) {
        engine::Log::getInstance().setSink(nullptr);
        return;
    }
    engine::Log::getInstance().setSink([fn, user](const std::string& line) { fn(user, line.c_str()); });
}

void tb_set_resources_arrived_check(tb_arrived_fn fn, void* user) {
    if (!fn) {
        engine::FileUtils::getInstance().setResourcesArrivedCheck(nullptr);
        return;
    }
    // Turns the C callback's int into a bool: any non-zero answer counts as arrived.
    engine::FileUtils::getInstance().setResourcesArrivedCheck(
        [fn, user](const std::string& part) { return fn(user, part.c_str()) != 0; });
}

void tb_reread_resource(const char* path) {
    if (path) engine::TextureCache::getInstance().rereadFile(path);
}

void tb_native_init(int width, int height) {
    // The directory has to be settled before nativeInit. The call sets resourceDirSet too, so
    // later initialisations keep the same directory.
    if (!resourceDirSet) tb_set_resource_dir(defaultResourceDir().c_str());
    NativeBridge::getInstance().nativeInit(width, height);
}

void tb_native_on_item_provide(int64_t product_id, int count) {
    NativeBridge::getInstance().postItemProvide(product_id, count);
}

void tb_native_on_qor_api_complete(void) { NativeBridge::getInstance().postQorAPIComplete(); }

int64_t tb_present_product_id(void) {
    // Product data is loaded during launch, so before that the answer is 0 and Data is left alone.
    if (!NativeBridge::getInstance().isLaunched()) return 0;
    return Data::getInstance()->getItemUID(Data::kMedalsByCountItem);
}

void tb_frame(float dt, int draw) { NativeBridge::getInstance().frame(dt, draw != 0); }

// Converts a point from the host's surface coordinates to the design coordinates the director
// expects. The four tb_touch_ entries below go through it.
static engine::Vec2 designPoint(float x, float y) { return engine::Director::getInstance()->convertToGL({x, y}); }

void tb_touch_began(int id, float x, float y) { engine::Director::getInstance()->touchBegan(id, designPoint(x, y)); }
void tb_touch_moved(int id, float x, float y) { engine::Director::getInstance()->touchMoved(id, designPoint(x, y)); }
void tb_touch_ended(int id, float x, float y) { engine::Director::getInstance()->touchEnded(id, designPoint(x, y)); }
void tb_touch_cancelled(int id, float x, float y) {
    engine::Director::getInstance()->touchCancelled(id, designPoint(x, y));
}

// Unlike the separate touch entries, this one takes design coordinates and passes them on
// unconverted. An unknown phase is logged and otherwise ignored.
void tb_touch(int phase, int id, float x, float y) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 at{x, y};
    switch (phase) {
        case TB_TOUCH_BEGAN: director->touchBegan(id, at); break;
        case TB_TOUCH_MOVED: director->touchMoved(id, at); break;
        case TB_TOUCH_ENDED: director->touchEnded(id, at); break;
        case TB_TOUCH_CANCELLED: director->touchCancelled(id, at); break;
        default: engine::log("touch: no phase %d", phase); break;
    }
}

void tb_set_input_observer(tb_input_fn fn, void* user) {
    if (!fn) {
        engine::Director::getInstance()->setInputObserver(nullptr);
        return;
    }
    // The observer receives the kind as a TB_ code and the position just as the director reports
    // it, with no conversion back to surface pixels.
    engine::Director::getInstance()->setInputObserver([fn, user](engine::InputKind kind, int id, engine::Vec2 at) {
        fn(user, inputKindCode(kind), id, at.x, at.y);
    });
}

void tb_back_key(void) { engine::Director::getInstance()->backKey(); }
void tb_on_pause(void) { NativeBridge::getInstance().pause(); }
void tb_on_resume(void) { NativeBridge::getInstance().resume(); }
void tb_resize(int width, int height) { NativeBridge::getInstance().resize(width, height); }
double tb_animation_interval(void) { return engine::Director::getInstance()->getAnimationInterval(); }
int tb_is_ending(void) { return engine::Director::getInstance()->isEnding() ? 1 : 0; }

int tb_battle_running(void) {
    // The stack's top, not the running scene: a pushed pause counts from the moment it is asked for.
    const auto& stack = engine::Director::getInstance()->getSceneStack();
    // hasInstance comes first, so this query never asks for a GameScene that does not exist; the
    // empty check guards back().
    return GameScene::hasInstance() && !stack.empty() && stack.back().get() == GameScene::getInstance() ? 1 : 0;
}
void tb_shutdown(void) { NativeBridge::getInstance().shutdown(); }

char* tb_dump_state(void) { return copyString(dumpState()); }
char* tb_dump_tree(void) { return copyString(dumpTree()); }
int tb_screenshot(const char* png_path) { return png_path && NativeBridge::getInstance().screenshot(png_path) ? 1 : 0; }

int tb_enter_battle(int location, int stage) {
    if (!NativeBridge::getInstance().isLaunched()) return 0;
    // Locations run from 1 to 3 and stages from 1 to 10. A request for 2-11 is logged and returns
    // 0 before the selection or the scene is touched.
    if (location < 1 || location > 3 || stage < 1 || stage > 10) {
        engine::log("battle: there is no stage %d-%d", location, stage);
        return 0;
    }
    // As the stage map enters a battle: a fade through black, then the set-up.
    Data* data = Data::getInstance();
    data->selectedLocation = location;
    data->selectedStage = stage;
    GameScene* scene = GameScene::getInstance();
    // The scene change is requested before start sets the battle up, and the result reports only
    // whether start succeeded.
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.7f, scene, engine::Color3B::black()));
    return scene->start(location, stage) ? 1 : 0;
}

}  // extern "C"

namespace {

// The player tb_autoplay_step drives, and the name it was chosen by.
struct Autoplay {
    // Must stay declared before player: members are initialised in declaration order, and
    // Player::create reads level.
    std::string level = Player::kBuiltIn;
    std::unique_ptr<Player> player = Player::create(level);
};

Autoplay& autoplay() {
    // Built at first use and not at library load, so no Player is created unless autoplay is asked
    // for.
    static Autoplay chosen;
    return chosen;
}

}  // namespace

extern "C" {

int tb_autoplay_step(void) { return autoplay().player->step() ? 1 : 0; }

int tb_autoplay_set_level(const char* name) {
    if (!name) return 0;
    const std::string level = name;
    // Checked before anything changes, so an unknown name returns 0 and the present player carries
    // on.
    if (!Player::exists(level)) return 0;
    Autoplay& chosen = autoplay();
    // Choosing the current level again succeeds without replacing the player, so its progress and
    // its touch are not disturbed.
    if (level == chosen.level) return 1;
    // The finger of the player before is taken off the field.
    if (GameScene::hasInstance()) engine::Director::getInstance()->touchCancelled(0, {0.0f, 0.0f});
    chosen.player = Player::create(level);
    chosen.level = level;
    return 1;
}

// The dump strings come from malloc in copyString and are released by the same runtime here. Null
// is allowed, as free ignores it.
void tb_free(char* text) { std::free(text); }

}  // extern "C"
