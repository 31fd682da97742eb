#pragma once
// The hosts' own log lines (not the game's): one line to standard error, flushed at once so a
// driving program sees it in order with the standard output.

namespace host {

void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace host
