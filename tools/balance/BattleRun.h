#pragma once
// Battles played in this process: the game is launched once on a software surface with no window,
// and each battle is entered as the stage map enters it, from the save its set-up describes.
#include <memory>
#include <string>

#include "BattleSetup.h"

class BattleHost {
public:
    // Launches the game on the packaged resources, with table files from `tables` (empty for none)
    // replacing the packaged ones; false (on standard error) when it cannot.
    bool start(const std::string& resources, const std::string& tables);
    BattleHost();
    ~BattleHost();
    BattleHost(const BattleHost&) = delete;
    BattleHost& operator=(const BattleHost&) = delete;

    BattleOutcome play(const BattleSetup& setup);

    // A battle cut off at its time limit leaves its scene running: the host is not used again then.
    bool reusable() const { return reusable_; }

private:
    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
    std::string writable_;
    bool reusable_ = true;
};
