#pragma once
// The host's own delayed work (a start-up service finishing, a store delivering), counted in
// frames so that the headless host stays exact and the desktop host stays in step with the game.
#include <functional>
#include <vector>

namespace host {

class FrameTimers {
public:
    // Runs `action` at the end of the frames-th tick from now (frames <= 0: at the next tick).
    void after(int frames, std::function<void()> action);
    // One frame has run.
    void tick();
    bool empty() const { return pending_.empty(); }

private:
    struct Pending {
        int framesLeft;
        std::function<void()> action;
    };
    std::vector<Pending> pending_;
};

}  // namespace host
