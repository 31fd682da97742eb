#pragma once
// Every host runs the game in fixed steps of one animation interval, 60 a second, whatever the
// display's refresh: ball flight and the AI advance a fixed amount a frame, so a faster loop would
// make the game faster. A 120 Hz screen calls back twice a step, a 30 Hz one runs two steps a
// call, and after a stall (a slow frame, a hidden page, a message window) only a few steps catch
// up instead of racing through the gap.

namespace host {

// The game's frames a second; the host's own timings (a start-up service, a delivery) count them.
constexpr int kFramesPerSecond = 60;

class FixedStep {
public:
    // The most steps one call runs after a stall.
    static constexpr int kMostCatchUpSteps = 4;

    // maxSteps: the most steps one call may run.
    explicit FixedStep(double intervalSeconds = 1.0 / kFramesPerSecond, int maxSteps = kMostCatchUpSteps);

    // The number of steps due at time `now` (seconds, any origin). The first call runs one.
    int advance(double now);
    // How long after `now` the next step is due (0 when one is due already): a host that waits
    // for its turn sleeps this long.
    double untilNext(double now) const;
    // Starts over at the next call, as after the page comes back: the time away is not game time.
    void restart() { started_ = false; }
    double interval() const { return interval_; }

private:
    double interval_;
    int maxSteps_;
    bool started_ = false;
    double last_ = 0.0;
    double owed_ = 0.0;  // time not yet stepped; slightly negative when a step ran a little early
};

}  // namespace host
