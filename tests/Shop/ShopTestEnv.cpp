/*
 * Builds a working shop around the program's singletons and takes it down again after each test.
 * SetUp links in the pictures, draws into a memory surface through SDL's software renderer, and
 * registers host methods that answer the market code and record purchases. The helpers then drive
 * the director frame by frame, feed it touches and the back key, and read results back from the
 * scene stack, the sound list, the host's call list and the save file. Several of those lists are
 * emptied by reading them, so a test sees only what happened since the last look. TearDown has to
 * release scenes, then textures, then the renderer and its surface.
 */
#include "Shop/ShopTestEnv.h"

#include <cstring>
#include <filesystem>

#include "App/Application.h"
#include "Battle/GameScene.h"
#include "Data/Data.h"
#include "Result/PauseScene.h"
#include "Result/ResultScene.h"
#include "Shop/ItemBuy.h"
#include "Shop/ShopLayer.h"
#include "Shop/ShopScene.h"
#include "Stage/StageScene.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/HostCalls.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

using namespace engine;

namespace fs = std::filesystem;

namespace {

// The application object the store purchases go through; the engine's call-ins are not used here.
class TestApplication : public Application {
public:
    bool applicationInit() override { return true; }
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares Renderer
// and Application, and a unique_ptr needs the complete type to delete its object.
ShopTestEnv::ShopTestEnv() = default;
ShopTestEnv::~ShopTestEnv() = default;

void ShopTestEnv::SetUp() {
    DataTestEnv::SetUp();
    ASSERT_TRUE(startLibraries());
    usePackagedTables();
    for (const char* dir : {"img", "font"}) {
        // Links the built folder into the test's own resource folder instead of copying it. A
        // folder that has not been built is skipped without failing.
        const fs::path built = fs::path(TB_RESOURCES_DIR) / dir;
        if (fs::is_directory(built)) fs::create_directory_symlink(built, resources_ / dir);
    }

    // The surface has the 960x640 size of the screen, so touch points and captures use the same
    // measure.
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_NE(surface_, nullptr) << SDL_GetError();
    sdlRenderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    ASSERT_NE(sdlRenderer_, nullptr) << SDL_GetError();
    renderer_ = std::make_unique<Renderer>(sdlRenderer_.get());
    Director::getInstance()->reset();
    Director::getInstance()->setRenderer(renderer_.get());

    app_ = std::make_unique<TestApplication>();
    HostCalls& host = HostCalls::getInstance();
    host.clear();
    // The lambda reads marketCode_ when it is called, so setMarketCode() can change the answer
    // without registering the method again.
    host.registerMethod("getMarketCode", "()I", [this](const std::vector<int64_t>&) { return marketCode_; });
    host.registerMethod("purchase", "(JZ)V", [](const std::vector<int64_t>&) { return 0; });
    // Comes after the registration because rebuilding the product table asks the host for the
    // market code.
    setMarketCode(0);
    // Sounds and log lines of the set-up are dropped, so each test starts with empty lists.
    Audio::getInstance().takePlayedEffects();
    takeLog();
}

void ShopTestEnv::TearDown() {
    // The map is held by the director's stack, not by this pointer, which would dangle after the
    // reset below.
    map_ = nullptr;
    Director* director = Director::getInstance();
    director->reset();
    // Objects waiting in the pool are released while the singletons and caches still exist.
    AutoreleasePool::getInstance().drain();
    if (ShopScene::hasInstance()) ShopScene::destroyInstance();
    if (ResultScene::hasInstance()) ResultScene::destroyInstance();
    if (PauseScene::hasInstance()) PauseScene::destroyInstance();
    GameScene::destroyInstance();
    // SDL textures belong to the renderer that made them, so both caches are emptied before it is
    // destroyed.
    SpriteFrameCache::getInstance().removeAll();
    TextureCache::getInstance().removeAllTextures();
    Audio::getInstance().takePlayedEffects();
    // The director keeps a plain pointer, which has to be cleared before its renderer goes. The
    // three resets below then run in the reverse order of creation.
    director->setRenderer(nullptr);
    renderer_.reset();
    sdlRenderer_.reset();
    surface_.reset();
    app_.reset();
    DataTestEnv::TearDown();
}

void ShopTestEnv::setMarketCode(int code) {
    marketCode_ = code;
    rebuildStores();  // the product table follows the market code
    // The result is not used. The call brings Data back after the rebuild, ahead of the line that
    // discards the host calls recorded so far.
    Data::getInstance();
    HostCalls::getInstance().takeCalls();
}

// Changes the fields in memory only and saves nothing. Counts left out are written as zero:
// setWallet(900) also takes away the balls, items and men.
void ShopTestEnv::setWallet(int medals, int balls, int immunities, int men, int fullGauges) {
    Data* data = Data::getInstance();
    data->medals = medals;
    data->ballCount = balls;
    data->antiHurdleCount = immunities;
    data->manCount = men;
    data->fullPowerCount = fullGauges;
}

// Each call makes a new map and moves map_ to it, so pointers taken from an earlier map should not
// be used afterwards.
StageScene* ShopTestEnv::openMap() {
    map_ = StageScene::create();
    Director::getInstance()->runWithScene(map_);
    frames(1);
    Audio::getInstance().takePlayedEffects();
    return map_;
}

ItemBuy* ShopTestEnv::openDialogFromMap(int kind) {
    if (!map_) openMap();
    map_->runShop(kind);
    frames(kUnlockFrames);
    Audio::getInstance().takePlayedEffects();
    return dialog();
}

// Time moves by a fixed 1/60 s per frame, whatever the speed of the machine; 60 frames are one
// second.
void ShopTestEnv::frames(int count) const {
    for (int i = 0; i < count; ++i) Director::getInstance()->mainLoop(kFrame, false);
}

// Needs an open map: map_ is null until openMap() has run.
ShopLayer* ShopTestEnv::panel() const { return map_->shopLayer; }
// Goes to the singleton, not to the stack, so the shop's fields can still be read after it has
// closed. Use topScene() to learn whether it is in front.
ShopScene* ShopTestEnv::shop() { return ShopScene::getInstance(); }
ItemBuy* ShopTestEnv::dialog() { return ShopScene::getInstance()->dialog; }

void ShopTestEnv::down(Vec2 point, int id) { Director::getInstance()->touchBegan(id, point); }
void ShopTestEnv::up(Vec2 point, int id) { Director::getInstance()->touchEnded(id, point); }

// Press and release reach the director with no frame between them.
void ShopTestEnv::tap(Vec2 point) {
    down(point);
    up(point);
}

void ShopTestEnv::back() { Director::getInstance()->backKey(); }

Vec2 ShopTestEnv::centreOf(const Node* node) {
    const Rect box = node->getBoundingBox();
    return {box.x + box.width / 2.0f, box.y + box.height / 2.0f};
}

std::string ShopTestEnv::topScene() {
    const auto& stack = Director::getInstance()->getSceneStack();
    if (stack.empty()) return {};
    const Scene* scene = stack.back().get();
    if (dynamic_cast<const ShopScene*>(scene)) return "ShopScene";
    if (dynamic_cast<const StageScene*>(scene)) return "StageScene";
    if (dynamic_cast<const GameScene*>(scene)) return "GameScene";
    if (dynamic_cast<const ResultScene*>(scene)) return "ResultScene";
    // A transition in front also ends here, as it is none of the four scene types, even when it is
    // bringing one of them in.
    return "other";
}

std::vector<std::string> ShopTestEnv::playedEffects() { return Audio::getInstance().takePlayedEffects(); }

std::vector<std::vector<int64_t>> ShopTestEnv::purchases() {
    std::vector<std::vector<int64_t>> asked;
    // takeCalls() empties the whole record, so calls other than purchases are lost here as well.
    for (const HostCalls::Call& call : HostCalls::getInstance().takeCalls()) {
        if (call.name == "purchase") asked.push_back(call.args);
    }
    return asked;
}

int ShopTestEnv::savedInt(int offset) const {
    const std::string bytes = readWritable(Data::kSaveName);
    // Four whole bytes must lie at the offset: offset 41 needs a file of at least 45 bytes. A
    // shorter or empty file gives -1, which a test can tell from a real count.
    if (bytes.size() < static_cast<std::size_t>(offset) + 4) return -1;
    int32_t value = 0;
    // Copied byte by byte because offsets such as 17 and 41 are not aligned for an int.
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}
