#include "Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

std::string format(const char* pattern, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

std::string stageName(const StageRow& row) { return format("%d-%d", row.location, row.stage); }

// The rate with the half-width of its 95% interval, in points.
std::string percentWithin(const PlayStats& stats) {
    const double p = stats.winRate();
    const double half = stats.runs > 0 ? 1.96 * std::sqrt(p * (1.0 - p) / stats.runs) : 0.0;
    return format("%.0f%% ±%.0f", p * 100.0, half * 100.0);
}

std::string levels(const UpgradeLevels& l) {
    return format("%d/%d/%d/%d", l.level[0], l.level[1], l.level[2], l.level[3]);
}

const StageRow* find(const std::vector<StageRow>& rows, int location, int stage) {
    for (const StageRow& row : rows) {
        if (row.location == location && row.stage == stage) return &row;
    }
    return nullptr;
}

}  // namespace

std::vector<std::pair<std::string, bool>> curveChecks(const std::vector<StageRow>& rows) {
    std::vector<std::pair<std::string, bool>> checks;
    if (const StageRow* first = find(rows, 1, 1)) {
        checks.emplace_back("1-1 won at least 95% of the time at the starting upgrades", first->atStart.winRate() >= 0.95);
    }
    for (int location = 1; location <= 3; ++location) {
        bool falls = true;
        bool any = false;
        for (int stage = 2; stage <= 10; ++stage) {
            const StageRow* before = find(rows, location, stage - 1);
            const StageRow* now = find(rows, location, stage);
            if (!before || !now) continue;
            any = true;
            falls = falls && now->atStart.winRate() < before->atStart.winRate();
        }
        if (any) {
            checks.emplace_back(format("location %d: the win rate at the starting upgrades falls stage by stage", location),
                                falls);
        }
        if (const StageRow* last = find(rows, location, 10)) {
            checks.emplace_back(format("%d-10 won less than half the time at the starting upgrades", location),
                                last->atStart.winRate() < 0.5);
            checks.emplace_back(format("%d-10 won at least 70%% of the time at the affordable upgrades", location),
                                last->affordable.winRate() >= 0.7);
        }
    }
    bool winnable = true;
    int inRange = 0;
    int total = 0;
    for (const StageRow& row : rows) {
        winnable = winnable && row.atStart.wins + row.affordable.wins > 0 && row.affordable.wins > 0;
        for (const PlayStats* stats : {&row.atStart, &row.affordable}) {
            total += 1;
            inRange += stats->medianSeconds >= 30 && stats->medianSeconds <= 120;
        }
    }
    checks.emplace_back("every stage won in some runs, time attacks included", winnable);
    checks.emplace_back(format("median battle 30 to 120 s in %d of %d measurements (at least 80%% wanted)", inRange, total),
                        total > 0 && inRange * 5 >= total * 4);
    return checks;
}

std::string markdownReport(const std::vector<StageRow>& rows, const ReportContext& context, const std::string& chartName) {
    std::ostringstream out;
    out << "# Balance report\n\n"
        << "Every stage played from a new save (one random seed a run) by the built-in player, the same player the "
        << "headless host's `autoplay` and the desktop's `--demo` use: " << context.startRunsPerStage << " times at the "
        << "starting upgrades and " << context.runsPerStage << " times at the upgrades a player can afford by that "
        << "stage. Each run starts with "
        << context.startMen << " men and " << context.startBalls << " balls, no items; a battle still running after "
        << context.limitSeconds << " s counts as lost.\n\n"
        << "Affordable upgrades: the medals a player has earned before the stage (the starting medals plus, for every "
        << "earlier stage, the median medals of a first win at the upgrades he had then less the median cost of "
        << "buying back the men and balls that win used up: " << context.restockRule << "), spent as a sensible player "
        << "spends them: the lowest of the four upgrades next, power first on a tie, saving up when it is too dear. "
        << "Levels are listed as power/hit points/regeneration time/balls per pick-up.\n\n"
        << "How the tables were tuned: in `stage_enemy.dat` a first pass fitted the enemies' hit points (HP) of "
        << "every normal stage to a schedule of battle lengths at the starting upgrades (about 40 s at 1-1, rising "
        << "within each location and from one location to the next) and set the power of their hits (POW) on a "
        << "whole number of hits to knock a man out. Then each stage was searched on the fixed seeds of this report "
        << "until the win rate at the starting upgrades fell stage by stage within each location: HP on a normal "
        << "stage, the time limit (REMAIN_TIME) on a time attack, and where one hit more or less jumped past a "
        << "neighbour, POW, the spawn interval or the number of enemies on the field at the start. Hide-and-seek "
        << "enemies step out far enough from their cover to be hit.\n\n"
        << "Generated by `" << context.command << "`; do not edit by hand.\n\n"
        << "## The difficulty curve\n\n";
    for (const auto& [what, met] : curveChecks(rows)) out << "- " << (met ? "[x] " : "[ ] ") << what << "\n";
    out << "\n![win rate and battle length per stage](" << chartName << ")\n\n"
        << "## Per stage\n\n"
        << "| stage | mode | win (start) | win (affordable) | median s (start) | median s (affordable) | stars (start) "
           "| stars (affordable) | medals (start) | medals (affordable) | restock (affordable) | hits per throw (start) "
           "| affordable levels | medals by then |\n"
        << "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const StageRow& row : rows) {
        out << "| " << stageName(row) << " | " << (row.timeAttack ? "time attack" : "normal") << " | "
            << percentWithin(row.atStart) << " | " << percentWithin(row.affordable) << " | "
            << row.atStart.medianSeconds << " | " << row.affordable.medianSeconds << " | "
            << format("%.1f", row.atStart.meanStars) << " | " << format("%.1f", row.affordable.meanStars) << " | "
            << row.atStart.medianMedals << " | " << row.affordable.medianMedals << " | " << row.affordable.medianRestock
            << " | " << format("%.2f", row.atStart.accuracy) << " | " << levels(row.affordableLevels) << " | " << row.medalsBefore
            << " |\n";
    }
    out << "\nWin rates carry the half-width of their 95% interval (normal approximation), in points. "
        << "Stars, medals and restock are those of the won battles (stars 1 to 3; medals as the result screen shows "
        << "them). "
        << "Battles unfinished at the limit: ";
    int unfinished = 0;
    for (const StageRow& row : rows) unfinished += row.atStart.unfinished + row.affordable.unfinished;
    out << unfinished << ".\n";
    return out.str();
}

std::string chartSvg(const std::vector<StageRow>& rows) {
    constexpr int kWidth = 960;
    constexpr int kHeight = 560;
    constexpr int kLeft = 60;
    constexpr int kRight = 60;
    constexpr int kWinTop = 50;
    constexpr int kWinHeight = 240;
    constexpr int kTimeTop = 340;
    constexpr int kTimeHeight = 160;
    constexpr double kMaxSeconds = 180.0;
    const int count = static_cast<int>(rows.size());
    const double step = count > 0 ? static_cast<double>(kWidth - kLeft - kRight) / count : 0.0;
    const auto x = [&](int i) { return kLeft + step * (i + 0.5); };
    const auto winY = [&](double rate) { return kWinTop + kWinHeight * (1.0 - rate); };
    const auto timeY = [&](double seconds) { return kTimeTop + kTimeHeight * (1.0 - std::min(seconds, kMaxSeconds) / kMaxSeconds); };

    std::ostringstream svg;
    svg << format("<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' font-family='sans-serif' font-size='12'>",
                  kWidth, kHeight)
        << "<rect width='100%' height='100%' fill='white'/>"
        << "<text x='60' y='30' font-size='16'>Win rate per stage: starting upgrades (red), affordable upgrades (blue)</text>"
        << format("<text x='60' y='%d' font-size='16'>Median battle length, seconds (30 to 120 shaded)</text>", kTimeTop - 14);
    // Grid and axes.
    for (int p = 0; p <= 100; p += 25) {
        svg << format("<line x1='%d' x2='%d' y1='%.1f' y2='%.1f' stroke='#ddd'/>", kLeft, kWidth - kRight, winY(p / 100.0),
                      winY(p / 100.0))
            << format("<text x='%d' y='%.1f' text-anchor='end'>%d%%</text>", kLeft - 6, winY(p / 100.0) + 4, p);
    }
    svg << format("<rect x='%d' y='%.1f' width='%d' height='%.1f' fill='#eef6ee'/>", kLeft, timeY(120), kWidth - kLeft - kRight,
                  timeY(30) - timeY(120));
    for (int s = 0; s <= 180; s += 60) {
        svg << format("<line x1='%d' x2='%d' y1='%.1f' y2='%.1f' stroke='#ddd'/>", kLeft, kWidth - kRight, timeY(s), timeY(s))
            << format("<text x='%d' y='%.1f' text-anchor='end'>%d</text>", kLeft - 6, timeY(s) + 4, s);
    }
    for (int i = 0; i < count; ++i) {
        const StageRow& row = rows[static_cast<std::size_t>(i)];
        if (row.stage == 1 && i > 0) {
            svg << format("<line x1='%.1f' x2='%.1f' y1='%d' y2='%d' stroke='#999' stroke-dasharray='4 3'/>", x(i) - step / 2,
                          x(i) - step / 2, kWinTop, kTimeTop + kTimeHeight);
        }
        svg << format("<text x='%.1f' y='%d' text-anchor='middle'>%d-%d%s</text>", x(i), kTimeTop + kTimeHeight + 18,
                      row.location, row.stage, row.timeAttack ? "*" : "");
    }
    // Series.
    const auto line = [&](auto value, const char* colour, bool win) {
        std::string points;
        for (int i = 0; i < count; ++i) {
            const double v = value(rows[static_cast<std::size_t>(i)]);
            points += format("%.1f,%.1f ", x(i), win ? winY(v) : timeY(v));
            svg << format("<circle cx='%.1f' cy='%.1f' r='3.5' fill='%s'/>", x(i), win ? winY(v) : timeY(v), colour);
            if (i + 1 < count && rows[static_cast<std::size_t>(i + 1)].location != rows[static_cast<std::size_t>(i)].location) {
                svg << "<polyline fill='none' stroke='" << colour << "' stroke-width='2' points='" << points << "'/>";
                points.clear();
            }
        }
        svg << "<polyline fill='none' stroke='" << colour << "' stroke-width='2' points='" << points << "'/>";
    };
    line([](const StageRow& r) { return r.atStart.winRate(); }, "#d33", true);
    line([](const StageRow& r) { return r.affordable.winRate(); }, "#36c", true);
    line([](const StageRow& r) { return static_cast<double>(r.atStart.medianSeconds); }, "#d33", false);
    line([](const StageRow& r) { return static_cast<double>(r.affordable.medianSeconds); }, "#36c", false);
    svg << format("<text x='60' y='%d'>* time attack</text>", kHeight - 12) << "</svg>\n";
    return svg.str();
}
