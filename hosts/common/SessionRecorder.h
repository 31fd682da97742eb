#pragma once
// Writes a session as a headless script, for a bug report that replays frame for frame:
// `tissueball-headless FILE` starts from the recorded seed, market, banner and writable files,
// then gets every touch, key, background, foreground and host event at the frame it came.
// Touches are taken from the game's input as it arrives (the built-in player's too), in design
// points printed so that they read back to the same float.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace host {

struct SessionStart {
    long seed = 0;
    int market = 0;
    bool banner = false;                   // a banner picture was in the writable directory
    std::vector<std::string> files;        // the writable directory's files the game reads
};

class SessionRecorder {
public:
    SessionRecorder() = default;
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Creates FILE and writes the header (the files are read from writableDir); false (logged)
    // when it cannot. From then on the game's input is recorded.
    bool open(const std::string& path, const SessionStart& start, const std::string& writableDir,
              const std::string& program);
    bool isOpen() const { return out_ != nullptr; }

    // One frame has run.
    void frame();
    // A command of the host's own (background, startup-complete, deliver P N, battle L S ...).
    void command(const std::string& line);

    // What a session in writableDir starts from: its banner, its data.sav and table overrides.
    static SessionStart startIn(const std::string& writableDir, long seed, int market);

private:
    struct FileClose {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    static void observe(void* user, int kind, int id, float x, float y);
    void writeFrames();
    void writeLine(const std::string& line);

    std::unique_ptr<std::FILE, FileClose> out_;
    std::string path_;
    long pendingFrames_ = 0;
};

}  // namespace host
