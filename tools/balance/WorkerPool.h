#pragma once
// Battles shared out among worker processes, each with the game launched in it once and playing
// battle after battle; a worker whose game cannot be used again is replaced by a new one.
#include <functional>
#include <string>
#include <vector>

#include "BattleSetup.h"

class WorkerPool {
public:
    WorkerPool(int workers, std::string resources, std::string tables)
        : workers_(workers), resources_(std::move(resources)), tables_(std::move(tables)) {}

    // Plays every setup, in any order; `finished` is called after each battle.
    std::vector<BattleOutcome> playAll(const std::vector<BattleSetup>& setups, const std::function<void()>& finished) const;

private:
    struct Worker {
        int pid = -1;
        int toWorker = -1;
        int fromWorker = -1;
        long task = -1;  // the setup it plays now
    };
    Worker spawn(const std::vector<BattleSetup>& setups) const;

    int workers_;
    std::string resources_;
    std::string tables_;
};
