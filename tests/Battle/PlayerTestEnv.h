#pragma once
// A battle for the players' tests: vibration answered, and a duel with one enemy who stands still,
// cannot be beaten and never throws back.
#include <cstdint>
#include <vector>

#include "Battle/BattleTestEnv.h"
#include "engine/HostCalls.h"

class PlayerTestEnv : public BattleTestEnv {
protected:
    void SetUp() override {
        BattleTestEnv::SetUp();
        engine::HostCalls::getInstance().registerMethod("vibrate", "(J)V", [](const std::vector<int64_t>&) { return 0; });
    }

    // That enemy and the player's men, from the go signal on.
    void duel() {
        enemies.clear();
        enemies.push_back(enemyRecord(1, 1, 0, 1, 1, 3.0f, 1000000, 20));
        startBattle(1, 1);
        toGo();
    }
};
