#pragma once
// Battles shared out among worker processes, each with the game launched in it once and playing
// battle after battle, handed to it one at a time; the workers stay for the next batch. A worker
// whose game cannot be used again is replaced by a new one.
#include <functional>
#include <string>
#include <vector>

#include "BattleSetup.h"

class WorkerPool {
public:
    WorkerPool(int workers, std::string resources, std::string tables);
    ~WorkerPool();  // ends the workers
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Plays every setup, in any order; `finished` is called after each battle. A battle that could
    // not be played has an outcome that did not run.
    std::vector<BattleOutcome> playAll(const std::vector<BattleSetup>& setups, const std::function<void()>& finished);

private:
    struct Worker {
        int pid = -1;
        int toWorker = -1;
        int fromWorker = -1;
        long task = -1;  // the setup it plays now
    };
    Worker spawn(const std::vector<Worker>& others) const;
    static void retire(Worker& worker);

    int workers_;
    std::string resources_;
    std::string tables_;
    std::vector<Worker> idle_;  // started, waiting for a battle
};
