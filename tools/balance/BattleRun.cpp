#include "BattleRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <json/reader.h>
#include <json/writer.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A scratch directory, removed with everything in it.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (fs::temp_directory_path() / "tb-balance-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The starting values of a new player: the tables' own, with this run's levels, men and balls, no
// items and no medals (so the medals afterwards are the battle's).
bool writeInit(const BattleSetup& setup, const fs::path& writable) {
    const fs::path source = setup.tables.empty() ? fs::path(setup.resources) / "dat/init.dat"
                                                 : fs::path(setup.tables) / "init.dat";
    Json::Value root;
    if (!Json::Reader().parse(readFile(source), root, false) || !root.isArray() || root.empty()) return false;
    Json::Value& init = root[0];
    for (int u = 0; u < 4; ++u) init[UpgradePlan::kLevelKeys[u]] = setup.levels.level[u];
    init["MAN_CNT"] = setup.men;
    init["BALL_CNT"] = setup.balls;
    init["ANTIHURDLE_CNT"] = 0;
    init["FULLPOWER_CNT"] = 0;
    init["MEDAL_CNT"] = 0;
    std::ofstream(writable / "init.dat") << Json::FastWriter().write(root);
    return true;
}

int runHost(const BattleSetup& setup, const fs::path& writable, const fs::path& script, const fs::path& out) {
    std::vector<std::string> args = {setup.headless,      "--resources", setup.resources, "--writable",
                                     writable.string(),   "--seed",      std::to_string(setup.seed),
                                     script.string()};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, setup.headless.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int runProgram(const std::vector<std::string>& args) {
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (std::string& arg : copy) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (argv.size() < 2 || posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

BattleOutcome playBattle(const BattleSetup& setup) {
    BattleOutcome outcome;
    const ScratchDir scratch;
    if (scratch.path().empty()) {
        outcome.error = "no scratch directory";
        return outcome;
    }
    const fs::path writable = scratch.path() / "writable";
    fs::create_directory(writable);
    if (!setup.tables.empty()) {
        for (const auto& entry : fs::directory_iterator(setup.tables)) {
            if (entry.path().extension() == ".dat") fs::copy_file(entry.path(), writable / entry.path().filename());
        }
    }
    if (!writeInit(setup, writable)) {
        outcome.error = "cannot read init.dat";
        return outcome;
    }
    const fs::path script = scratch.path() / "play.txt";
    std::ofstream(script) << "battle " << setup.location << " " << setup.stage << "\n"
                          << "autoplay " << setup.limitSeconds << "\n"
                          << "dump\n";
    const fs::path out = scratch.path() / "out.txt";
    if (runHost(setup, writable, script, out) < 0) {
        outcome.error = "the headless host did not run";
        return outcome;
    }

    std::istringstream lines(readFile(out));
    std::string line, last;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.front() == '{') last = line;
    }
    Json::Value dump;
    if (!Json::Reader().parse(last, dump, false) || !dump.isObject()) {
        outcome.error = "no state dump";
        return outcome;
    }
    outcome.ran = true;
    const Json::Value& data = dump["data"];
    const Json::Value& battle = dump["battle"];
    outcome.finished = dump["scene"].asString() == "ResultScene";
    outcome.won = outcome.finished && data["battleLost"].asInt() == 0;
    outcome.seconds = outcome.finished ? battle["playSeconds"].asInt() : setup.limitSeconds;
    outcome.stars = outcome.won ? data["stars"][setup.location - 1][setup.stage - 1].asInt() : 0;
    outcome.medals = outcome.finished ? data["medals"].asInt() : 0;
    outcome.throws = battle["throwCount"].asInt();
    outcome.hits = battle["hitCount"].asInt();
    outcome.hitsTaken = battle["hitTakenCount"].asInt();
    outcome.menLeft = data["manCount"].asInt();
    outcome.ballsLeft = data["ballCount"].asInt();
    return outcome;
}
