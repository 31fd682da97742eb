/*
 * Formats a line and passes it on to standard error, the sink and a bounded buffer, in that order.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {
constexpr std::size_t kMaxBufferedLines = 10000;  // nobody drains the buffer on the desktop
}

Log& Log::getInstance() {
    static Log instance;
    return instance;
}

void Log::write(const std::string& line) {
    if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
    if (sink_) sink_(line);
    // Drops the oldest line, so the buffer holds the latest ones.
    if (lines_.size() >= kMaxBufferedLines) lines_.erase(lines_.begin());
    lines_.push_back(line);
}

std::vector<std::string> Log::takeLines() {
    std::vector<std::string> out;
    out.swap(lines_);
    return out;
}

void log(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 1023 characters plus the closing zero.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    Log::getInstance().write(buffer);
}

}  // namespace engine
