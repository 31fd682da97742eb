#pragma once
// A fresh resource root and writable directory for one test, with the table and progress stores
// rebuilt from them, and the game log drained so that a test sees only its own lines.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

class DataTestEnv : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Files in the resource root (name relative to it, e.g. "dat/init.dat") and the writable directory.
    void writeResource(const std::string& name, const std::string& text) const;
    void writeWritable(const std::string& name, const std::string& bytes) const;
    std::string readWritable(const std::string& name) const;
    bool writableExists(const std::string& name) const;
    // The writable directory's files named as kept broken saves ("data.sav.<time>.bad").
    std::vector<std::string> keptBrokenSaves() const;
    // Copies the packaged tables into the resource root.
    void usePackagedTables() const;
    // Rebuilds both stores from the files as they are now.
    void rebuildStores() const;

    std::vector<std::string> takeLog() const;
    // The log lines that contain every one of parts.
    static std::vector<std::string> linesWith(const std::vector<std::string>& lines,
                                              const std::vector<std::string>& parts);

    std::filesystem::path root_;
    std::filesystem::path resources_;
    std::filesystem::path writable_;

private:
    std::string oldResourceRoot_;
    std::string oldWritablePath_;
};
