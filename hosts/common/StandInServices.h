#pragma once
// The phone application's services, stood in for by a host without them: the start-up service
// finishes half a second after the game asks, every store purchase succeeds and is delivered a
// second later, and the banner, gift box, free-medal store and vibration only log a line. A save
// that fails is handed to saveFailed, to tell the player (the game logs it itself).
#include <cstdint>
#include <functional>

#include "FrameTimers.h"
#include "HostMethodTable.h"

namespace host {

// Registers the stand-ins with the game; the timers must be ticked once a frame.
void registerStandInServices(HostMethodTable& methods, FrameTimers& timers, int marketCode,
                             std::function<void()> saveFailed = {});

}  // namespace host
