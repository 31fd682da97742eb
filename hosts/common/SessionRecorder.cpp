/*
 * Turns a running session into a text script, one command a line. open() writes the header from a
 * SessionStart, which startIn() gathers, and then hooks the game's input observer, so that touches
 * come in through observe() and end in command(). Frames are only counted, and the count goes out
 * as one "frames N" line before the next command, when it reaches the per-line limit, or at
 * destruction. That order places each event at its frame, so frame() has to be called once for
 * each frame that ran.
 */
#include "SessionRecorder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>

#include "FixedStep.h"
#include "HostLog.h"
#include "HostPaths.h"
#include "TissueBallApi.h"
#include "WritableDir.h"

namespace host {

namespace {

// A recording that dies with the program still holds all but the last second.
constexpr long kFramesPerLineAtMost = kFramesPerSecond;

// Two digits a byte, high half first: 0x1f becomes "1f". The loop reads bytes as unsigned char,
// because a negative char would index outside the digit table.
std::string hex(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const unsigned char byte : bytes) {
        out.push_back(kDigits[byte >> 4]);
        out.push_back(kDigits[byte & 15]);
    }
    return out;
}

// The game reads no table larger than this and only the start of a save.
constexpr std::size_t kMaxRecordedBytes = 1u << 20;

// %.9g reads back to the same float.
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string utcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

}  // namespace

// The observer holds a bare pointer to this object, so it is unhooked before the members go. A
// recorder that never opened leaves the observer alone, as another may have set it.
SessionRecorder::~SessionRecorder() {
    if (!out_) return;
    tb_set_input_observer(nullptr, nullptr);
    writeFrames();
}

bool SessionRecorder::open(const std::string& path, const SessionStart& start, const std::string& writableDir,
                           const std::string& program) {
    // Mode "w" empties a file already there. On failure out_ stays null, which turns frame(),
    // command() and the destructor into no-ops.
    out_.reset(std::fopen(path.c_str(), "w"));
    if (!out_) {
        logLine("%s: cannot write the recording %s (%s)", program.c_str(), path.c_str(), std::strerror(errno));
        return false;
    }
    path_ = path;
    writeLine("# tissueball session recorded by " + program + " on " + utcNow());
    writeLine("# replay it: tissueball-headless THIS-FILE");
    writeLine("#@ seed " + std::to_string(start.seed));
    writeLine("#@ market " + std::to_string(start.market));
    if (start.banner) writeLine("#@ banner");
    for (const std::string& name : start.files) {
        std::string problem;
        const std::optional<std::string> bytes = readRegularFile(joinPath(writableDir, name), kMaxRecordedBytes, problem);
        if (bytes) {
            writeLine("#@ file " + name + " " + hex(*bytes));
        } else {
            logLine("%s: %s is not recorded (%s); the replay starts without it", program.c_str(), name.c_str(),
                    problem.c_str());
        }
    }
    // Hooked last, so no touch can land among the header lines.
    tb_set_input_observer(&SessionRecorder::observe, this);
    return true;
}

void SessionRecorder::frame() {
    if (!out_) return;
    if (++pendingFrames_ >= kFramesPerLineAtMost) writeFrames();
}

void SessionRecorder::command(const std::string& line) {
    if (!out_) return;
    // The frames that ran before this command must stand before it: 12 pending frames and a touch
    // give "frames 12", then "down ...".
    writeFrames();
    writeLine(line);
}

SessionStart SessionRecorder::startIn(const std::string& writableDir, long seed, int market) {
    SessionStart start;
    start.seed = seed;
    start.market = market;
    std::error_code error;
    // With an error code passed, a directory that cannot be read gives no banner and an empty
    // listing instead of an exception.
    start.banner = std::filesystem::exists(joinPath(writableDir, "bannerImage.png"), error);
    for (const auto& entry : std::filesystem::directory_iterator(writableDir, error)) {
        const std::filesystem::path& file = entry.path();
        if (!entry.is_regular_file(error)) continue;
        const std::string name = file.filename().string();
        if (name == "data.sav" || file.extension() == ".dat") start.files.push_back(name);
    }
    // Directory order is unspecified; sorting gives the same header for the same files.
    std::sort(start.files.begin(), start.files.end());
    return start;
}

void SessionRecorder::observe(void* user, int kind, int id, float x, float y) {
    auto& recorder = *static_cast<SessionRecorder*>(user);
    const std::string at = number(x) + " " + number(y);
    const std::string touch = std::to_string(id);
    switch (kind) {
        case TB_TOUCH_BEGAN: recorder.command("down " + at + " " + touch); break;
        case TB_TOUCH_MOVED: recorder.command("move " + at + " " + touch); break;
        case TB_TOUCH_ENDED: recorder.command("up " + at + " " + touch); break;
        // A cancel puts the touch id before the point, where the other three put it last.
        case TB_TOUCH_CANCELLED: recorder.command("cancel " + touch + " " + at); break;
        // Every other kind is written as a bare "back", without id or point.
        default: recorder.command("back"); break;
    }
}

void SessionRecorder::writeFrames() {
    if (pendingFrames_ == 0) return;
    writeLine("frames " + std::to_string(pendingFrames_));
    pendingFrames_ = 0;
}

void SessionRecorder::writeLine(const std::string& line) {
    std::fputs(line.c_str(), out_.get());
    std::fputc('\n', out_.get());
    // Flushed line by line, so a crash loses just the frames still being counted, not what stdio
    // had buffered.
    std::fflush(out_.get());
}

}  // namespace host
