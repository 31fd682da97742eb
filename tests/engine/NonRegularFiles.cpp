/*
 * Makes directories, FIFOs and links to endless devices at a path the caller picks, and pairs each
 * kind with the words its log line holds, so one loop over the table can cover them.
 */
#include "engine/NonRegularFiles.h"

#include <sys/stat.h>
#include <unistd.h>

namespace testfiles {

const std::vector<SpecialCase>& specialCases() {
    static const std::vector<SpecialCase> kCases = {
        {Special::Directory, "a directory", "a directory, not a file"},
        {Special::Fifo, "a FIFO", "a pipe, not a file"},
        {Special::LinkToZero, "a link to /dev/zero", "a device, not a file"},
        {Special::LinkToRandom, "a link to /dev/urandom", "a device, not a file"},
    };
    return kCases;
}

// None of these calls replaces an existing entry, so a path already taken gives false.
bool makeSpecial(const std::string& path, Special kind) {
    switch (kind) {
        case Special::Directory: return ::mkdir(path.c_str(), 0755) == 0;
        case Special::Fifo: return ::mkfifo(path.c_str(), 0644) == 0;
        case Special::LinkToZero: return ::symlink("/dev/zero", path.c_str()) == 0;
        case Special::LinkToRandom: return ::symlink("/dev/urandom", path.c_str()) == 0;
    }
    return false;
}

}  // namespace testfiles
