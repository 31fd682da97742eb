// Which language the game speaks from the user's preferred ones, and where they come from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "Language.h"
#include "hosts/HeadlessProcess.h"

namespace {

// Checks how the game's language is picked from a preference list, how such a list is read from
// environment variables, and how the language then selects a resource file. The first two tests
// run tables of cases through functions that need no files. The last builds a small resource tree
// in a scratch directory, where a language code is also a folder name.
TEST(Language, KoreanOnlyWhereKoreanComesBeforeEnglish) {
    // Region, encoding and modifier are ignored, as is letter case, but the language part must
    // match whole: "english" is passed over, so the ko after it decides. A list with neither
    // language gives en.
    const struct {
        std::vector<std::string> preferred;
        const char* language;
    } cases[] = {
        {{"ko-KR"}, "ko"},
        {{"ko_KR.UTF-8"}, "ko"},
        {{"KO"}, "ko"},
        {{"fr-FR", "ko", "en"}, "ko"},
        {{"en-GB", "ko-KR"}, "en"},
        {{"ja", "de"}, "en"},
        {{}, "en"},
        {{"kok", "ko"}, "ko"},  // Konkani is not Korean
        {{"english", "ko"}, "ko"},
        {{"en_US@euro"}, "en"},
    };
    for (const auto& c : cases) {
        std::string list;
        for (const std::string& item : c.preferred) list += item + " ";
        EXPECT_EQ(host::preferredGameLanguage(c.preferred), c.language) << list;
    }
}

// LANGUAGE is split at colons and comes first, its empty items dropped, so "::fr::" gives just fr.
// C and POSIX name no language: an LC_ALL of C still lets LC_MESSAGES supply ko_KR.
TEST(Language, TheEnvironmentNamesLanguagesInThePosixOrder) {
    const struct {
        std::map<std::string, std::string> environment;
        std::vector<std::string> languages;
    } cases[] = {
        {{}, {}},
        {{{"LANG", "ko_KR.UTF-8"}}, {"ko_KR.UTF-8"}},
        {{{"LANGUAGE", "en_GB:ko"}, {"LANG", "ko_KR.UTF-8"}}, {"en_GB", "ko", "ko_KR.UTF-8"}},
        {{{"LC_ALL", "C"}, {"LC_MESSAGES", "ko_KR"}, {"LANG", "C.UTF-8"}}, {"ko_KR"}},
        {{{"LANGUAGE", "::fr::"}, {"LC_ALL", "POSIX"}}, {"fr"}},
    };
    for (const auto& c : cases) {
        // Answers as getenv does, with null for an unset variable, so the real environment cannot
        // affect the result.
        const auto lookup = [&](const char* name) -> const char* {
            const auto it = c.environment.find(name);
            return it == c.environment.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(host::environmentLanguages(lookup), c.languages);
    }
}

TEST(Language, ALanguagesOwnPictureIsPreferred) {
    const hosttest::ScratchDir scratch;
    const std::filesystem::path root = scratch.file("resources");
    std::filesystem::create_directories(root / "en" / "host");
    std::filesystem::create_directories(root / "host");
    std::ofstream(root / "host" / "bannerImage.png") << "shared";
    std::ofstream(root / "host" / "plain.png") << "shared";
    std::ofstream(root / "en" / "host" / "bannerImage.png") << "english";
    EXPECT_EQ(host::localisedResource(root.string(), "host/bannerImage.png", "en"), (root / "en/host/bannerImage.png").string());
    EXPECT_EQ(host::localisedResource(root.string(), "host/plain.png", "en"), (root / "host/plain.png").string());
    // With no ko folder in the tree, Korean falls back to the shared picture.
    EXPECT_EQ(host::localisedResource(root.string(), "host/bannerImage.png", "ko"), (root / "host/bannerImage.png").string());
}

}  // namespace
