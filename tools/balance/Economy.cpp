/*
 * Works out what restocking costs, buys it as far as the medals go, and keeps a player's earnings
 * from stage to stage.
 */
#include "Economy.h"

#include <algorithm>
#include <cstdio>

namespace {

// Whole packs that make up `missing`; a pack of nothing counts as one.
int packsFor(int missing, const Pack& pack) {
    // Rounds up: 12 missing in packs of 10 is (12 + 9) / 10 = 2 packs. A stock above the one
    // wanted counts as 0 missing.
    const int size = std::max(1, pack.count);
    return (std::max(0, missing) + size - 1) / size;
}

}  // namespace

Restock::Restock(int men, int balls, Pack manPack, Pack ballPack)
    : men_(men), balls_(balls), manPack_(manPack), ballPack_(ballPack) {}

int Restock::cost(int menLeft, int ballsLeft) const {
    return packsFor(men_ - menLeft, manPack_) * manPack_.price + packsFor(balls_ - ballsLeft, ballPack_) * ballPack_.price;
}

void Restock::buy(int& medals, int& men, int& balls) const {
    while (balls < balls_ && medals >= ballPack_.price) {
        medals -= ballPack_.price;
        // At least one ball a pack, so the loop ends even at a price of 0. The last pack may
        // overshoot: from 18 towards 30 in tens ends at 38.
        balls += std::max(1, ballPack_.count);
    }
    while (men < men_ && medals >= manPack_.price) {
        medals -= manPack_.price;
        men += std::max(1, manPack_.count);
    }
}

std::string Restock::rule() const {
    char text[160];
    std::snprintf(text, sizeof text, "%d medals a man, %d medals for %d balls, back to %d men and at least %d balls",
                  manPack_.price / std::max(1, manPack_.count), ballPack_.price, std::max(1, ballPack_.count), men_,
                  balls_);
    return text;
}

const UpgradeLevels& Purse::upgrade(const UpgradePlan& plan) {
    levels_ = plan.spend(levels_, medals_);
    return levels_;
}

void Purse::earn(int meanMedals, int meanRestock) {
    const int net = std::max(0, meanMedals - meanRestock);
    earned_ += net;
    medals_ += net;
}
