#include "StopSignals.h"

#include <csignal>

namespace headless {

namespace {

// Set by the handler, read between frames: a signal handler can share nothing else.
volatile std::sig_atomic_t receivedSignal = 0;

extern "C" void onStopSignal(int signal) { receivedSignal = signal; }

}  // namespace

void installStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocking read returns with EINTR
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int stopSignal() { return receivedSignal; }

int stopExitStatus() { return 128 + receivedSignal; }

}  // namespace headless
