#pragma once
// The game advances in fixed steps of one animation interval whatever the display's refresh:
// a 120 Hz screen calls back twice a step, a 30 Hz one runs two steps a call, and after a stall
// (a slow frame, a hidden page) only a few steps catch up instead of racing through the gap.

class FixedStep {
public:
    // maxSteps: the most steps one call may run.
    FixedStep(double intervalSeconds, int maxSteps);

    // The number of steps due at time `now` (seconds, any origin). The first call runs one.
    int advance(double now);
    // Starts over at the next call, as after the page comes back: the time away is not game time.
    void restart() { started_ = false; }

private:
    double interval_;
    int maxSteps_;
    bool started_ = false;
    double last_ = 0.0;
    double owed_ = 0.0;  // time not yet stepped; slightly negative when a step ran a little early
};
