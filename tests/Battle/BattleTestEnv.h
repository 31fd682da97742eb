#pragma once
// A battle on small test tables: the stores built from them, the battle scene running as the
// director's scene, frames of 1/60 s, and touches in design points.
#include <string>
#include <vector>

#include "Data/DataTestEnv.h"
#include "engine/Types.h"

class Data;
class DeliveryMan;
class GameScene;
class ObjLayer;
class UILayer;

class BattleTestEnv : public DataTestEnv {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    // Frames from `start` to the go signal (0.7 s + 1.8 s of opening).
    static constexpr int kOpeningFrames = 151;

    void SetUp() override;
    void TearDown() override;

    // Table records, as JSON objects.
    static std::string enemyRecord(int location, int stage, int mode, int initEnemies, int maxEnemies,
                                   float interval, int hp, int pow, int goal = 0, float remainTime = 0.0f);
    static std::string spawnRecord(int location, int stage, float sx, float sy, float sw, float sh, int aiType,
                                   int aiUid = 0);
    static std::string regenRecord(int location, int stage, float sx, float sy, float sw, float sh);
    static std::string placedHurdle(int uid, float sx, float sy);
    // A test obstacle: man box (0, manY, manW, manH), ball box (0, 0, ballW, ballH).
    static std::string hurdleRecord(int uid, int reaction, float manW, float manH, float ballW, float ballH,
                                    float manY = 0.0f);
    // Every stage the tests play: one player's area and one still Random enemy area each.
    void useStandardStage(int location, int stage, int mode, int initEnemies, int maxEnemies, float interval);

    // Writes the tables, rebuilds both stores, applies the store defaults of the tests and puts the
    // battle scene on the director. Called by startBattle when not called before.
    void openField();
    // GameScene::start on the running scene.
    void startBattle(int location, int stage);
    void toGo();  // frames until the go signal
    void frames(int count);
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Advances the game clock to exactly `ms` milliseconds after `fromMs`, whole frames first.
    void advanceToMs(long long fromMs, long long ms);

    void down(engine::Vec2 point, int id = 0);
    void moveTo(engine::Vec2 point, int id = 0);
    void up(engine::Vec2 point, int id = 0);
    // Down on the man's body, a hold of `ms` game milliseconds, up at the same point.
    void holdOn(DeliveryMan* man, long long ms);

    // Puts a man at a point, standing and fully grown (arranging a situation).
    static void place(DeliveryMan* man, engine::Vec2 feet);
    // Places one of the player's men as place() does, and every other one of them far away in the
    // bottom-right corner, so that a touch on him finds nobody in front of him.
    void isolate(DeliveryMan* man, engine::Vec2 feet);
    // A point on the man's body, where a touch selects him.
    static engine::Vec2 bodyOf(const DeliveryMan* man);

    // Sounds played and log lines written since the last call.
    std::vector<std::string> takeSounds();
    int countLog(const std::vector<std::string>& parts);

    ObjLayer* field() const;
    UILayer* ui() const;
    Data* data() const;

    // Tables (JSON objects without the enclosing array).
    std::vector<std::string> enemies;
    std::vector<std::string> spawns;
    std::vector<std::string> regenAreas;
    std::vector<std::string> hurdleCatalogue;
    std::vector<std::string> aiRandom;
    std::vector<std::string> aiBoundary;
    std::vector<std::string> aiPatrol;
    std::vector<std::string> aiHideNSeek;
    std::vector<std::pair<std::pair<int, int>, std::vector<std::string>>> stageHurdles;
    float regenTime = 4.0f;
    int regenCount = 3;

    GameScene* scene = nullptr;
    std::vector<std::string> log;  // lines taken so far
};
