#pragma once
// The upgrade shop as a sensible player uses it: he keeps the four upgrades level with each other,
// buying the lowest one next (power first on a tie), and saves up when that one is too dear.
// Shared by the balance report and the campaign test.
#include <json/reader.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct UpgradeLevels {
    // In the shop's button order: power, hit points, regeneration time, balls per pick-up.
    std::array<int, 4> level{1, 1, 1, 1};
};

class UpgradePlan {
public:
    static constexpr const char* kFiles[4] = {"upgrade_pow.dat", "upgrade_hp.dat", "upgrade_regen_time.dat",
                                              "upgrade_regen_cnt.dat"};
    static constexpr const char* kLevelKeys[4] = {"POW_LV", "HP_LV", "REGENTIME_LV", "REGENCNT_LV"};

    // Reads the four ladders from a directory of table files; false if one cannot be read.
    bool load(const std::string& datDir) {
        for (int u = 0; u < 4; ++u) {
            std::ifstream in(datDir + "/" + kFiles[u], std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            Json::Value root;
            if (!Json::Reader().parse(text, root, false) || !root.isArray()) return false;
            prices_[u].assign(root.size() + 1, -1);
            for (const Json::Value& record : root) {
                const int level = record[kLevelKeys[u]].asInt();
                if (level >= 1 && level < static_cast<int>(prices_[u].size())) prices_[u][level] = record["NEED_MEDAL"].asInt();
            }
        }
        return true;
    }

    int maxLevel(int upgrade) const { return static_cast<int>(prices_[upgrade].size()) - 1; }

    // Medals the level after `level` costs; -1 at the top.
    int priceAfter(int upgrade, int level) const {
        return level + 1 <= maxLevel(upgrade) ? prices_[upgrade][level + 1] : -1;
    }

    // The upgrade bought next: the lowest level that is not at the top. -1 when all are.
    int nextChoice(const UpgradeLevels& levels) const {
        int best = -1;
        for (int u = 0; u < 4; ++u) {
            if (priceAfter(u, levels.level[u]) < 0) continue;
            if (best < 0 || levels.level[u] < levels.level[best]) best = u;
        }
        return best;
    }

    // Buys while the next choice is affordable; returns the levels and leaves the change in `medals`.
    UpgradeLevels spend(UpgradeLevels levels, int& medals) const {
        for (int u = nextChoice(levels); u >= 0; u = nextChoice(levels)) {
            const int price = priceAfter(u, levels.level[u]);
            if (price > medals) break;
            medals -= price;
            levels.level[u] += 1;
        }
        return levels;
    }

private:
    std::array<std::vector<int>, 4> prices_;
};
