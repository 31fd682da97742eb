/*
 * Plays battles in forked child processes and collects their outcomes over pipes. Each worker has
 * two pipes: a Task goes down, a Report comes back, and it holds one battle at a time. playAll
 * starts workers as needed, hands each its next battle when its report arrives, and parks the ones
 * still usable in idle_ for a later call. The destructor ends those parked workers. Both messages
 * travel as raw bytes, which works because a forked child shares the parent's struct layout.
 */
#include "WorkerPool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <deque>

#include "BattleRun.h"

namespace {

// Sent as raw bytes, so it must hold plain values only: a pointer or an owning member would mean
// nothing in the other process.
struct Report {
    long task;
    BattleOutcome outcome;
    bool last;  // the worker ends after this one
};

// A pipe may take only part of the data, so this goes on from where the last write stopped. An
// interrupted call is repeated; any other error returns false.
bool writeAll(int fd, const void* data, std::size_t size) {
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// False at the end of the stream (or on an error) before `size` bytes came.
bool readAll(int fd, void* data, std::size_t size) {
    char* at = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A set-up as it goes down the pipe to a worker.
struct Task {
    static constexpr long kEnd = -1;
    long task = kEnd;  // kEnd: the worker ends
    // An array rather than a std::string, because the struct crosses the pipe as bytes. At most 31
    // characters are copied in, so the zeroed last byte ends the text.
    char player[32] = {};
    int location = 1;
    int stage = 1;
    long seed = 1;
    UpgradeLevels levels;
    int men = 0;
    int balls = 0;
    int limitSeconds = 0;
    int reachedLocation = 1;
    int clearedStages = 0;

    static Task of(long task, const BattleSetup& setup) {
        Task t;
        t.task = task;
        // A longer name than any player's arrives cut, and then names none.
        setup.player.copy(t.player, sizeof t.player - 1);
        t.location = setup.location;
        t.stage = setup.stage;
        t.seed = setup.seed;
        t.levels = setup.levels;
        t.men = setup.men;
        t.balls = setup.balls;
        t.limitSeconds = setup.limitSeconds;
        t.reachedLocation = setup.reachedLocation;
        t.clearedStages = setup.clearedStages;
        return t;
    }
    BattleSetup setup() const {
        BattleSetup setup;
        setup.player = player;
        setup.location = location;
        setup.stage = stage;
        setup.seed = seed;
        setup.levels = levels;
        setup.men = men;
        setup.balls = balls;
        setup.limitSeconds = limitSeconds;
        setup.reachedLocation = reachedLocation;
        setup.clearedStages = clearedStages;
        return setup;
    }
};

// The worker: takes set-ups, plays them, answers each with its outcome, until told to end.
[[noreturn]] void work(const std::string& resources, const std::string& tables, int in, int out) {
    // Stays 1 when the game does not start; the pool then sees the pipe close without a report.
    int status = 1;
    {
        BattleHost host;
        if (host.start(resources, tables)) {
            status = 0;
            Task task;
            while (readAll(in, &task, sizeof task) && task.task != Task::kEnd) {
                Report report{task.task, host.play(task.setup()), false};
                // Asked after the battle and sent along with its outcome, so the pool knows not to
                // hand this worker another one.
                report.last = !host.reusable();
                if (!writeAll(out, &report, sizeof report) || report.last) break;
            }
        }
    }
    // Leaves without running the exit handlers and static destructors inherited from the parent.
    // The block above has closed by now, so the host is already destroyed.
    _exit(status);
}

}  // namespace

WorkerPool::WorkerPool(int workers, std::string resources, std::string tables)
    : workers_(workers), resources_(std::move(resources)), tables_(std::move(tables)) {}

WorkerPool::~WorkerPool() {
    const Task end;
    for (Worker& worker : idle_) {
        // A worker that has already gone only makes this write fail, as playAll, which fills
        // idle_, has set SIGPIPE to be ignored.
        writeAll(worker.toWorker, &end, sizeof end);
        retire(worker);
    }
}

// Returns a worker whose pid is -1 when a pipe or the fork fails, with the descriptors opened so
// far closed again.
WorkerPool::Worker WorkerPool::spawn(const std::vector<Worker>& others) const {
    int down[2], up[2];
    Worker worker;
    if (pipe(down) != 0) return worker;
    if (pipe(up) != 0) {
        close(down[0]);
        close(down[1]);
        return worker;
    }
    // Buffered output would otherwise be copied into the child and could be printed twice.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(down[1]);
        close(up[0]);
        // The other workers' pipes are theirs: held here too, they would not see the pool end.
        for (const std::vector<Worker>* list : {&others, &idle_}) {
            for (const Worker& other : *list) {
                close(other.toWorker);
                close(other.fromWorker);
            }
        }
        work(resources_, tables_, down[0], up[1]);
    }
    // The parent must drop the child's ends: with up[1] still open here, reading from a dead
    // worker would block instead of reporting the end of the stream.
    close(down[0]);
    close(up[1]);
    if (pid < 0) {
        close(down[1]);
        close(up[0]);
        return worker;
    }
    worker.pid = pid;
    worker.toWorker = down[1];
    worker.fromWorker = up[0];
    return worker;
}

// Closing comes before waiting: a worker blocked on its next task then sees the end of the stream
// and leaves, where waiting first could hang. The wait also reaps the process.
void WorkerPool::retire(Worker& worker) {
    close(worker.toWorker);
    close(worker.fromWorker);
    int status = 0;
    while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
}

std::vector<BattleOutcome> WorkerPool::playAll(const std::vector<BattleSetup>& setups,
                                               const std::function<void()>& finished) {
    std::signal(SIGPIPE, SIG_IGN);  // a worker that died is noticed on writing to it or reading from it
    // Indexed by task number, so the outcomes line up with the setups whatever order the battles
    // finish in.
    std::vector<BattleOutcome> outcomes(setups.size());
    std::deque<long> waiting;
    for (long task = 0; task < static_cast<long>(setups.size()); ++task) waiting.push_back(task);
    std::vector<Worker> running;
    // False when the worker cannot take the battle.
    const auto hand = [&waiting, &setups](Worker& worker) {
        worker.task = waiting.front();
        const Task task = Task::of(worker.task, setups[static_cast<std::size_t>(worker.task)]);
        if (!writeAll(worker.toWorker, &task, sizeof task)) return false;
        // Removed only once the whole task is written, so after a failed write the battle is still
        // at the front for another worker.
        waiting.pop_front();
        return true;
    };
    int failures = 0;  // workers that ended without an answer: their battles count as failed runs
    while (true) {
        // Tops the workers up before each wait. With 4 workers, the twelfth failure stops new ones
        // from being taken on, while those still running go on taking battles.
        while (static_cast<int>(running.size()) < workers_ && !waiting.empty() && failures < 3 * workers_) {
            const bool kept = !idle_.empty();
            Worker worker = kept ? idle_.back() : spawn(running);
            if (kept) idle_.pop_back();
            if (worker.pid < 0) {
                ++failures;
                break;
            }
            if (!hand(worker)) {
                retire(worker);
                failures += kept ? 0 : 1;  // one kept from before may have ended since
                continue;
            }
            running.push_back(worker);
        }
        // Reached when everything is played or no worker could be had; battles still waiting then
        // keep their default outcome.
        if (running.empty()) break;
        std::vector<pollfd> fds;
        for (const Worker& worker : running) fds.push_back({worker.fromWorker, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // Goes backwards because erasing shifts only the later entries, which are already handled,
        // so fds[i] and running[i] still mean the same worker.
        for (std::size_t i = fds.size(); i-- > 0;) {
            // Any event counts, not just data: a worker that died shows up as a hang-up, and the
            // read below then fails.
            if (fds[i].revents == 0) continue;
            Worker& worker = running[i];
            Report report{};
            const bool answered = readAll(worker.fromWorker, &report, sizeof report) && report.task == worker.task;
            if (answered) {
                outcomes[static_cast<std::size_t>(report.task)] = report.outcome;
                if (finished) finished();
                if (!report.last) {
                    if (waiting.empty()) {
                        idle_.push_back(worker);
                        running.erase(running.begin() + static_cast<long>(i));
                        continue;
                    }
                    if (hand(worker)) continue;
                }
            } else {
                // The battle left the queue when it was handed over, so it is not tried again and
                // keeps its default outcome.
                ++failures;
            }
            // Reached after a last report, a lost worker or a failed hand-over; the top of the
            // loop takes on a replacement if battles remain.
            retire(worker);
            running.erase(running.begin() + static_cast<long>(i));
        }
    }
    return outcomes;
}
