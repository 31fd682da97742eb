#include "Battle/HumanSkill.h"

#include <algorithm>

const std::vector<HumanSkill>& HumanSkill::levels() {
    static const std::vector<HumanSkill> kLevels = {
        // Has played a while: quick eyes, a brisk drag, a feel for most holds, leads a walking enemy.
        {"practised", 250, 600.0f, 330, 0.12f, 25.0f, true, {10, 15, 20, 25, 30, 35, 40, 45, 50}, 700, 1.0f, 15},
        // New to the game: slower to see and to drag, four holds known roughly, aims where he sees
        // the enemy, misses every other ball coming at him.
        {"beginner", 400, 400.0f, 600, 0.20f, 40.0f, false, {20, 30, 40, 50}, 500, 0.5f, 5},
    };
    return kLevels;
}

const HumanSkill* HumanSkill::find(const std::string& name) {
    const auto& all = levels();
    const auto it = std::find_if(all.begin(), all.end(), [&name](const HumanSkill& s) { return s.name == name; });
    return it == all.end() ? nullptr : &*it;
}
