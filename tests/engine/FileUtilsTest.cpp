// Bounded, non-blocking reads of files that may not be what their names say.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/EngineFixture.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/NonRegularFiles.h"

namespace {

using engine::FileContents;
using engine::FileUtils;
using engine::Oversize;

// Gives each test its own empty directory, so the fixed file names used below cannot collide
// between tests or with parallel runs. SetUp must succeed before write or dir_ is used.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place with a unique suffix, so it needs a
        // writable buffer, and pattern holds the real path only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "tb-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // The error_code overload reports a failed removal instead of throwing, so leftover files
        // cannot fail a test.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string path = (dir_ / name).string();
        // The stream is a temporary: it is closed, and its bytes flushed, at the end of this
        // statement, before a caller can open the path.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::filesystem::path dir_;
};

// None blocks (a FIFO would wait for a writer) or reads without end (a device never ends).
TEST_F(FileUtilsTest, NonRegularFilesAreRefusedWithoutBlockingOrReading) {
    for (const auto& special : testfiles::specialCases()) {
        // The kind's number goes into the name because all the cases share one directory and each
        // needs an unused path.
        const std::string path = (dir_ / ("special-" + std::to_string(static_cast<int>(special.kind)))).string();
        ASSERT_TRUE(testfiles::makeSpecial(path, special.kind)) << special.name;
        const FileContents read = FileUtils::readRegularFile(path, 1u << 20);
        EXPECT_FALSE(read.bytes) << special.name;
        EXPECT_EQ(read.problem, special.logWords) << special.name;
        // A refused file still exists, so it must stay distinguishable from an absent one.
        EXPECT_FALSE(read.missing()) << special.name;
        EXPECT_EQ(FileUtils::regularFileProblem(path, 1u << 20), special.logWords) << special.name;
        std::string problem;
        // The third way in returns no reason itself and hands it out through the pointer; all
        // three must give the same words.
        EXPECT_FALSE(FileUtils::getInstance().getFileData(path, 1u << 20, &problem)) << special.name;
        EXPECT_EQ(problem, special.logWords) << special.name;
    }
}

TEST_F(FileUtilsTest, TheBoundRefusesALargerFileOrKeepsItsStart) {
    const std::string path = write("ten", "0123456789");
    struct Case {
        std::size_t bound;
        Oversize oversize;
        bool read;
        std::string bytes;
    };
    // The file has ten bytes and the bound is inclusive: 10 reads it all, 9 refuses it, 4 with
    // KeepStart cuts it to "0123", and 20 adds nothing.
    const Case cases[] = {
        {10, Oversize::Refuse, true, "0123456789"},
        {9, Oversize::Refuse, false, ""},
        {4, Oversize::KeepStart, true, "0123"},
        {20, Oversize::KeepStart, true, "0123456789"},
    };
    for (const Case& c : cases) {
        const FileContents read = FileUtils::readRegularFile(path, c.bound, c.oversize);
        ASSERT_EQ(read.bytes.has_value(), c.read) << c.bound;
        // The size is the whole file's even when less is returned: with a bound of 4, four bytes
        // come back but the size is 10.
        EXPECT_EQ(read.size, 10u) << c.bound;
        if (c.read) {
            EXPECT_EQ(std::string(read.bytes->begin(), read.bytes->end()), c.bytes) << c.bound;
        } else {
            // The 9 can be written out because only the row with that bound is refused.
            EXPECT_EQ(read.problem, "10 bytes, more than the 9 it may have");
        }
    }
    EXPECT_EQ(FileUtils::regularFileProblem(path, 9), "10 bytes, more than the 9 it may have");
    EXPECT_EQ(FileUtils::regularFileProblem(path, 10), "");
}

TEST_F(FileUtilsTest, MissingEmptyAndLinkedFiles) {
    const FileContents missing = FileUtils::readRegularFile((dir_ / "none").string(), 100);
    EXPECT_TRUE(missing.missing());
    // An empty file is a successful read of zero bytes, so success is told by the optional, not by
    // the length.
    const FileContents empty = FileUtils::readRegularFile(write("empty", ""), 100);
    ASSERT_TRUE(empty.bytes);
    EXPECT_TRUE(empty.bytes->empty());
    // A link to a regular file is that file.
    std::filesystem::create_symlink(write("real", "abc"), dir_ / "link");
    const FileContents linked = FileUtils::readRegularFile((dir_ / "link").string(), 100);
    ASSERT_TRUE(linked.bytes);
    EXPECT_EQ(std::string(linked.bytes->begin(), linked.bytes->end()), "abc");
}

// Every loader of packaged resources reads through the bounded read: none blocks or reads a
// device without end, and each says once what it met.
class ResourceLoadersTest : public EngineFixture {};

TEST_F(ResourceLoadersTest, NonRegularFilesInPlaceOfResourcesAreRefusedWithOneLine) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tb-resources-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    ASSERT_TRUE(engine::Audio::getInstance().open());
    int turn = 0;
    for (const auto& special : testfiles::specialCases()) {
        // The counter gives every loader a new path, "1.png", "2.plist" and so on, running on
        // across cases, so no result cached by name can answer for a later one. EXPECT is used
        // because ASSERT cannot return from a lambda that yields a value.
        const auto make = [&](const char* ending) {
            const std::string path = (dir / (std::to_string(++turn) + ending)).string();
            EXPECT_TRUE(testfiles::makeSpecial(path, special.kind)) << special.name;
            return path;
        };
        // Drops earlier log lines, so the counts below cover this case alone.
        takeLog();
        EXPECT_EQ(engine::TextureCache::getInstance().addImage(make(".png")), nullptr) << special.name;
        EXPECT_FALSE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(make(".plist"))) << special.name;
        // The label itself is not checked, only the line it logs.
        engine::Label::create("text", make(".ttf"), 20.0f);
        EXPECT_FALSE(engine::Audio::getInstance().preloadEffect(make(".ogg"))) << special.name;
        EXPECT_FALSE(engine::Audio::getInstance().preloadBackgroundMusic(make(".mp3"))) << special.name;
        const auto log = takeLog();
        // Both audio entries are spelled out further than their shared prefix, to tell the
        // effect's line from the music's.
        for (const char* what : {"texture:", "atlas:", "label:", "audio: cannot load effect", "audio: cannot load music"}) {
            int lines = 0;
            for (const std::string& line : log) {
                // Adds 1 only when a line names both the loader and the kind of file met.
                lines += line.find(what) != std::string::npos && line.find(special.logWords) != std::string::npos;
            }
            // Zero would mean a silent refusal, two a repeated report.
            EXPECT_EQ(lines, 1) << special.name << ", " << what;
        }
    }
    engine::Audio::getInstance().end();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

}  // namespace
