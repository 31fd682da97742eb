#include "CampaignReport.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <sstream>

#include "Statistics.h"

namespace {

constexpr const char* kHeading = "## The campaign";
constexpr int kHour = 3600;

std::string format(const char* pattern, ...) {
    char text[512];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(text, sizeof text, pattern, args);
    va_end(args);
    return text;
}

std::string hours(int seconds) { return format("%d:%02d", seconds / kHour, seconds % kHour / 60); }

std::string share(int part, int whole) { return format("%.0f%%", whole > 0 ? 100.0 * part / whole : 0.0); }

std::string stageName(StageId stage) { return format("%d-%d", stage.first, stage.second); }

std::string groupName(const CampaignSummary& s) {
    return s.present > 0 ? s.player + ", present " + std::to_string(s.present) : s.player + ", no present";
}

const CampaignSummary* find(const std::vector<CampaignSummary>& summaries, const std::string& player) {
    for (const CampaignSummary& s : summaries) {
        if (s.player == player && s.present == 0) return &s;
    }
    return nullptr;
}

}  // namespace

int CampaignSummary::Clearing::within(int limit) const {
    return static_cast<int>(std::count_if(seconds.begin(), seconds.end(), [limit](int s) { return s <= limit; }));
}

namespace {

// `since`: the mark the clearing is counted from, null for the new save.
CampaignSummary::Clearing clearingOf(const CampaignGroup& group, int location, bool sinceLocationBefore) {
    CampaignSummary::Clearing clearing;
    std::vector<int> battles;
    for (const CampaignRun& run : group.runs) {
        const auto& marks = run.clearedAt();
        const CampaignRun::Mark& mark = marks[static_cast<std::size_t>(location - 1)];
        if (mark.battles < 0) continue;
        const CampaignRun::Mark from = sinceLocationBefore && location > 1 ? marks[static_cast<std::size_t>(location - 2)]
                                                                            : CampaignRun::Mark{0, 0};
        battles.push_back(mark.battles - from.battles);
        clearing.seconds.push_back(mark.seconds - from.seconds);
    }
    clearing.cleared = static_cast<int>(battles.size());
    clearing.medianBattles = median(battles);
    clearing.p90Battles = percentile(battles, 0.9);
    clearing.medianSeconds = median(clearing.seconds);
    clearing.p90Seconds = percentile(clearing.seconds, 0.9);
    return clearing;
}

}  // namespace

CampaignSummary summarise(const CampaignGroup& group) {
    CampaignSummary s;
    s.player = group.player;
    s.present = group.present;
    s.runs = static_cast<int>(group.runs.size());
    for (int l = 1; l <= 3; ++l) s.locations[l - 1] = clearingOf(group, l, true);
    s.campaign = clearingOf(group, 3, false);
    int continues = 0;
    std::map<StageId, CampaignSummary::SentBack> sent;
    for (const CampaignRun& run : group.runs) {
        s.stuck += run.stuck() ? 1 : 0;
        s.failed += run.failed() ? 1 : 0;
        s.atCap += !run.cleared() && !run.stuck() && !run.failed() ? 1 : 0;
        continues += run.continuesPaid();
        for (const auto& [stage, times] : run.sentBack()) {
            CampaignSummary::SentBack& entry = sent[stage];
            entry.stage = stage;
            entry.runs += 1;
            entry.times += times;
        }
    }
    s.continuesPerRun = s.runs > 0 ? static_cast<double>(continues) / s.runs : 0.0;
    for (const auto& [stage, entry] : sent) s.sentBack.push_back(entry);
    std::stable_sort(s.sentBack.begin(), s.sentBack.end(), [](const auto& a, const auto& b) {
        return a.runs != b.runs ? a.runs > b.runs : a.times > b.times;
    });
    return s;
}

std::vector<std::pair<std::string, bool>> campaignChecks(const std::vector<CampaignSummary>& summaries) {
    std::vector<std::pair<std::string, bool>> checks;
    if (const CampaignSummary* p = find(summaries, "practised")) {
        const auto& all = p->campaign;
        checks.emplace_back(format("practised clears the campaign in at least 95%% of runs (%s)",
                                   share(all.cleared, p->runs).c_str()),
                            all.cleared * 100 >= 95 * p->runs);
        // A median over the runs that cleared stands for all of them only when most did.
        checks.emplace_back(format("practised: median play time to clear the campaign at most 5:00 (%s)",
                                   all.cleared > 0 ? hours(all.medianSeconds).c_str() : "none cleared"),
                            all.cleared * 2 > p->runs && all.medianSeconds <= 5 * kHour);
        for (int l = 0; l < 3; ++l) {
            const auto& location = p->locations[l];
            checks.emplace_back(format("practised: median play time of location %d at most 2:00 (%s)", l + 1,
                                       location.cleared > 0 ? hours(location.medianSeconds).c_str() : "none cleared"),
                                location.cleared * 2 > p->runs && location.medianSeconds <= 2 * kHour);
        }
    }
    if (const CampaignSummary* b = find(summaries, "beginner")) {
        checks.emplace_back(format("beginner clears location 1 within 5:00 of play in at least 80%% of runs (%s)",
                                   share(b->locations[0].within(5 * kHour), b->runs).c_str()),
                            b->locations[0].within(5 * kHour) * 100 >= 80 * b->runs);
        checks.emplace_back(format("beginner clears the campaign within 20:00 of play in at least 50%% of runs (%s)",
                                   share(b->campaign.within(20 * kHour), b->runs).c_str()),
                            b->campaign.within(20 * kHour) * 100 >= 50 * b->runs);
    }
    int stuck = 0;
    for (const CampaignSummary& s : summaries) stuck += s.present == 0 ? s.stuck : 0;
    checks.emplace_back(format("no run gets stuck (%d stuck)", stuck), stuck == 0);
    return checks;
}

std::string campaignMarkdown(const std::vector<CampaignSummary>& summaries, const CampaignContext& context,
                             const std::string& chartName) {
    std::ostringstream out;
    out << kHeading << "\n\n"
        << "Each run plays the whole campaign from a new save, as a person does: the next open stage on the map, "
        << "in the game itself, whose own rules award the medals and send a lost battle back to the first stage of "
        << "its location. After a loss the run pays the continue offer when it keeps what buying back needs "
        << "beyond its price, and otherwise goes back. Between battles it buys back to " << CampaignRules::kMen
        << " men and at least " << CampaignRules::kBalls << " balls what it can (" << context.restockRule
        << "; balls first), then upgrades as the report's sensible player does with "
        << (context.reserve > 0 ? format("what stays above %d medals", context.reserve) : std::string("all that is left"))
        << "; when it cannot buy back the whole stock it replays the earlier stage whose battles have paid it best "
        << "so far. A battle still running after " << context.limitSeconds
        << " s is given up from the pause menu (nothing lost but what it used). No store. A run whose battles, begun "
        << "without a ball, leave it none again and again (" << context.dryBattles << " in a row) is stuck; a run ends there, when the campaign is cleared, or after " << context.cap
        << " battles. Play time: battle lengths plus " << CampaignRules::kScreenSeconds << " s a battle for the "
        << "screens between. With the present, it brings its medals once every " << context.presentEvery
        << " battles. Seeds: " << context.seeds << "; run N of every player plays on the same seeds.\n\n"
        << "Generated by `" << context.command << "` in " << format("%.1f", context.runMinutes) << " minutes with "
        << context.workers << " worker processes; do not edit by hand.\n\n"
        << "### Requirements, without a store and without the present\n\n";
    for (const auto& [what, met] : campaignChecks(summaries)) out << "- " << (met ? "[x] " : "[ ] ") << what << "\n";
    out << "\n### Runs that clear\n\nShare of runs that clear each location within the cap; what it took, over the "
        << "runs that cleared it, from entering the location (for the campaign, from the new save): battles and "
        << "play time (h:mm), median / 90th percentile.\n\n"
        << "| player | runs | location 1 | location 2 | location 3 | campaign battles | campaign play time | "
        << "location 1 play time | location 2 play time | location 3 play time | stuck | at the cap | continues a run |\n"
        << "|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const CampaignSummary& s : summaries) {
        out << "| " << groupName(s) << " | " << s.runs << " |";
        for (const auto& l : s.locations) out << " " << share(l.cleared, s.runs) << " |";
        const auto& c = s.campaign;
        out << " " << (c.cleared > 0 ? format("%d / %d", c.medianBattles, c.p90Battles) : "-") << " | "
            << (c.cleared > 0 ? hours(c.medianSeconds) + " / " + hours(c.p90Seconds) : "-") << " |";
        for (const auto& l : s.locations) {
            out << " " << (l.cleared > 0 ? hours(l.medianSeconds) + " / " + hours(l.p90Seconds) + format(" (%d / %d)", l.medianBattles, l.p90Battles) : "-") << " |";
        }
        out << " " << s.stuck << " | " << s.atCap << " | " << format("%.1f", s.continuesPerRun) << " |\n";
    }
    out << "\nLocation play times carry their battles in brackets.";
    int failed = 0;
    for (const CampaignSummary& s : summaries) failed += s.failed;
    if (failed > 0) out << " Runs ended by a battle that could not be played: " << failed << ".";
    out << "\n\n### Where runs are sent back\n\nThe stages where most runs lost without paying the continue, with "
        << "the runs sent back from there at least once and the times in all.\n\n| player | stages |\n|---|---|\n";
    for (const CampaignSummary& s : summaries) {
        out << "| " << groupName(s) << " |";
        const std::size_t shown = std::min<std::size_t>(6, s.sentBack.size());
        for (std::size_t i = 0; i < shown; ++i) {
            const auto& e = s.sentBack[i];
            out << (i == 0 ? " " : ", ") << stageName(e.stage) << " " << e.runs << " runs (" << e.times << ")";
        }
        out << (shown == 0 ? " none |\n" : " |\n");
    }
    out << "\n### Medals over the campaign\n\nAfter each battle, the median over the runs still playing then of "
        << "the medals won so far, and of those owned once buying back and upgrades are done (dashed: with the "
        << "present).\n\n![medals over the campaign](" << chartName << ")\n";
    return out.str();
}

namespace {

using Trace = const std::vector<int>& (CampaignRun::*)() const;

// A median per battle, over the runs that reached it.
std::vector<int> medianLine(const CampaignGroup& group, Trace trace, int battles) {
    std::vector<int> line;
    for (int b = 0; b < battles; ++b) {
        std::vector<int> values;
        for (const CampaignRun& run : group.runs) {
            const std::vector<int>& t = (run.*trace)();
            if (b < static_cast<int>(t.size())) values.push_back(t[static_cast<std::size_t>(b)]);
        }
        if (values.empty()) break;
        line.push_back(median(values));
    }
    return line;
}

}  // namespace

std::string medalChartSvg(const std::vector<CampaignGroup>& groups) {
    constexpr int kWidth = 960;
    constexpr int kLeft = 70;
    constexpr int kRight = 30;
    constexpr int kPanelHeight = 220;
    constexpr int kTops[2] = {70, 360};
    constexpr int kHeight = 620;
    static const char* const kColours[] = {"#d33", "#2a2", "#36c", "#a3a", "#c80", "#088"};
    std::vector<int> lengths;
    for (const CampaignGroup& g : groups) {
        for (const CampaignRun& run : g.runs) lengths.push_back(static_cast<int>(run.medalTrace().size()));
    }
    const int battles = std::max(10, percentile(lengths, 0.9));
    const double plotW = kWidth - kLeft - kRight;
    const auto x = [&](int b) { return kLeft + plotW * b / battles; };
    std::ostringstream svg;
    svg << format("<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' font-family='sans-serif' font-size='12'>",
                  kWidth, kHeight)
        << "<rect width='100%' height='100%' fill='white'/>";
    std::map<std::string, int> colourOf;
    double legendX = kLeft;
    for (const CampaignGroup& group : groups) {
        const int colour = colourOf.emplace(group.player, static_cast<int>(colourOf.size())).first->second;
        const std::string dash = group.present > 0 ? " stroke-dasharray='6 4'" : "";
        const std::string name = group.player + (group.present > 0 ? " with present" : "");
        svg << format("<line x1='%.0f' x2='%.0f' y1='20' y2='20' stroke='%s' stroke-width='2'%s/><text x='%.0f' y='24'>%s</text>",
                      legendX, legendX + 24, kColours[colour % 6], dash.c_str(), legendX + 30, name.c_str());
        legendX += 50 + 7.0 * static_cast<double>(name.size());
    }
    const Trace traces[2] = {&CampaignRun::earnedTrace, &CampaignRun::medalTrace};
    const char* const titles[2] = {"Medals won so far (battles and presents), median over the runs still playing",
                                   "Medals owned after buying back and upgrades, median over the runs still playing"};
    for (int panel = 0; panel < 2; ++panel) {
        const int top = kTops[panel];
        std::vector<std::vector<int>> lines;
        int most = 100;
        for (const CampaignGroup& group : groups) {
            lines.push_back(medianLine(group, traces[panel], battles));
            for (const int m : lines.back()) most = std::max(most, m);
        }
        const int yStep = std::max(100, (most / 5 + 99) / 100 * 100);
        const int yTop = (most + yStep - 1) / yStep * yStep;
        const auto y = [&](int m) { return top + kPanelHeight * (1.0 - static_cast<double>(m) / yTop); };
        svg << format("<text x='%d' y='%d' font-size='15'>%s</text>", kLeft, top - 12, titles[panel]);
        for (int m = 0; m <= yTop; m += yStep) {
            svg << format("<line x1='%d' x2='%d' y1='%.1f' y2='%.1f' stroke='#ddd'/>", kLeft, kWidth - kRight, y(m), y(m))
                << format("<text x='%d' y='%.1f' text-anchor='end'>%d</text>", kLeft - 6, y(m) + 4, m);
        }
        const int xStep = std::max(10, battles / 8 / 10 * 10);
        for (int b = 0; b <= battles; b += xStep) {
            svg << format("<text x='%.1f' y='%d' text-anchor='middle'>%d</text>", x(b), top + kPanelHeight + 16, b);
        }
        svg << format("<text x='%d' y='%d' text-anchor='end'>battles</text>", kWidth - kRight, top + kPanelHeight + 32);
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const int colour = colourOf[groups[g].player];
            const std::string dash = groups[g].present > 0 ? " stroke-dasharray='6 4'" : "";
            std::string points;
            for (std::size_t b = 0; b < lines[g].size(); ++b) {
                points += format("%.1f,%.1f ", x(static_cast<int>(b) + 1), y(lines[g][b]));
            }
            svg << "<polyline fill='none' stroke='" << kColours[colour % 6] << "' stroke-width='1.5'" << dash
                << " points='" << points << "'/>";
        }
    }
    svg << "</svg>\n";
    return svg.str();
}

std::string campaignSectionOf(const std::string& page) {
    const std::size_t at = page.find(std::string("\n") + kHeading + "\n");
    return at == std::string::npos ? std::string() : page.substr(at + 1);
}

std::string withCampaignSection(const std::string& page, const std::string& section) {
    const std::size_t at = page.find(std::string("\n") + kHeading + "\n");
    std::string kept = at == std::string::npos ? page : page.substr(0, at + 1);
    if (section.empty()) return kept;
    if (!kept.empty() && kept.back() != '\n') kept += '\n';
    if (!kept.empty() && kept.size() >= 2 && kept.compare(kept.size() - 2, 2, "\n\n") != 0) kept += '\n';
    return kept + section;
}
