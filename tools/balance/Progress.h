#pragma once
// Progress on standard error while the battles are played: battles done, stage runs done, time
// gone and left (at most one line every five seconds between stage runs), and each stage's
// results as they come.
#include <chrono>
#include <functional>
#include <string>

struct ModelRow;

class Progress {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using Out = std::function<void(const std::string& line)>;

    // Quiet, it writes nothing; the clock and the output are the real ones unless given.
    Progress(long battles, int stageRuns, bool quiet, Clock clock = {}, Out out = {});

    void battleDone();
    // `what`: the stage run just done, in words.
    void stageDone(const std::string& what);
    // A line of results.
    void note(const std::string& line);
    double minutes() const;

    // One player's results on a stage, at the starting and at the affordable upgrades.
    static std::string resultLine(int location, int stage, const std::string& player, const ModelRow& model);

private:
    void show(std::chrono::steady_clock::time_point now);

    long total_;
    long done_ = 0;
    int stages_;
    int stagesDone_ = 0;
    bool quiet_;
    Clock clock_;
    Out out_;
    std::string last_;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point shown_{};
};
