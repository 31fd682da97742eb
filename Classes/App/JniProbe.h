#pragma once
// What the JVM test host asks of the game beyond the application's entries: the game's answer to
// a host query, from the calling thread or from a new one, and where a picture is on the surface.
#include <optional>
#include <string>

#include "engine/Types.h"

// The game's answer to one of its host queries ("getMarketCode", "isLastestVersion",
// "isExistPromotionReward", "getCountOfGift"; booleans as 0 and 1); -1 for another name or
// before launch.
int askHostQuery(const std::string& query);
// The same asked from a new thread, which the host call attaches to the VM. The caller waits for
// it, so the game is not running meanwhile.
int askHostQueryFromNewThread(const std::string& query);

// Centre of a picture in surface pixels (origin top left): the first shown node of the running
// scene that draws it, else the first hidden one (hidden pictures may still take touches).
std::optional<engine::Vec2> findPictureOnSurface(const std::string& image);
