#pragma once
// What a player spends between battles: buying back the men and balls a battle used, from the
// cheapest packs, and upgrades from the medals his wins leave over.
#include <string>

#include "UpgradePlan.h"

// A pack the shop sells for medals.
struct Pack {
    int count = 1;
    int price = 0;
};

// Buying back to a stock of men and balls with whole packs.
class Restock {
public:
    Restock() = default;
    Restock(int men, int balls, Pack manPack, Pack ballPack);

    // Medals that bring the stock left after a battle back to the one wanted.
    int cost(int menLeft, int ballsLeft) const;
    // Buys back what the medals pay for, one pack at a time: balls first (without them nothing can
    // be won), then men.
    void buy(int& medals, int& men, int& balls) const;
    // The same rule towards another stock, with these packs.
    Restock to(int men, int balls) const { return Restock(men, balls, manPack_, ballPack_); }
    // The rule in words, for the report.
    std::string rule() const;

private:
    int men_ = 3;
    int balls_ = 30;
    Pack manPack_;
    Pack ballPack_;
};

// One player's medals over the stages played in order: what his wins earned, less buying back
// what they used, spent on upgrades as a sensible player spends them.
class Purse {
public:
    Purse(int medals, UpgradeLevels levels) : earned_(medals), medals_(medals), levels_(levels) {}

    // Buys what the plan buys next while it can; the levels he then plays at.
    const UpgradeLevels& upgrade(const UpgradePlan& plan);
    // After a stage: the mean medals of his wins there and the mean cost of buying back after one.
    // A stage that costs more than it pays earns nothing, and takes nothing either.
    void earn(int meanMedals, int meanRestock);

    int earned() const { return earned_; }  // over the whole run, spent or not
    int medals() const { return medals_; }  // not spent yet
    const UpgradeLevels& levels() const { return levels_; }

private:
    int earned_;
    int medals_;
    UpgradeLevels levels_;
};
