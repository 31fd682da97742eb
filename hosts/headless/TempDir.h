#pragma once
// A fresh directory under $TMPDIR (or /tmp), removed with everything in it when destroyed.
#include <string>

class TempDir {
public:
    TempDir() = default;
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Creates the directory; false (with a log line) when it cannot.
    bool create(const std::string& prefix);
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
