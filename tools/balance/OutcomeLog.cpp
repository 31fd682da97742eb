/*
 * Writes played battles as CSV rows under one heading line. Whether the file is open is the only
 * switch: without a name, or when opening fails, add does nothing and the caller need not ask.
 */
#include "OutcomeLog.h"

#include <cstdio>

OutcomeLog::OutcomeLog(const std::string& file) {
    if (file.empty()) return;
    // Opening empties a file that is already there, so it holds one log's battles only.
    out_.open(file);
    if (!out_.is_open()) {
        std::fprintf(stderr, "tb_balance: cannot write %s; the battles are not listed\n", file.c_str());
        return;
    }
    out_ << "stage,player,upgrades,levels,seed,finished,won,seconds,men_left,balls_left,throws,hits,hits_taken,medals\n";
}

void OutcomeLog::add(const std::vector<BattleSetup>& setups, const std::vector<BattleOutcome>& outcomes,
                     Upgrades upgrades) {
    if (!out_.is_open()) return;
    for (std::size_t i = 0; i < setups.size() && i < outcomes.size(); ++i) {
        const BattleSetup& b = setups[i];
        const BattleOutcome& o = outcomes[i];
        if (!o.ran) continue;
        const auto& l = b.levels.level;
        // The order must match the heading's columns; slashes keep the four levels in one column.
        out_ << b.location << '-' << b.stage << ',' << b.player << ','
             << (upgrades == Upgrades::Affordable ? "affordable" : "start") << ',' << l[0] << '/' << l[1] << '/' << l[2]
             << '/' << l[3] << ',' << b.seed << ',' << o.finished << ',' << o.won << ',' << o.seconds << ','
             << o.menLeft << ',' << o.ballsLeft << ',' << o.throws << ',' << o.hits << ',' << o.hitsTaken << ','
             << o.medals << '\n';
    }
}
