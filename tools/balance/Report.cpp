#include "Report.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "Battle/HumanSkill.h"

namespace {

std::string format(const char* pattern, auto... values) {
    char text[512];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

std::string stageName(const StageRow& row) { return format("%d-%d", row.location, row.stage); }

std::string percent(double rate) { return format("%.0f%%", rate * 100.0); }

// The rate with its 95% interval.
std::string rateWithin(const PlayStats& stats) {
    return format("%.0f%% (%.0f–%.0f)", stats.winRate() * 100.0, stats.low() * 100.0, stats.high() * 100.0);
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

using Stats = const PlayStats& (*)(const ModelRow&);
const PlayStats& startOf(const ModelRow& m) { return m.atStart; }
const PlayStats& affordableOf(const ModelRow& m) { return m.affordable; }

// Stages of a location that win more often than the one before, beyond the noise.
std::string risesIn(const std::vector<StageRow>& rows, std::size_t model, int location, Stats stats, bool& any) {
    std::string rises;
    any = false;
    for (int stage = 2; stage <= 10; ++stage) {
        const StageRow* before = find(rows, location, stage - 1);
        const StageRow* now = find(rows, location, stage);
        if (!before || !now) continue;
        any = true;
        if (clearlyAbove(stats(now->models[model]), stats(before->models[model]))) rises += format(" %d-%d", location, stage);
    }
    return rises;
}

// Within a location: no step up larger than the noise (when asked), and a clear fall from the first
// stage to the tenth.
void fallChecks(const std::vector<StageRow>& rows, std::size_t model, int location, Stats stats, const char* where,
                bool stepByStep, std::vector<std::pair<std::string, bool>>& checks) {
    bool any = false;
    const std::string rises = risesIn(rows, model, location, stats, any);
    if (any && stepByStep) {
        checks.emplace_back(format("location %d, %s: no stage wins more often than the one before beyond the noise%s",
                                   location, where, rises.empty() ? "" : format(" (rises at%s)", rises.c_str()).c_str()),
                            rises.empty());
    }
    const StageRow* first = find(rows, location, 1);
    const StageRow* last = find(rows, location, 10);
    if (first && last) {
        checks.emplace_back(format("location %d, %s: %d-10 won clearly less often than %d-1 (%s against %s)", location, where,
                                   location, location, percent(stats(last->models[model]).winRate()).c_str(),
                                   percent(stats(first->models[model]).winRate()).c_str()),
                            clearlyAbove(stats(first->models[model]), stats(last->models[model])));
    }
}

}  // namespace

std::vector<std::pair<std::string, bool>> curveChecks(const std::vector<StageRow>& rows,
                                                      const std::vector<std::string>& models) {
    std::vector<std::pair<std::string, bool>> checks;
    const std::size_t m = 0;
    if (rows.empty() || models.empty() || rows.front().models.size() != models.size()) return checks;
    const std::string& model = models[m];
    const std::size_t bound = static_cast<std::size_t>(std::find(models.begin(), models.end(), "built-in") - models.begin()) % models.size();
    if (const StageRow* first = find(rows, 1, 1)) {
        checks.emplace_back(format("1-1 won at least 95%% of the time at the starting upgrades (%s)",
                                   rateWithin(first->models[m].atStart).c_str()),
                            first->models[m].atStart.winRate() >= 0.95);
    }
    for (int location = 1; location <= 3; ++location) {
        bool half = true;
        bool any = false;
        for (const StageRow& row : rows) {
            if (row.location != location) continue;
            any = true;
            half = half && row.models[m].affordable.winRate() >= 0.5;
        }
        if (any) checks.emplace_back(format("location %d, affordable upgrades: every stage won at least half the time", location), half);
        if (const StageRow* last = find(rows, location, 10)) {
            const double rate = last->models[m].affordable.winRate();
            checks.emplace_back(format("%d-10 won 50%% to 80%% of the time at the affordable upgrades (%s)", location,
                                       rateWithin(last->models[m].affordable).c_str()),
                                rate >= 0.5 && rate <= 0.8);
        }
        fallChecks(rows, m, location, affordableOf, "affordable upgrades", true, checks);
        fallChecks(rows, m, location, startOf, "starting upgrades", false, checks);
    }
    int inRange = 0;
    int total = 0;
    bool bounded = true;
    std::string above;
    for (const StageRow& row : rows) {
        for (const PlayStats* stats : {&row.models[m].atStart, &row.models[m].affordable}) {
            total += 1;
            inRange += stats->medianSeconds >= 30 && stats->medianSeconds <= 120;
        }
        // The built-in player is the upper bound of what a person achieves.
        if (bound == 0) continue;
        const ModelRow& top = row.models[bound];
        if (clearlyAbove(row.models[m].atStart, top.atStart) || clearlyAbove(row.models[m].affordable, top.affordable)) {
            bounded = false;
            above += format(" %s", stageName(row).c_str());
        }
    }
    checks.emplace_back(format("%s: median battle 30 to 120 s in %d of %d measurements (at least 80%% wanted)", model.c_str(),
                               inRange, total),
                        total > 0 && inRange * 5 >= total * 4);
    if (bound != 0) {
        checks.emplace_back(format("the built-in player wins at least as often as %s on every stage, within the noise%s",
                                   model.c_str(), above.empty() ? "" : format(" (not at%s)", above.c_str()).c_str()),
                            bounded);
    }
    return checks;
}

std::vector<std::string> startRises(const std::vector<StageRow>& rows) {
    std::vector<std::string> lines;
    if (rows.empty() || rows.front().models.empty()) return lines;
    for (int location = 1; location <= 3; ++location) {
        bool any = false;
        const std::string rises = risesIn(rows, 0, location, startOf, any);
        if (any) lines.push_back(format("location %d: %s", location, rises.empty() ? "none" : format("at%s", rises.c_str()).c_str()));
    }
    return lines;
}

namespace {

std::string patienceNote(const HumanSkill& skill) {
    if (skill.patienceMs < 0) return "throws only along a clear line";
    if (skill.patienceMs == 0) return "throws at once, over obstacles too";
    return "throws over obstacles after " + std::to_string(skill.patienceMs) + " ms without a clear line";
}

}  // namespace

std::string playerNote(const std::string& player) {
    const HumanSkill* skill = HumanSkill::find(player);
    if (!skill) {
        return "the built-in player: simulates every flight and lets go on the frame that meets an enemy, forecasts "
               "enemy walks from their AI, tests dodge positions against the exact paths; far stronger than a person, "
               "the upper bound";
    }
    std::string holds;
    for (const int power : skill->powers) {
        if (!holds.empty()) holds += ", ";
        holds += std::to_string(power);
    }
    char text[800];
    std::snprintf(text, sizeof text,
                  "sees the field %d ms late, drags at %.0f points a second, waits %d ms between throws, holds off by "
                  "%.0f%% (one standard deviation; a full gauge exactly), misjudges an enemy's middle by %.0f points, "
                  "%s, knows the holds for powers %s, watches a ball's straight line %d ms ahead and notices %.0f%% of "
                  "them, fetches pick-ups close by and farther ones below %d balls, waits with a full gauge where a hidden "
                  "enemy last stood in the open, %s",
                  skill->sightMs, skill->dragSpeed, skill->pauseMs, skill->holdError * 100.0, skill->aimError,
                  skill->leads ? "leads a walking enemy" : "aims where he sees an enemy", holds.c_str(), skill->dodgeMs,
                  skill->dodgeShare * 100.0, skill->fewBalls, patienceNote(*skill).c_str());
    return text;
}

std::string startLine(int location, int stage, const std::string& player, const PlayStats& st) {
    return format("%d-%d %-9s wins %d runs %d (%.0f%%, %.0f-%.0f) median %d unfinished %d accuracy %.2f", location, stage,
                  player.c_str(), st.wins, st.runs, st.winRate() * 100, st.low() * 100, st.high() * 100,
                  st.medianSeconds, st.unfinished, st.accuracy);
}

std::vector<std::pair<std::string, bool>> waysChecks(const std::vector<StageRow>& rows,
                                                     const std::vector<std::string>& models) {
    constexpr double kLeast = 0.4;
    std::vector<std::pair<std::string, bool>> checks;
    for (std::size_t m = 0; m < models.size(); ++m) {
        if (models[m] == "built-in" || models[m] == "beginner") continue;
        std::string under;
        for (const StageRow& row : rows) {
            if (m >= row.models.size()) continue;
            const PlayStats& stats = row.models[m].affordable;
            if (stats.winRate() < kLeast) under += format(" %s (%.0f%%)", stageName(row).c_str(), stats.winRate() * 100);
        }
        checks.emplace_back(format("%s: every stage won at least 40%% of the time at the affordable upgrades%s",
                                   models[m].c_str(), under.empty() ? "" : (", not at" + under).c_str()),
                            under.empty());
    }
    return checks;
}

std::string markdownReport(const std::vector<StageRow>& rows, const ReportContext& context, const std::string& chartName) {
    std::ostringstream out;
    const auto& models = context.models;
    out << "# Balance report\n\n"
        << "Every stage played from a new save (one random seed a run) by each player below: "
        << context.startRunsPerStage << " times at the starting upgrades and " << context.runsPerStage
        << " times at the upgrades that player can afford by that stage. Each run starts with " << context.startMen
        << " men and " << context.startBalls << " balls, no items; a battle still running after " << context.limitSeconds
        << " s counts as lost. Seeds: " << context.seeds << ".\n\n"
        << "The players (`autoplay [S] [LEVEL]` in the headless host, `--demo [LEVEL]` on the desktop):\n\n";
    for (std::size_t i = 0; i < models.size(); ++i) {
        out << "- `" << models[i] << "`" << (models[i] == "practised" ? " (the tables are tuned for this one)" : "") << ": "
            << (i < context.modelNotes.size() ? context.modelNotes[i] : std::string()) << "\n";
    }
    out << "\nAffordable upgrades, for each player on his own: the medals he has earned before the stage (the starting "
        << "medals plus, for every earlier stage, the mean medals of his wins there at the upgrades he had then less "
        << "the mean cost of buying back the men and balls a win used up: " << context.restockRule << "), spent as a "
        << "sensible player spends them: the lowest of the four upgrades next, power first on a tie, saving up when it "
        << "is too dear. Levels are listed as power/hit points/regeneration time/balls per pick-up.\n\n"
        << "Win rates carry their 95% interval (Wilson's). A fall or rise between two stages counts only when the "
        << "difference is larger than its own 95% interval.\n\n"
        << "How the tables were tuned: for the practised player, on the tuning seeds only. Obstacles "
        << "first: the tenth stages' ball-stopping and ball-returning obstacles were moved off the middle of the "
        << "field, where they had covered nearly every line of throw; 1-7's rock left the men's ground; and a "
        << "ball-returning obstacle standing just in front of a hiding enemy's place (2-6, 2-9, 3-10) was moved "
        << "aside, because throws at the hider came back at the player's own men and no hit point value could "
        << "make those stages winnable. Then, round after round of the whole campaign, with single stages tried "
        << "alone at the levels the whole run gave them (`--levels`), each normal stage's enemy hit points (HP) "
        << "were scaled toward a win rate at the affordable upgrades that falls from about 95% at the first stage "
        << "of a location to about 65% at the tenth, and each time attack's clock (REMAIN_TIME, whole seconds) "
        << "moved the same way; a stage whose battles ran long got fewer hit points and harder hits (POW), one "
        << "whose men were worn down whatever the hit points, softer hits. This round, for the campaign as people "
        << "play it (below) and for the careful and eager ways of playing: a ball-stopping or ball-returning "
        << "obstacle between the men's ground and a hiding enemy's places, or the enemies behind the line, took "
        << "every quick throw (an eager player won 2-7 3% of the time, 1-9 21%, 2-3 35%), so 1-3's mushroom, the "
        << "rocks of 1-4, 1-9 and 2-7, 2-3's desert rock and 2-10's tumbleweed went to the far end of the line "
        << "and those stages' enemies were made tougher to keep the curve. On 3-7 the ice block is the men's "
        << "cover and stays; the walker along the left edge, whom no quick player could hit, walks at 2.0 "
        << "instead of 4.6, with softer hits and more hit points there. The time attacks 1-5 and 1-8, where "
        << "beginners were sent back most, have longer clocks (59 s and 62 s). The medals the easier stages "
        << "save buy upgrades sooner, so each later stage was played again at the levels the whole run then "
        << "gave it, and one that rose above the stage before got more hit points or the stage before softer "
        << "ones. Hit points count in whole hits of the player's power (a change that leaves the hits a "
        << "knock-out takes unchanged changes little); where a slower player's lower levels fell behind, the "
        << "hits (POW) moved instead. The prices, the formulas, the continue's price and the loss rule stay as "
        << "they were.\n\n"
        << "Generated by `" << context.command << "` in " << format("%.1f", context.runMinutes) << " minutes with "
        << context.workers << " worker processes; do not edit by hand.\n\n"
        << "## Requirements, for the " << models.front() << " player\n\n";
    for (const auto& [what, met] : curveChecks(rows, models)) out << "- " << (met ? "[x] " : "[ ] ") << what << "\n";
    for (const auto& [what, met] : waysChecks(rows, models)) out << "- " << (met ? "[x] " : "[ ] ") << what << "\n";
    out << "\nNot required, for the record: stages that win more often than the one before beyond the noise at the "
        << "starting upgrades, where the upgrades bought between them make the difference:";
    for (const std::string& line : startRises(rows)) out << " " << line << ";";
    out << "\n\n![win rate per stage and player](" << chartName << ")\n\n## Win rates\n\n| stage | mode |";
    for (const std::string& model : models) out << " " << model << ", start | " << model << ", affordable |";
    out << "\n|---|---|";
    for (std::size_t i = 0; i < models.size(); ++i) out << "---|---|";
    out << "\n";
    for (const StageRow& row : rows) {
        out << "| " << stageName(row) << " | " << (row.timeAttack ? format("time attack, %d s", row.timeLimit) : "normal") << " |";
        for (const ModelRow& m : row.models) out << " " << rateWithin(m.atStart) << " | " << rateWithin(m.affordable) << " |";
        out << "\n";
    }
    out << "\n## Battle lengths, stars and medals\n\nMedian battle length in seconds at the starting / affordable "
        << "upgrades (over all runs); then, for the " << models.front() << " player at the affordable upgrades, the "
        << "mean stars and medals of his wins, the medals that buy back what a win used, and the hits per throw; then each "
        << "player's affordable levels and the medals he had earned by then.\n\n| stage |";
    for (const std::string& model : models) out << " " << model << " s |";
    out << " stars | medals | restock | hits per throw |";
    for (const std::string& model : models) out << " " << model << " levels (medals) |";
    out << "\n|---|";
    for (std::size_t i = 0; i < models.size(); ++i) out << "---|";
    out << "---|---|---|---|";
    for (std::size_t i = 0; i < models.size(); ++i) out << "---|";
    out << "\n";
    int unfinished = 0;
    for (const StageRow& row : rows) {
        out << "| " << stageName(row) << " |";
        for (const ModelRow& m : row.models) {
            out << " " << m.atStart.medianSeconds << " / " << m.affordable.medianSeconds << " |";
            unfinished += m.atStart.unfinished + m.affordable.unfinished;
        }
        const PlayStats& tuned = row.models.front().affordable;
        out << format(" %.1f | %d | %d | %.2f |", tuned.meanStars, tuned.meanMedals, tuned.meanRestock, tuned.accuracy);
        for (const ModelRow& m : row.models) out << " " << levels(m.affordableLevels) << " (" << m.medalsBefore << ") |";
        out << "\n";
    }
    out << "\nBattles unfinished at the time limit, all players: " << unfinished << ".\n";
    return out.str();
}

std::string chartSvg(const std::vector<StageRow>& rows, const std::vector<std::string>& models) {
    constexpr int kWidth = 960;
    constexpr int kHeight = 590;
    constexpr int kLeft = 60;
    constexpr int kRight = 30;
    constexpr int kPanelHeight = 200;
    constexpr int kTops[2] = {60, 340};
    static const char* const kColours[] = {"#d33", "#2a2", "#36c", "#a3a"};
    const int count = static_cast<int>(rows.size());
    const double step = count > 0 ? static_cast<double>(kWidth - kLeft - kRight) / count : 0.0;
    const auto x = [&](int i) { return kLeft + step * (i + 0.5); };

    std::ostringstream svg;
    svg << format("<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' font-family='sans-serif' font-size='12'>",
                  kWidth, kHeight)
        << "<rect width='100%' height='100%' fill='white'/>";
    double legendX = kLeft;
    for (std::size_t m = 0; m < models.size(); ++m) {
        svg << format("<rect x='%.0f' y='12' width='14' height='14' fill='%s'/><text x='%.0f' y='24'>%s</text>", legendX,
                      kColours[m % 4], legendX + 20, models[m].c_str());
        legendX += 40 + 8.0 * static_cast<double>(models[m].size());
    }
    svg << format("<text x='%.0f' y='24'>(bars: 95%% interval; * time attack)</text>", legendX);
    for (int panel = 0; panel < 2; ++panel) {
        const int top = kTops[panel];
        const auto y = [&](double rate) { return top + kPanelHeight * (1.0 - rate); };
        svg << format("<text x='%d' y='%d' font-size='15'>Win rate per stage, %s upgrades</text>", kLeft, top - 12,
                      panel == 0 ? "starting" : "affordable");
        for (int p = 0; p <= 100; p += 25) {
            svg << format("<line x1='%d' x2='%d' y1='%.1f' y2='%.1f' stroke='#ddd'/>", kLeft, kWidth - kRight, y(p / 100.0),
                          y(p / 100.0))
                << format("<text x='%d' y='%.1f' text-anchor='end'>%d%%</text>", kLeft - 6, y(p / 100.0) + 4, p);
        }
        for (int i = 0; i < count; ++i) {
            const StageRow& row = rows[static_cast<std::size_t>(i)];
            if (row.stage == 1 && i > 0) {
                svg << format("<line x1='%.1f' x2='%.1f' y1='%d' y2='%d' stroke='#999' stroke-dasharray='4 3'/>",
                              x(i) - step / 2, x(i) - step / 2, top, top + kPanelHeight);
            }
            svg << format("<text x='%.1f' y='%d' text-anchor='middle' font-size='10'>%d-%d%s</text>", x(i),
                          top + kPanelHeight + 14, row.location, row.stage, row.timeAttack ? "*" : "");
        }
        for (std::size_t m = 0; m < models.size(); ++m) {
            const char* colour = kColours[m % 4];
            const double shift = (static_cast<double>(m) - (static_cast<double>(models.size()) - 1) / 2) * 4.0;
            std::string points;
            for (int i = 0; i < count; ++i) {
                const ModelRow& model = rows[static_cast<std::size_t>(i)].models[m];
                const PlayStats& stats = panel == 0 ? model.atStart : model.affordable;
                const double px = x(i) + shift;
                svg << format("<line x1='%.1f' x2='%.1f' y1='%.1f' y2='%.1f' stroke='%s' stroke-opacity='0.5'/>", px, px,
                              y(stats.low()), y(stats.high()), colour)
                    << format("<circle cx='%.1f' cy='%.1f' r='3' fill='%s'/>", px, y(stats.winRate()), colour);
                points += format("%.1f,%.1f ", px, y(stats.winRate()));
                const bool lastOfLocation = i + 1 == count || rows[static_cast<std::size_t>(i + 1)].location !=
                                                                   rows[static_cast<std::size_t>(i)].location;
                if (lastOfLocation) {
                    svg << "<polyline fill='none' stroke='" << colour << "' stroke-width='1.5' points='" << points << "'/>";
                    points.clear();
                }
            }
        }
    }
    svg << "</svg>\n";
    return svg.str();
}
