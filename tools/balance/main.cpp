// Balance report: plays every stage many times with every player model, in worker processes that
// each run the game in-process, at the starting upgrades and at the upgrades each player can
// afford by then, and writes the report.
//
//   tb_balance [--runs N] [--start-runs N] [--jobs N] [--players A,B,...] [--seeds tuning|reporting]
//              [--tables DIR] [--stages L-S,...] [--out FILE.md] [--chart FILE.png] [--resources DIR]
//              [--limit SECONDS] [--levels P/H/R/C] [--outcomes FILE.csv] [--start-only] [--quiet]
// --tables plays on table files that replace the packaged ones (to try a tuning); --start-only plays
// at the starting upgrades only and prints one line a stage and player instead of writing the report;
// --levels plays the affordable runs at the levels given instead of the earned ones, to try one stage alone;
// --outcomes writes every battle's outcome, one line each, to see how a stage is lost.
// The tuning seeds and the reporting seeds never meet.
#include <json/reader.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BattleRun.h"
#include "Battle/HumanSkill.h"
#include "Report.h"
#include "UpgradePlan.h"
#include "WorkerPool.h"

namespace fs = std::filesystem;

namespace {

constexpr long kReportingSeeds = 10'000'000;  // the reporting range starts here; the tuning one at 0
// The highest block, that of stage 3-10, begins at 3,000,000 and ends before 3,100,000, so the
// tuning range stays well below kReportingSeeds.
constexpr long kSeedsPerStage = 100'000;      // start runs, then affordable ones from half way
constexpr const char* kUsage =
    "usage: tb_balance [--runs N] [--start-runs N] [--jobs N] [--players A,B,...] [--seeds tuning|reporting] "
    "[--tables DIR] [--stages L-S,...] [--out FILE.md] [--chart FILE.png] [--resources DIR] [--limit SECONDS] "
    "[--levels P/H/R/C] [--outcomes FILE.csv] [--start-only] [--quiet]\n"
    "players: built-in and the human-like levels (practised, beginner); the first is the one the requirements are for\n";

struct Options {
    int runs = 100;
    int startRuns = 0;  // runs at the starting upgrades; 0: as many as `runs`
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    int limitSeconds = 300;
    std::vector<std::string> players{"practised", "beginner", "built-in"};
    bool reportingSeeds = true;
    std::string tables;
    std::string resources;
    std::string out = "docs/balance.md";
    std::string chart = "docs/balance.png";
    std::vector<std::pair<int, int>> stages;
    std::string command = "tb_balance";
    bool startOnly = false;
    std::optional<UpgradeLevels> fixedLevels;  // affordable runs at these levels, not the earned ones
    std::string outcomes;                      // a CSV file of every battle, when given
    bool quiet = false;  // no progress lines
};

// Keeps empty items: "a,,b" gives three, and an empty list gives one empty item, so a stray comma
// reaches the callers' checks instead of vanishing.
std::vector<std::string> splitList(const std::string& list) {
    std::vector<std::string> items;
    std::size_t at = 0;
    while (at <= list.size()) {
        const std::size_t comma = std::min(list.find(',', at), list.size());
        items.push_back(list.substr(at, comma - at));
        at = comma + 1;
    }
    return items;
}

// Appends to `stages` in the order given, repeats included, and main plays them in that order. It
// stops at the first item outside 1-1 to 3-10; the ones before it stay in the list.
bool parseStages(const std::string& list, std::vector<std::pair<int, int>>& stages) {
    for (const std::string& item : splitList(list)) {
        int location = 0, stage = 0;
        if (std::sscanf(item.c_str(), "%d-%d", &location, &stage) != 2 || location < 1 || location > 3 || stage < 1 ||
            stage > 10) {
            return false;
        }
        stages.emplace_back(location, stage);
    }
    return true;
}

bool knownPlayer(const std::string& name) { return name == "built-in" || HumanSkill::find(name); }

// Goes from left to right, so a repeated option takes its last value, except --stages, which adds
// to the list. False sends main to the usage text; the limits on the numbers are checked together
// at the end.
bool parseOptions(int argc, char** argv, Options& options) {
    const fs::path self = fs::absolute(argv[0]).parent_path();
    // A program in a directory named tools finds Resources beside that directory,
    // /x/tools/tb_balance giving /x/Resources; from anywhere else it is looked for next to the
    // program.
    options.resources = (self.filename() == "tools" ? self.parent_path() : self) / "Resources";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The two switches without a value are dealt with first, because everything below takes
        // the next argument as its value. --quiet is not added to the command, as it only silences
        // lines on standard error.
        if (arg == "--start-only" || arg == "--quiet") {
            (arg == "--quiet" ? options.quiet : options.startOnly) = true;
            if (arg == "--start-only") options.command += " " + arg;
            continue;
        }
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        // atoi turns text that is no number into 0. The check at the end turns that down for the
        // runs, the jobs and the limit, while for --start-runs 0 means as many as `runs`.
        if (arg == "--runs") options.runs = std::atoi(value.c_str());
        else if (arg == "--start-runs") options.startRuns = std::atoi(value.c_str());
        else if (arg == "--jobs") options.jobs = std::atoi(value.c_str());
        else if (arg == "--limit") options.limitSeconds = std::atoi(value.c_str());
        else if (arg == "--tables") options.tables = fs::absolute(value);
        else if (arg == "--resources") options.resources = fs::absolute(value);
        else if (arg == "--out") options.out = value;
        else if (arg == "--chart") options.chart = value;
        else if (arg == "--outcomes") options.outcomes = value;
        else if (arg == "--players") {
            options.players = splitList(value);
            if (!std::all_of(options.players.begin(), options.players.end(), knownPlayer)) return false;
        } else if (arg == "--seeds") {
            if (value != "tuning" && value != "reporting") return false;
            options.reportingSeeds = value == "reporting";
        } else if (arg == "--stages") {
            if (!parseStages(value, options.stages)) return false;
        } else if (arg == "--levels") {
            UpgradeLevels fixed;
            auto& l = fixed.level;
            // All four levels are needed, in the shop's order: 3/3/2/2 passes, while 3/3/2 or a
            // level of 0 or 11 is refused.
            if (std::sscanf(value.c_str(), "%d/%d/%d/%d", &l[0], &l[1], &l[2], &l[3]) != 4 ||
                !std::all_of(l.begin(), l.end(), [](int v) { return v >= 1 && v <= 10; })) {
                return false;
            }
            options.fixedLevels = fixed;
        } else {
            return false;
        }
        // Where files lie and how many workers share the battles is left out of the command the
        // report quotes; what shapes the battles, such as seeds, tables and levels, goes in.
        if (arg != "--resources" && arg != "--out" && arg != "--chart" && arg != "--jobs" && arg != "--outcomes") {
            options.command += " " + arg + " " + value;
        }
    }
    // The order, 1-1 up to 3-10, matters: main carries each player's medals from one stage to the
    // next.
    if (options.stages.empty()) {
        for (int location = 1; location <= 3; ++location) {
            for (int stage = 1; stage <= 10; ++stage) options.stages.emplace_back(location, stage);
        }
    }
    if (options.startRuns == 0) options.startRuns = options.runs;
    // Both kinds of run must stay below 50,000 because each owns half of a stage's 100,000 seeds;
    // more would run into the seeds of the other half or of the next stage.
    return options.runs > 0 && options.startRuns > 0 && options.runs < kSeedsPerStage / 2 &&
           options.startRuns < kSeedsPerStage / 2 && options.jobs > 0 && options.limitSeconds > 0 && !options.players.empty();
}

// A missing file reads as empty text and leaves no array, so callers test isArray() rather than
// get an error from here.
Json::Value readTable(const std::string& dir, const std::string& name) {
    std::ifstream in(fs::path(dir) / name, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Json::Value root;
    Json::Reader().parse(text, root, false);
    return root;
}

// Sorts its own copy. With an even count it takes the upper of the two middle values: 10, 20, 30
// and 40 give 30.
int median(std::vector<int> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Medals come in steps of a pack's price, so a median jumps a whole step between two seed ranges; the mean does not.
int roundedMean(const std::vector<int>& values) {
    if (values.empty()) return 0;
    const double sum = std::accumulate(values.begin(), values.end(), 0.0);
    return static_cast<int>(std::lround(sum / static_cast<double>(values.size())));
}

// The cheapest packs of men and balls: what a player buys to start the next battle as he started this one.
struct Restock {
    int men = 3;
    int balls = 30;
    int manPack = 1, manPrice = 0;
    int ballPack = 1, ballPrice = 0;
    // Packs are bought whole, so what is missing is rounded up: with 30 balls to restore, 4 left
    // and packs of 10, (26 + 9) / 10 gives 3 packs. Ending with more than at the start costs
    // nothing, as the shortfall stops at 0. The pack sizes are divisors and must be at least 1.
    int cost(const BattleOutcome& o) const {
        const int manPacks = (std::max(0, men - o.menLeft) + manPack - 1) / manPack;
        const int ballPacks = (std::max(0, balls - o.ballsLeft) + ballPack - 1) / ballPack;
        return manPacks * manPrice + ballPacks * ballPrice;
    }
};

PlayStats summarise(std::vector<BattleOutcome>::const_iterator from, std::vector<BattleOutcome>::const_iterator to,
                    const Restock& restock) {
    PlayStats stats;
    std::vector<int> seconds, winSeconds, medals, restocks;
    int stars = 0, throws = 0, hits = 0;
    int failed = 0;
    for (auto o = from; o != to; ++o) {
        // Battles that did not run are left out of `runs` as well, so they do not pull down the
        // win rate; they only show up in the message below.
        if (!o->ran) {
            ++failed;
            continue;
        }
        stats.runs += 1;
        stats.unfinished += o->finished ? 0 : 1;
        seconds.push_back(o->seconds);
        throws += o->throws;
        hits += o->hits;
        if (o->won) {
            stats.wins += 1;
            stars += o->stars;
            winSeconds.push_back(o->seconds);
            medals.push_back(o->medals);
            restocks.push_back(restock.cost(*o));
        }
    }
    if (failed > 0) std::fprintf(stderr, "tb_balance: %d runs failed\n", failed);
    stats.medianSeconds = median(seconds);
    stats.medianWinSeconds = median(winSeconds);
    stats.meanMedals = roundedMean(medals);
    stats.meanRestock = roundedMean(restocks);
    stats.meanStars = stats.wins > 0 ? static_cast<double>(stars) / stats.wins : 0.0;
    // Pooled over all throws, not averaged per battle: 1 hit in 2 throws and 9 in 10 give 10 / 12,
    // about 0.83, where the mean of the two rates would be 0.70.
    stats.accuracy = throws > 0 ? static_cast<double>(hits) / throws : 0.0;
    return stats;
}

// One line a battle: how it went, for looking into a stage.
class OutcomeLog {
public:
    // Without a file name, or when the file cannot be opened, the stream stays closed and `add`
    // does nothing, so callers need no test of their own and the run goes on.
    explicit OutcomeLog(const std::string& file) {
        if (file.empty()) return;
        out_.open(file);
        if (!out_.is_open()) {
            std::fprintf(stderr, "tb_balance: cannot write %s; the battles are not listed\n", file.c_str());
            return;
        }
        out_ << "stage,player,upgrades,levels,seed,finished,won,seconds,men_left,balls_left,throws,hits,hits_taken,medals\n";
    }
    void add(const std::vector<BattleSetup>& setups, const std::vector<BattleOutcome>& outcomes, bool affordable) {
        if (!out_.is_open()) return;
        for (std::size_t i = 0; i < setups.size() && i < outcomes.size(); ++i) {
            const BattleSetup& b = setups[i];
            const BattleOutcome& o = outcomes[i];
            if (!o.ran) continue;
            const auto& l = b.levels.level;
            out_ << b.location << '-' << b.stage << ',' << b.player << ',' << (affordable ? "affordable" : "start") << ','
                 << l[0] << '/' << l[1] << '/' << l[2] << '/' << l[3] << ',' << b.seed << ',' << o.finished << ','
                 << o.won << ',' << o.seconds << ',' << o.menLeft << ',' << o.ballsLeft << ',' << o.throws << ','
                 << o.hits << ',' << o.hitsTaken << ',' << o.medals << '\n';
        }
    }

private:
    std::ofstream out_;
};

// Seeds of their own for each range, stage, kind of run and run.
void addSetups(std::vector<BattleSetup>& setups, int runs, BattleSetup base, int location, int stage, bool affordable,
               bool reporting) {
    base.location = location;
    base.stage = stage;
    // Stage 2-3 at the affordable upgrades in the reporting range: 10,000,000 + 100,000 * 13 +
    // 50,000 = 11,350,000, so its seeds start at 11,350,001. The player has no part in the sum, so
    // all players get the same seeds on a stage.
    const long first = (reporting ? kReportingSeeds : 0) + kSeedsPerStage * ((location - 1) * 10 + stage) +
                       (affordable ? kSeedsPerStage / 2 : 0);
    for (int run = 0; run < runs; ++run) {
        base.seed = first + run + 1;
        setups.push_back(base);
    }
}

// Progress on standard error: battles done, stages done, time gone and left.
class Progress {
public:
    Progress(long total, int stages, bool quiet)
        : total_(total), stages_(stages), quiet_(quiet), started_(std::chrono::steady_clock::now()) {}

    // Runs after each answered battle, hence the 5 seconds between lines. shown_ starts at the
    // clock's zero, which normally lets the first battle print at once.
    void battleDone() {
        ++done_;
        const auto now = std::chrono::steady_clock::now();
        if (now - shown_ >= std::chrono::seconds(5)) show(now);
    }
    // Prints without waiting for the 5 seconds, and by setting shown_ also puts off the next line
    // from `battleDone`.
    void stageDone(const std::string& what) {
        ++stagesDone_;
        last_ = what;
        show(std::chrono::steady_clock::now());
    }
    double minutes() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count() / 60.0;
    }

private:
    void show(std::chrono::steady_clock::time_point now) {
        shown_ = now;
        if (quiet_) return;
        const double gone = std::chrono::duration<double>(now - started_).count();
        // Assumes the rest goes at the average pace so far: 300 of 1,200 battles in 60 seconds is
        // 0.2 seconds each, so the other 900 need about 180. Before the first battle there is no
        // pace, and 0 is shown.
        const double left = done_ > 0 ? gone / static_cast<double>(done_) * static_cast<double>(total_ - done_) : 0.0;
        std::fprintf(stderr, "tb_balance: %ld of %ld battles, %d of %d stage runs done%s%s, %dm%02ds gone, about %dm%02ds left\n",
                     done_, total_, stagesDone_, stages_, last_.empty() ? "" : " (last ", last_.empty() ? "" : (last_ + ")").c_str(),
                     static_cast<int>(gone) / 60, static_cast<int>(gone) % 60, static_cast<int>(left) / 60,
                     static_cast<int>(left) % 60);
    }

    long total_;
    long done_ = 0;
    int stages_;
    int stagesDone_ = 0;
    bool quiet_;
    std::string last_;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point shown_{};
};

std::string noteOf(const std::string& player) {
    // Null here means the built-in player, the one name knownPlayer accepts without a skill behind
    // it.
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
    // snprintf cuts the text off at 599 characters rather than overrun the array, so a longer
    // wording needs a larger one. Shares are stored as fractions and shown as per cent: a
    // holdError of 0.05 reads 5%.
    char text[600];
    std::snprintf(text, sizeof text,
                  "sees the field %d ms late, drags at %.0f points a second, waits %d ms between throws, holds off by "
                  "%.0f%% (one standard deviation; a full gauge exactly), misjudges an enemy's middle by %.0f points, "
                  "%s, knows the holds for powers %s, watches a ball's straight line %d ms ahead and notices %.0f%% of "
                  "them, fetches pick-ups close by and farther ones below %d balls, waits with a full gauge where a hidden "
                  "enemy last stood in the open",
                  skill->sightMs, skill->dragSpeed, skill->pauseMs, skill->holdError * 100.0, skill->aimError,
                  skill->leads ? "leads a walking enemy" : "aims where he sees an enemy", holds.c_str(), skill->dodgeMs,
                  skill->dodgeShare * 100.0, skill->fewBalls);
    return text;
}

}  // namespace

// Plays all stages at the starting upgrades first, then again in order at the upgrades each player
// can pay for, and joins both in one row per stage. Returns 2 for a bad command line, 1 when the
// resources or tables cannot be used or the chart could not be drawn, and 0 otherwise.
int main(int argc, char** argv) {
    // Looked for ahead of the parsing, so help is given whatever else is on the line.
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Without the pictures every man and ball would be of no size, and no battle would be the game's.
    if (!fs::is_directory(fs::path(options.resources) / "img")) {
        std::fprintf(stderr, "tb_balance: no packaged resources in %s (--resources DIR)\n", options.resources.c_str());
        return 1;
    }
    // With --tables the prices and starting values are read from the same directory that the pool
    // passes on to the workers, so upgrades and battles belong to one tuning.
    const std::string dat = options.tables.empty() ? options.resources + "/dat" : options.tables;
    UpgradePlan plan;
    const Json::Value init = readTable(dat, "init.dat");
    const Json::Value enemies = readTable(dat, "stage_enemy.dat");
    if (!plan.load(dat) || !init.isArray() || init.empty() || !enemies.isArray()) {
        std::fprintf(stderr, "tb_balance: cannot read the tables in %s\n", dat.c_str());
        return 1;
    }
    BattleSetup base;
    base.limitSeconds = options.limitSeconds;
    base.men = init[0]["MAN_CNT"].asInt();
    base.balls = init[0]["BALL_CNT"].asInt();
    // A level missing from the table reads as 0 and is raised to 1, the lowest level that the
    // price ladders know.
    for (int u = 0; u < 4; ++u) base.levels.level[u] = std::max(1, init[0][UpgradePlan::kLevelKeys[u]].asInt());
    const Json::Value men = readTable(dat, "buy_man.dat");
    const Json::Value balls = readTable(dat, "buy_ball.dat");
    Restock restock;
    restock.men = base.men;
    restock.balls = base.balls;
    // These two tables are optional: without them the packs of 1 at price 0 stay in place and
    // restocking counts as free.
    if (men.isArray() && !men.empty() && balls.isArray() && !balls.empty()) {
        // A missing or zero NUM becomes 1, because `cost` divides by it.
        restock.manPack = std::max(1, men[0]["NUM"].asInt());
        restock.manPrice = men[0]["NEED_MEDAL"].asInt();
        restock.ballPack = std::max(1, balls[0]["NUM"].asInt());
        restock.ballPrice = balls[0]["NEED_MEDAL"].asInt();
    }
    // Points into `enemies`, which therefore has to stay alive and unchanged as long as the map is
    // used.
    std::map<std::pair<int, int>, const Json::Value*> stageRecords;
    for (const Json::Value& record : enemies) {
        const auto key = std::make_pair(record["LOCATION_NO"].asInt(), record["STAGE_NO"].asInt());
        // The first record of a stage wins; later ones for the same stage are passed over.
        if (!stageRecords.count(key)) stageRecords[key] = &record;
    }

    const std::size_t players = options.players.size();
    const int stageCount = static_cast<int>(options.stages.size());
    // With the default options, 3 players * 30 stages * (100 + 100) runs make 18,000 battles.
    const long total = static_cast<long>(players) * stageCount *
                       (options.startRuns + (options.startOnly ? 0 : options.runs));
    // A stage is played twice over, at the starting and at the affordable upgrades.
    Progress progress(total, stageCount * (options.startOnly ? 1 : 2), options.quiet);
    // Starts no process yet: each call of `playAll` brings up workers of its own.
    const WorkerPool pool(options.jobs, options.resources, options.tables);
    OutcomeLog outcomeLog(options.outcomes);

    // At the starting upgrades every stage is independent: all runs at once, stage by stage for the progress.
    std::vector<std::vector<PlayStats>> atStart(options.stages.size(), std::vector<PlayStats>(players));
    for (std::size_t s = 0; s < options.stages.size(); ++s) {
        const auto [location, stage] = options.stages[s];
        std::vector<BattleSetup> setups;
        // Player after player, each with startRuns setups in a row; the slices taken below rely on
        // this layout.
        for (const std::string& player : options.players) {
            BattleSetup setup = base;
            setup.player = player;
            addSetups(setups, options.startRuns, setup, location, stage, false, options.reportingSeeds);
        }
        const auto outcomes = pool.playAll(setups, [&] { progress.battleDone(); });
        outcomeLog.add(setups, outcomes, false);
        for (std::size_t p = 0; p < players; ++p) {
            // With 100 runs the second player's slice is outcomes 100 to 199, whichever workers
            // played them.
            atStart[s][p] = summarise(outcomes.begin() + static_cast<long>(p) * options.startRuns,
                                      outcomes.begin() + static_cast<long>(p + 1) * options.startRuns, restock);
            if (options.startOnly) {
                const PlayStats& st = atStart[s][p];
                std::printf("%d-%d %-9s wins %d runs %d (%.0f%%, %.0f-%.0f) median %d unfinished %d accuracy %.2f\n",
                            location, stage, options.players[p].c_str(), st.wins, st.runs, st.winRate() * 100,
                            st.low() * 100, st.high() * 100, st.medianSeconds, st.unfinished, st.accuracy);
                // Lets each line appear at once even when the output goes to a file or a pipe.
                std::fflush(stdout);
            }
        }
        progress.stageDone(std::to_string(location) + "-" + std::to_string(stage) + " at the starting upgrades");
    }
    if (options.startOnly) return 0;

    // At the affordable upgrades each stage depends on the medals each player won on the ones before it.
    std::vector<StageRow> rows;
    const int startMedals = init[0]["MEDAL_CNT"].asInt();
    // `earned` never goes down and is what the report shows as medals before a stage; `purse` is
    // what is left of it after buying upgrades.
    std::vector<int> earned(players, startMedals), purse(players, startMedals);
    std::vector<UpgradeLevels> levels(players, base.levels);
    // One stage at a time, because the upgrades for the next depend on this one's result. A stage
    // left out by --stages brings no medals, so a late stage played alone is met with only what
    // the starting medals buy, unless --levels sets the upgrades.
    for (std::size_t s = 0; s < options.stages.size(); ++s) {
        const auto [location, stage] = options.stages[s];
        StageRow row;
        row.location = location;
        row.stage = stage;
        if (const auto it = stageRecords.find({location, stage}); it != stageRecords.end()) {
            row.timeAttack = (*it->second)["MODE"].asInt() == 1;
            row.timeLimit = (*it->second)["REMAIN_TIME"].asInt();
        }
        std::vector<BattleSetup> setups;
        for (std::size_t p = 0; p < players; ++p) {
            // `spend` leaves the change in purse[p], and the levels carry over, so upgrades once
            // bought are kept for later stages. Fixed levels bypass the shop and leave the purse
            // untouched.
            levels[p] = options.fixedLevels ? *options.fixedLevels : plan.spend(levels[p], purse[p]);
            BattleSetup setup = base;
            setup.player = options.players[p];
            setup.levels = levels[p];
            addSetups(setups, options.runs, setup, location, stage, true, options.reportingSeeds);
        }
        const auto outcomes = pool.playAll(setups, [&] { progress.battleDone(); });
        outcomeLog.add(setups, outcomes, true);
        for (std::size_t p = 0; p < players; ++p) {
            ModelRow model;
            model.atStart = atStart[s][p];
            model.affordableLevels = levels[p];
            // Read before this stage's medals are added below, so it is what the player had earned
            // on arriving here.
            model.medalsBefore = earned[p];
            model.affordable = summarise(outcomes.begin() + static_cast<long>(p) * options.runs,
                                         outcomes.begin() + static_cast<long>(p + 1) * options.runs, restock);
            // Each stage pays out once, as an average win less the restocking: 120 medals and 45
            // for restocking add 75 to both totals. With 30 and 45 the result stops at 0, so a
            // costly stage never takes medals away. Without a single win both means are 0 and
            // nothing is added, yet the player still goes on to the next stage.
            const int net = std::max(0, model.affordable.meanMedals - model.affordable.meanRestock);
            earned[p] += net;
            purse[p] += net;
            row.models.push_back(model);
        }
        if (!options.quiet) {
            for (std::size_t p = 0; p < players; ++p) {
                const ModelRow& m = row.models[p];
                std::fprintf(stderr, "%d-%d %-9s win %3.0f%% / %3.0f%%, median %d s / %d s, levels %d/%d/%d/%d\n", location,
                             stage, options.players[p].c_str(), m.atStart.winRate() * 100, m.affordable.winRate() * 100,
                             m.atStart.medianSeconds, m.affordable.medianSeconds, m.affordableLevels.level[0],
                             m.affordableLevels.level[1], m.affordableLevels.level[2], m.affordableLevels.level[3]);
            }
        }
        rows.push_back(row);
        progress.stageDone(std::to_string(location) + "-" + std::to_string(stage) + " at the affordable upgrades");
    }

    ReportContext context;
    context.models = options.players;
    for (const std::string& player : options.players) context.modelNotes.push_back(noteOf(player));
    context.runsPerStage = options.runs;
    context.startRunsPerStage = options.startRuns;
    context.limitSeconds = options.limitSeconds;
    context.startMen = base.men;
    context.startBalls = base.balls;
    context.seeds = options.reportingSeeds ? "the reporting range (from 10,000,000), which the tuning never used"
                                           : "the tuning range (below 10,000,000)";
    char rule[160];
    std::snprintf(rule, sizeof rule, "%d medals a man, %d medals for %d balls, back to %d men and at least %d balls",
                  restock.manPrice / restock.manPack, restock.ballPrice, restock.ballPack, restock.men, restock.balls);
    context.restockRule = rule;
    context.command = options.command;
    context.runMinutes = progress.minutes();
    context.workers = options.jobs;
    const fs::path chart = options.chart;
    std::ofstream(options.out) << markdownReport(rows, context, chart.filename().string());
    // Only a step on the way: docs/balance.png is drawn from docs/balance.svg, which is removed
    // again whether or not the drawing worked.
    const fs::path svg = fs::path(chart).replace_extension(".svg");
    // The temporary stream closes at the end of this statement, so the converter finds the whole
    // drawing on disk when it starts.
    std::ofstream(svg) << chartSvg(rows, options.players);
    const bool drawn = runProgram({"rsvg-convert", "--format=png", "--output=" + chart.string(), svg.string()}) == 0;
    fs::remove(svg);
    if (!drawn) std::fprintf(stderr, "tb_balance: rsvg-convert could not draw %s\n", chart.c_str());
    std::printf("wrote %s and %s in %.1f minutes\n", options.out.c_str(), chart.c_str(), context.runMinutes);
    // For the person at the terminal only: a requirement that is not met does not change the exit
    // code.
    for (const auto& [what, met] : curveChecks(rows, options.players)) {
        std::printf("%s %s\n", met ? "met:    " : "NOT MET:", what.c_str());
    }
    return drawn ? 0 : 1;
}
