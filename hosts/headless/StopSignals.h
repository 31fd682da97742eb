#pragma once
// Ctrl-C and SIGTERM stop the headless host between two frames (never inside one, so a save is
// always whole), with the exit status a shell expects of a signalled program (128 + signal).

namespace headless {

// Installs the handlers. They do not restart system calls, so a host waiting for its next script
// line is woken too.
void installStopSignals();
// The signal that asked the host to stop, or 0.
int stopSignal();
// 128 + the signal.
int stopExitStatus();

}  // namespace headless
