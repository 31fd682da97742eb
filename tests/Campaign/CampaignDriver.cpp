#include "Campaign/CampaignDriver.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <json/reader.h>

#include <cerrno>
#include <cstdio>
#include <memory>

extern char** environ;

namespace {

// A long battle under the sanitisers takes a while to answer.
constexpr int kAnswerTimeoutMs = 600000;

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

}  // namespace

CampaignDriver::CampaignDriver(const std::string& writable, const std::vector<std::string>& extra,
                               const std::string& logFile) {
    int input[2], output[2];
    if (pipe(input) != 0) return;
    if (pipe(output) != 0) {
        close(input[0]);
        close(input[1]);
        return;
    }
    std::vector<std::string> args = {TB_HEADLESS, "--resources", TB_RESOURCES_DIR, "--writable", writable};
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back("-");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    close(output[1]);
    toChild_ = input[1];
    fromChild_ = output[0];
    if (spawned) pid_ = pid;
}

CampaignDriver::~CampaignDriver() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    if (toChild_ >= 0) close(toChild_);
    if (fromChild_ >= 0) close(fromChild_);
}

void CampaignDriver::send(const std::string& command) {
    const std::string line = command + "\n";
    if (toChild_ >= 0 && write(toChild_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        close(toChild_);
        toChild_ = -1;
    }
}

std::string CampaignDriver::answer() {
    while (buffered_.find('\n') == std::string::npos) {
        pollfd ready{fromChild_, POLLIN, 0};
        if (fromChild_ < 0 || poll(&ready, 1, kAnswerTimeoutMs) <= 0) return {};
        char chunk[65536];
        const ssize_t got = read(fromChild_, chunk, sizeof chunk);
        if (got <= 0) return {};
        buffered_.append(chunk, static_cast<std::size_t>(got));
    }
    const std::size_t end = buffered_.find('\n');
    std::string line = buffered_.substr(0, end);
    buffered_.erase(0, end + 1);
    return line;
}

namespace {
Json::Value parse(const std::string& text) {
    Json::Value value;
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors)) return Json::Value();
    return value;
}
}  // namespace

Json::Value CampaignDriver::dump() {
    send("dump");
    return parse(answer());
}

Json::Value CampaignDriver::tree() {
    send("tree");
    return parse(answer());
}

void CampaignDriver::wait(double seconds) { send("wait " + number(seconds)); }

void CampaignDriver::tap(Point at) { send("tap " + number(at.x) + " " + number(at.y)); }

void CampaignDriver::drag(Point from, Point to, double seconds) {
    send("drag " + number(from.x) + " " + number(from.y) + " " + number(to.x) + " " + number(to.y) + " " + number(seconds));
}

bool CampaignDriver::waitForScene(const std::string& scene, double seconds) {
    for (double waited = 0.0; waited <= seconds; waited += 0.1) {
        const Json::Value state = dump();
        if (state["scene"].asString() == scene && !state["transition"].asBool()) return true;
        wait(0.1);
    }
    return false;
}

void CampaignDriver::collect(const Json::Value& node, const std::string& image, std::vector<Json::Value>& found) {
    const std::string shown = node["image"].asString();
    if (shown.size() >= image.size() && shown.compare(shown.size() - image.size(), image.size(), image) == 0) {
        found.push_back(node);
    }
    for (const Json::Value& child : node["children"]) collect(child, image, found);
}

CampaignDriver::Point CampaignDriver::centreOf(const Json::Value& node) {
    const Json::Value& box = node["world"];
    return {box["x"].asFloat() + box["w"].asFloat() / 2.0f, box["y"].asFloat() + box["h"].asFloat() / 2.0f};
}

bool CampaignDriver::find(const std::string& image, Point& centre) {
    std::vector<Json::Value> found;
    collect(tree(), image, found);
    for (const Json::Value& node : found) {
        if (node["visible"].asBool()) {
            centre = centreOf(node);
            return true;
        }
    }
    if (found.empty()) return false;
    centre = centreOf(found.front());
    return true;
}

int CampaignDriver::finish() {
    send("quit");
    if (toChild_ >= 0) close(toChild_);
    toChild_ = -1;
    int status = 0;
    const bool exited = pid_ > 0 && waitpid(pid_, &status, 0) == pid_;
    pid_ = -1;
    return exited && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
