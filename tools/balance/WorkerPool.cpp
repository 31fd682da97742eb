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

struct Report {
    long task;
    BattleOutcome outcome;
    bool last;  // the worker ends after this one
};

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

// The worker: takes setup numbers, plays them, answers each with its outcome; -1 ends it.
[[noreturn]] void work(const std::vector<BattleSetup>& setups, const std::string& resources, const std::string& tables,
                       int in, int out) {
    int status = 1;
    {
        BattleHost host;
        if (host.start(resources, tables)) {
            status = 0;
            long task = -1;
            while (readAll(in, &task, sizeof task) && task >= 0 && task < static_cast<long>(setups.size())) {
                Report report{task, host.play(setups[static_cast<std::size_t>(task)]), false};
                report.last = !host.reusable();
                if (!writeAll(out, &report, sizeof report) || report.last) break;
            }
        }
    }
    _exit(status);
}

}  // namespace

WorkerPool::Worker WorkerPool::spawn(const std::vector<BattleSetup>& setups) const {
    int down[2], up[2];
    Worker worker;
    if (pipe(down) != 0) return worker;
    if (pipe(up) != 0) {
        close(down[0]);
        close(down[1]);
        return worker;
    }
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(down[1]);
        close(up[0]);
        work(setups, resources_, tables_, down[0], up[1]);
    }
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

std::vector<BattleOutcome> WorkerPool::playAll(const std::vector<BattleSetup>& setups,
                                               const std::function<void()>& finished) const {
    std::signal(SIGPIPE, SIG_IGN);  // a worker that died is noticed on reading from it
    std::vector<BattleOutcome> outcomes(setups.size());
    std::deque<long> waiting;
    for (long task = 0; task < static_cast<long>(setups.size()); ++task) waiting.push_back(task);
    std::vector<Worker> running;
    // False when the worker is done: nothing left, or it cannot take the battle.
    const auto hand = [&waiting](Worker& worker) {
        const long end = -1;
        worker.task = waiting.empty() ? -1 : waiting.front();
        if (!writeAll(worker.toWorker, worker.task >= 0 ? &worker.task : &end, sizeof(long))) return false;
        if (worker.task < 0) return false;
        waiting.pop_front();
        return true;
    };
    const auto retire = [](Worker& worker) {
        close(worker.toWorker);
        close(worker.fromWorker);
        int status = 0;
        while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
        }
    };
    int failures = 0;  // workers that ended without an answer: their battles count as failed runs
    while (true) {
        while (static_cast<int>(running.size()) < workers_ &&
               !waiting.empty() && failures < 3 * workers_) {
            Worker worker = spawn(setups);
            if (worker.pid < 0) {
                ++failures;
                break;
            }
            if (!hand(worker)) {
                retire(worker);
                ++failures;
                continue;
            }
            running.push_back(worker);
        }
        if (running.empty()) break;
        std::vector<pollfd> fds;
        for (const Worker& worker : running) fds.push_back({worker.fromWorker, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (std::size_t i = fds.size(); i-- > 0;) {
            if (fds[i].revents == 0) continue;
            Worker& worker = running[i];
            Report report{};
            const bool answered = readAll(worker.fromWorker, &report, sizeof report) && report.task == worker.task;
            if (answered) {
                outcomes[static_cast<std::size_t>(report.task)] = report.outcome;
                if (finished) finished();
                if (!report.last && hand(worker)) continue;
            } else {
                ++failures;
            }
            retire(worker);
            running.erase(running.begin() + static_cast<long>(i));
        }
    }
    return outcomes;
}
