#pragma once
// The five music loops: menu, prologue and one per location.
#include "Track.h"

namespace audio::music {

Track menu();      // "normal": bright and friendly
Track prologue();  // a music-box story
Track forest();    // bouncy woodland
Track cactus();    // dusty western
Track snowman();   // a waltz with sleigh bells

}  // namespace audio::music
