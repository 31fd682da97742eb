// Progress: the ranges every saved value is held to, the stars, and a loss left unprocessed.
#include "Data/Data.h"

#include <algorithm>
#include <iterator>

#include "Data/DB.h"
#include "Data/TableRanges.h"

namespace {

constexpr int kLastLocation = 4;  // reached once the campaign's last stage is won
constexpr int kMenAfterLoss = 3;
constexpr int kMaxStars = 3;

// Clamps value into [low, high]; true when it had to change.
bool clampInto(int& value, int low, int high) {
    const int clamped = std::clamp(value, low, high);
    const bool changed = clamped != value;
    value = clamped;
    return changed;
}

bool clampFlag(uint8_t& flag) {
    const bool changed = flag > 1;
    if (changed) {
        flag = 1;
    }
    return changed;
}

// A level becomes a key its ladder has: the nearest one at or below it, or the first.
template <class Record>
bool clampLevel(int& level, const DB::Dictionary<Record>& ladder) {
    if (ladder.empty() || ladder.count(level) != 0) {
        return false;
    }
    auto above = ladder.upper_bound(level);
    level = above == ladder.begin() ? above->first : std::prev(above)->first;
    return true;
}

}  // namespace

bool Data::clampSaved() {
    bool changed = false;
    for (uint8_t* flag : {&prologueSeen, &helpSeen, &soundOn, &musicOn, &vibrationOn}) {
        changed |= clampFlag(*flag);
    }
    changed |= clampInto(reachedLocation, 1, kLastLocation);
    changed |= clampInto(clearedStages, 0, DB::kStages);
    // Past the last location nothing is left to clear.
    if (reachedLocation == kLastLocation) {
        changed |= clampInto(clearedStages, 0, 0);
    }
    const DB* db = DB::getInstance();
    changed |= clampLevel(hpLevel, db->upgradeHp);
    changed |= clampLevel(powLevel, db->upgradePow);
    changed |= clampLevel(regenTimeLevel, db->upgradeRegenTime);
    changed |= clampLevel(regenCntLevel, db->upgradeRegenCnt);
    changed |= clampOwned();
    for (auto& location : stars) {
        for (int& star : location) {
            changed |= clampInto(star, 0, kMaxStars);
        }
    }
    return changed;
}

bool Data::clampOwned() {
    bool changed = false;
    changed |= clampInto(manCount, 0, limits::kMaxMen);
    changed |= clampInto(ballCount, 0, limits::kMaxBalls);
    changed |= clampInto(antiHurdleCount, 0, limits::kMaxItems);
    changed |= clampInto(fullPowerCount, 0, limits::kMaxItems);
    changed |= clampInto(medals, 0, limits::kMaxMedals);
    return changed;
}

bool Data::takeUnprocessedLoss() {
    // Out of men with the loss never processed: back to the start of the reached location.
    if (manCount >= 1) return false;
    manCount = kMenAfterLoss;
    if (allCleared != 1) {
        clearedStages = 0;
        stars[reachedLocation - 1].fill(0);
    }
    return true;
}

int Data::getStar(int location, int stage) const {
    if (location < 1 || location > DB::kLocations || stage < 1 || stage > DB::kStages) {
        return 0;
    }
    return stars[location - 1][stage - 1];
}

int Data::getStageOrder(int location, int stage) const {
    return location * 10 + stage - 10;
}
