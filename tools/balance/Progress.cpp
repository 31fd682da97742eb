/*
 * Counts battles and stage runs and turns the counts into lines with an estimate of the time left.
 * A finished battle writes a line only when the last is five seconds old, a finished stage run
 * does so at once, and both go through show, which restarts that wait. Results passed to note skip
 * the wait, but quiet silences them too.
 */
#include "Progress.h"

#include <cstdio>

#include "Report.h"

namespace {

std::string minutesAndSeconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%dm%02ds", static_cast<int>(seconds) / 60, static_cast<int>(seconds) % 60);
    return text;
}

}  // namespace

// started_ reads clock_, so clock_ must stay declared before it in the class: members are
// initialised in the order of declaration.
Progress::Progress(long battles, int stageRuns, bool quiet, Clock clock, Out out)
    : total_(battles),
      stages_(stageRuns),
      quiet_(quiet),
      clock_(clock ? std::move(clock) : Clock(std::chrono::steady_clock::now)),
      out_(out ? std::move(out) : Out([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); })),
      started_(clock_()) {}

void Progress::battleDone() {
    ++done_;
    const auto now = clock_();
    if (now - shown_ >= std::chrono::seconds(5)) show(now);
}

void Progress::stageDone(const std::string& what) {
    ++stagesDone_;
    last_ = what;
    show(clock_());
}

void Progress::note(const std::string& line) {
    if (!quiet_) out_(line);
}

double Progress::minutes() const { return std::chrono::duration<double>(clock_() - started_).count() / 60.0; }

void Progress::show(std::chrono::steady_clock::time_point now) {
    shown_ = now;
    if (quiet_) return;
    const double gone = std::chrono::duration<double>(now - started_).count();
    // Assumes the remaining battles take as long as the mean so far: 50 of 200 done in 60 s gives
    // 60 / 50 * 150 = 180 s. Before the first battle is done there is no mean, and 0 is shown.
    const double left = done_ > 0 ? gone / static_cast<double>(done_) * static_cast<double>(total_ - done_) : 0.0;
    out_("tb_balance: " + std::to_string(done_) + " of " + std::to_string(total_) + " battles, " +
         std::to_string(stagesDone_) + " of " + std::to_string(stages_) + " stage runs done" +
         (last_.empty() ? "" : " (last " + last_ + ")") + ", " + minutesAndSeconds(gone) + " gone, about " +
         minutesAndSeconds(left) + " left");
}

std::string Progress::resultLine(int location, int stage, const std::string& player, const ModelRow& m) {
    char text[200];
    std::snprintf(text, sizeof text, "%d-%d %-9s win %3.0f%% / %3.0f%%, median %d s / %d s, levels %d/%d/%d/%d",
                  location, stage, player.c_str(), m.atStart.winRate() * 100, m.affordable.winRate() * 100,
                  m.atStart.medianSeconds, m.affordable.medianSeconds, m.affordableLevels.level[0],
                  m.affordableLevels.level[1], m.affordableLevels.level[2], m.affordableLevels.level[3]);
    return text;
}
