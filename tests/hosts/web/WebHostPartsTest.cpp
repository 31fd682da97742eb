// The web host's parts that know no browser: the address query and the save mirror.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SaveMirror.h"
#include "WebOptions.h"
#include "hosts/HeadlessProcess.h"

// Also covers what must not count: a longer name such as "demonstration", and numbers that are not
// whole, where "three" leaves the market at 0 and "1x" leaves no seed.
TEST(WebOptionsTest, TheQueryTurnsOnTheDemoAndSetsTheMarketAndTheSeed) {
    struct Case {
        const char* query;
        bool demo;
        int market;
        // Rows that give no seed thereby demand that none is set.
        std::optional<int64_t> seed = std::nullopt;
    };
    for (const Case& c : {
             Case{"", false, 0},
             Case{"?", false, 0},
             Case{"?demo", true, 0},
             Case{"demo", true, 0},
             Case{"?demo=1", true, 0},
             Case{"?demo=0", false, 0},
             Case{"?utm_source=x&demo&market=3", true, 3},
             Case{"?market=3&demo=false", false, 3},
             Case{"?market=three", false, 0},
             Case{"?demonstration", false, 0},
             Case{"?seed=1", false, 0, 1},
             Case{"?demo&seed=-7", true, 0, -7},
             Case{"?seed=", false, 0},
             Case{"?seed=1x", false, 0},
         }) {
        const WebOptions options = parseWebQuery(c.query);
        EXPECT_EQ(options.demo, c.demo) << c.query;
        EXPECT_EQ(options.marketCode, c.market) << c.query;
        // Compares optionals, so "?seed=" has to leave the seed unset; a seed of 0 would fail.
        EXPECT_EQ(options.seed, c.seed) << c.query;
    }
}

// The value must be exactly "en": capitals and "en-GB" fall back to Korean, and "en" followed by
// "ko" ends as Korean.
TEST(WebOptionsTest, TheLanguageIsKoreanUnlessTheQueryNamesEnglish) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "ko"}, {"?lang=en", "en"}, {"?demo&lang=ko", "ko"}, {"?lang=EN", "ko"}, {"?lang=fr", "ko"},
        {"?lang=", "ko"}, {"?lang=en-GB", "ko"}, {"?lang=en&lang=ko", "ko"},
    };
    for (const auto& [query, language] : cases) EXPECT_EQ(parseWebQuery(query).language, language) << query;
}

TEST(WebOptionsTest, OnlyStoreStandInGivesTheStandInStore) {
    const std::pair<const char*, bool> cases[] = {
        {"", false},         {"?store=stand-in", true}, {"?demo&store=stand-in&lang=en", true},
        {"?store", false},   {"?store=", false},        {"?store=real", false},
        {"?store=Stand-In", false}, {"?store=stand-in-x", false},
    };
    for (const auto& [query, standIn] : cases) EXPECT_EQ(parseWebQuery(query).standInStore, standIn) << query;
}

TEST(SaveMirrorTest, EachChangeOfTheSaveIsReportedOnce) {
    const hosttest::ScratchDir scratch;
    const std::string path = scratch.file("data.sav");
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the mirror looks.
    const auto write = [&](const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; };

    // The length is given because the text holds a zero byte: 6 + 1 + 12 = 19. Without it the
    // string would end after "loaded".
    write(std::string("loaded\0from storage", 19));
    // Built after the first write, so that content is what later changes are measured against.
    SaveMirror mirror(path);
    EXPECT_FALSE(mirror.changed()) << "what storage gave is already kept";

    write(std::string("won 1-1\0", 8));
    EXPECT_TRUE(mirror.changed());
    // Asking moves the mark: a change reported once is taken as handled, so changed() is not a
    // plain query.
    EXPECT_FALSE(mirror.changed());

    write(std::string("won 1-1\0", 8));  // saved again, same bytes
    EXPECT_FALSE(mirror.changed());

    // Same length as before with one character different, so comparing sizes would miss it.
    write(std::string("won 1-2\0", 8));
    EXPECT_TRUE(mirror.changed());

    std::filesystem::remove(path);
    // A missing file is a state of its own, reported once like any other change.
    EXPECT_TRUE(mirror.changed()) << "a removed save is mirrored too";
    EXPECT_FALSE(mirror.changed());
}

TEST(SaveMirrorTest, ASaveMadeWhereThereWasNoneIsReported) {
    const hosttest::ScratchDir scratch;
    SaveMirror mirror(scratch.file("data.sav"));
    // Starting without a file is not a change; only its appearance is.
    EXPECT_FALSE(mirror.changed());
    std::ofstream(scratch.file("data.sav"), std::ios::binary) << "first";
    EXPECT_TRUE(mirror.changed());
}
