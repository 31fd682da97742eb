/*
 * Formats printf-style arguments to stderr and adds the newline, so formats omit it.
 */
#include "HostLog.h"

#include <cstdarg>
#include <cstdio>

namespace host {

void logLine(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

}  // namespace host
