// A battle's score, stars and medals, from the field's counters.
#include "Data/Data.h"

#include <utility>

namespace {

// Scores use single precision throughout, truncated toward zero.
int bonus(int baseScore, float factor) {
    // The int becomes a float first, so a base above 16777216 may be rounded before it is
    // multiplied.
    return static_cast<int>(static_cast<float>(baseScore) * factor);
}

float accuracyFactor(const BattleCounters& counters) {
    // Without a throw there is no accuracy to reward, and the division below would be by zero.
    if (counters.throwCount == 0) {
        return 0.0f;
    }
    // Widened before the multiplication so that the product cannot overflow. The division drops
    // the fraction: 141 hits in 200 throws count as 70, which still earns nothing.
    const long long accuracy = static_cast<long long>(counters.hitCount) * 100 / counters.throwCount;
    if (accuracy <= 70) return 0.0f;
    if (accuracy <= 80) return 0.03f;
    if (accuracy <= 90) return 0.05f;
    if (accuracy <= 95) return 0.08f;
    return 0.1f;
}

float timeFactor(int playSeconds) {
    // Both bounds are inclusive: 40 seconds earn a tenth, 41 earn a twentieth and 91 earn nothing.
    if (playSeconds <= 40) return 0.1f;
    if (playSeconds <= 90) return 0.05f;
    return 0.0f;
}

// Obstacle run-ins and hits taken share one scale: the fewer, the better.
float fewerIsBetterFactor(int count) {
    if (count <= 0) return 0.1f;
    if (count <= 3) return 0.05f;
    if (count <= 7) return 0.03f;
    return 0.0f;
}

}  // namespace

void Data::setBattleCounterSource(std::function<BattleCounters()> source) {
    counterSource_ = std::move(source);
}

// Until a source is set, these four overloads work on default-constructed counters. Each call asks
// the source afresh, so results can change while a battle runs.
int Data::getCalcTotalScore() const { return getCalcTotalScore(counterSource_ ? counterSource_() : BattleCounters{}); }
int Data::getCalcBestScore() const { return getCalcBestScore(counterSource_ ? counterSource_() : BattleCounters{}); }
int Data::getCalcStar() const { return getCalcStar(counterSource_ ? counterSource_() : BattleCounters{}); }
int Data::getCalcMedal() const { return getCalcMedal(counterSource_ ? counterSource_() : BattleCounters{}); }

int Data::getCalcTotalScore(const BattleCounters& counters) const {
    const int base = counters.baseScore;
    // Each bonus is a share of the base, not of the running sum, and is truncated on its own. A
    // base of 1000 with 75% accuracy, 60 seconds, no run-ins and 2 hits taken gives 1000 + 30 + 50
    // + 100 + 50 = 1230.
    long long total = base;
    total += bonus(base, accuracyFactor(counters));
    total += bonus(base, timeFactor(counters.playSeconds));
    total += bonus(base, fewerIsBetterFactor(counters.hurdleHitCount));
    total += bonus(base, fewerIsBetterFactor(counters.hitTakenCount));
    return addSaturated(0, total);
}

int Data::getCalcBestScore(const BattleCounters& counters) const {
    // Four bonuses at 0.1, the highest factor of each scale, so a base of 1000 gives 1400. Raising
    // a top factor above means changing this too, or the star percentages shift.
    return addSaturated(counters.baseScore, 4LL * bonus(counters.baseScore, 0.1f));
}

int Data::getCalcStar(const BattleCounters& counters) const {
    if (battleLost == 1) {
        return 0;
    }
    const int best = getCalcBestScore(counters);
    if (best <= 0) {
        return 3;  // nothing to measure against: a won battle is a full win
    }
    // With the totals above, 1230 * 100 / 1400 is 87, so two stars. A base without bonuses reaches
    // 71 and still earns one.
    const long long percent = static_cast<long long>(getCalcTotalScore(counters)) * 100 / best;
    if (percent >= 90) return 3;
    if (percent >= 80) return 2;
    return 1;
}

int Data::getCalcMedal(const BattleCounters& counters) const {
    const int starCount = getCalcStar(counters);
    // Zero stars share the factor of one star, so a lost battle still pays medals. A total of 1230
    // with two stars gives 40.59, paid as 40.
    const float factor = starCount == 3 ? 1.2f : starCount == 2 ? 1.1f : 1.0f;
    const float medalsWon = static_cast<float>(getCalcTotalScore(counters)) * 0.03f * factor;
    return static_cast<int>(medalsWon);
}
