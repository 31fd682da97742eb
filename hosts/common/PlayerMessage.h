#pragma once
// A message of the host's own that the player must see: a Korean line over the English one. Each
// host shows it its own way (the desktop's message window, the page's notice).
#include <string>

namespace host {

struct PlayerMessage {
    std::string korean;
    std::string english;
};

}  // namespace host
