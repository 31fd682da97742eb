#pragma once
// The upgrade shop as a sensible player uses it: he keeps the four upgrades level with each other,
// buying the lowest one next (power first on a tie), and saves up when that one is too dear.
// Shared by the balance report and the campaign test.
#include <array>
#include <map>
#include <string>

class TableFiles;

struct UpgradeLevels {
    // In the shop's button order: power, hit points, regeneration time, balls per pick-up.
    std::array<int, 4> level{1, 1, 1, 1};
};

class UpgradePlan {
public:
    static constexpr const char* kFiles[4] = {"upgrade_pow.dat", "upgrade_hp.dat", "upgrade_regen_time.dat",
                                              "upgrade_regen_cnt.dat"};

    // Reads the four ladders as the game does; false if one has no level.
    bool load(const TableFiles& files);
    // The same from one directory of table files.
    bool load(const std::string& datDir);

    // Medals the level after `level` costs; -1 at the top, where the ladder has no level after it.
    int priceAfter(int upgrade, int level) const;

    // The upgrade bought next: the lowest level that is not at the top. -1 when all are.
    int nextChoice(const UpgradeLevels& levels) const;

    // Buys while the next choice is affordable; returns the levels and leaves the change in `medals`.
    UpgradeLevels spend(UpgradeLevels levels, int& medals) const;

private:
    std::array<std::map<int, int>, 4> prices_;  // each level's price, by level
};
