#pragma once
// The game's log: each line goes to standard error, to the host's log handler if one is set, and
// into a buffer that the headless host's dump drains.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Log {
public:
    using Sink = std::function<void(const std::string& line)>;

    static Log& getInstance();
    void write(const std::string& line);
    void setSink(Sink sink) { sink_ = std::move(sink); }
    void setEcho(bool echo) { echo_ = echo; }
    std::vector<std::string> takeLines();

private:
    Sink sink_;
    bool echo_ = true;
    std::vector<std::string> lines_;
};

// printf-style line to the game's log.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
