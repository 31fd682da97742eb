#include "Battle/HumanSkill.h"

#include <algorithm>

const std::vector<HumanSkill>& HumanSkill::levels() {
    static const std::vector<HumanSkill> kLevels = {
        // Has played a while: quick eyes, a brisk drag, a feel for most holds, leads a walking enemy.
        {"practised", 250, 600.0f, 330, 0.12f, 25.0f, true, {10, 15, 20, 25, 30, 35, 40, 45, 50}, 700, 1.0f, 15, 1500},
        // New to the game: slower to see and to drag, four holds known roughly, aims where he sees
        // the enemy, misses every other ball coming at him.
        {"beginner", 400, 400.0f, 600, 0.20f, 40.0f, false, {20, 30, 40, 50}, 500, 0.5f, 5, 1500},
        // Two other ways of playing at the practised level, each also with quicker and slower eyes,
        // hold and pace (the rest as practised): the careful one throws only along a clear line,
        // however long he waits for it; the eager one throws at once, over whatever stands in the way.
        {"careful", 250, 600.0f, 330, 0.12f, 25.0f, true, {10, 15, 20, 25, 30, 35, 40, 45, 50}, 700, 1.0f, 15, -1},
        {"careful-quick", 180, 650.0f, 260, 0.09f, 25.0f, true, {10, 15, 20, 25, 30, 35, 40, 45, 50}, 700, 1.0f, 15, -1},
        {"careful-slow", 320, 550.0f, 400, 0.15f, 25.0f, true, {10, 15, 20, 25, 30, 35, 40, 45, 50}, 700, 1.0f, 15, -1},
        {"eager", 250, 600.0f, 330, 0.12f, 25.0f, true, {10, 15, 20, 25, 30, 35, 40, 45, 50}, 700, 1.0f, 15, 0},
        {"eager-quick", 180, 650.0f, 260, 0.09f, 25.0f, true, {10, 15, 20, 25, 30, 35, 40, 45, 50}, 700, 1.0f, 15, 0},
        {"eager-slow", 320, 550.0f, 400, 0.15f, 25.0f, true, {10, 15, 20, 25, 30, 35, 40, 45, 50}, 700, 1.0f, 15, 0},
    };
    return kLevels;
}

const HumanSkill* HumanSkill::find(const std::string& name) {
    const auto& all = levels();
    const auto it = std::find_if(all.begin(), all.end(), [&name](const HumanSkill& s) { return s.name == name; });
    return it == all.end() ? nullptr : &*it;
}
