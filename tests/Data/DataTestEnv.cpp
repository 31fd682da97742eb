/*
 * Gives each test a private directory tree and points the engine's file lookup at it, so tables
 * and saves come from files the test wrote. SetUp redirects the paths before it drops the Data and
 * DB singletons, and TearDown drops them again before it puts the old paths back. In between, the
 * helpers write and read files under the two roots; a test that changes a table once DB exists has
 * to call rebuildStores to see the change.
 */
#include "Data/DataTestEnv.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "Common/TextTable.h"
#include "Data/DB.h"
#include "Data/Data.h"
#include "engine/FileUtils.h"
#include "engine/HostCalls.h"
#include "engine/Log.h"
#include "engine/Ref.h"

namespace fs = std::filesystem;

void DataTestEnv::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "tb-data-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs the string's own buffer, and pattern then
    // holds the real directory name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    resources_ = root_ / "resources";
    writable_ = root_ / "writable";
    fs::create_directories(resources_ / "dat");
    fs::create_directories(writable_);
    // The words the game shows, in Korean unless a test asks for another language.
    fs::copy(fs::path(TB_SOURCE_DIR) / "Resources" / "text", resources_ / "text", fs::copy_options::recursive);
    TextTable::getInstance().setLanguage(Language::Korean);

    auto& files = engine::FileUtils::getInstance();
    oldResourceRoot_ = files.getResourceRoot();
    oldWritablePath_ = files.getWritablePath();
    files.setResourceRoot(resources_.string());
    files.setWritablePath(writable_.string());
    // Dropped after the paths change, so that whichever store is asked for next is built from the
    // new directories.
    Data::destroyInstance();
    DB::destroyInstance();
    engine::Log::getInstance().takeLines();
}

void DataTestEnv::TearDown() {
    // Pending autoreleased objects go first, while the stores still exist.
    engine::AutoreleasePool::getInstance().drain();
    Data::destroyInstance();
    DB::destroyInstance();
    engine::HostCalls::getInstance().clear();
    engine::Log::getInstance().takeLines();
    auto& files = engine::FileUtils::getInstance();
    files.setResourceRoot(oldResourceRoot_);
    files.setWritablePath(oldWritablePath_);
    // With an error code remove_all does not throw, so a failed clean-up leaves the test's result
    // alone.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

void DataTestEnv::writeResource(const std::string& name, const std::string& text) const {
    fs::create_directories((resources_ / name).parent_path());
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // store reads it.
    std::ofstream(resources_ / name, std::ios::binary) << text;
}

void DataTestEnv::writeWritable(const std::string& name, const std::string& bytes) const {
    std::ofstream(writable_ / name, std::ios::binary) << bytes;
}

std::string DataTestEnv::readWritable(const std::string& name) const {
    std::ifstream in(writable_ / name, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool DataTestEnv::writableExists(const std::string& name) const {
    return fs::exists(writable_ / name);
}

std::vector<std::string> DataTestEnv::keptBrokenSaves() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(writable_)) {
        const std::string name = entry.path().filename().string();
        // rfind from position 0 tests the prefix only: "data.sav.17.bad" is listed, "data.sav" is
        // not.
        if (name.rfind("data.sav.", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".bad") {
            names.push_back(name);
        }
    }
    return names;
}

void DataTestEnv::usePackagedTables() const {
    fs::copy(fs::path(TB_SOURCE_DIR) / "Resources" / "dat", resources_ / "dat",
             fs::copy_options::overwrite_existing | fs::copy_options::recursive);
}

void DataTestEnv::rebuildStores() const {
    Data::destroyInstance();
    DB::destroyInstance();
    // Built at once, so its loading lines are in the log for the next takeLog.
    DB::getInstance();
}

std::vector<std::string> DataTestEnv::takeLog() const {
    return engine::Log::getInstance().takeLines();
}

std::vector<std::string> DataTestEnv::linesWith(const std::vector<std::string>& lines,
                                                const std::vector<std::string>& parts) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        // With no parts at all, every line counts as a match.
        bool all = true;
        for (const std::string& part : parts) {
            all = all && line.find(part) != std::string::npos;
        }
        if (all) {
            found.push_back(line);
        }
    }
    return found;
}
