// The text table: the packaged one whole in both languages and drawable with the shipped font; a
// missing or broken text falls back to Korean (or the key) with one log line and never reaches
// printf with the wrong numbers; the pictures of the chosen language are found first.
#include <SDL_ttf.h>

#include <gtest/gtest.h>
#include <json/reader.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Common/TextFit.h"
#include "Common/TextTable.h"
#include "Data/DB.h"
#include "Data/DataTestEnv.h"
#include "engine/FileUtils.h"

namespace fs = std::filesystem;

namespace {

class TextTableTest : public DataTestEnv {
protected:
    // Sets Korean again and reloads the table before the base class takes down its part, because
    // the instance outlives the test and some tests leave it with a few made-up texts or none.
    void TearDown() override {
        TextTable::getInstance().setLanguage(Language::Korean);
        TextTable::getInstance().load();
        DataTestEnv::TearDown();
    }
    static TextTable& table() { return TextTable::getInstance(); }

    // The code points of a UTF-8 text.
    static std::vector<uint32_t> codePoints(const std::string& text) {
        // Takes the length of each character from its first byte and adds six bits for each byte
        // after it. For 가, the bytes EA B0 80: EA gives length 3 and leaves 0xA, B0 makes that
        // 0x2B0 and 80 makes it 0xAC00, the code point the font is asked for. The text is expected
        // to be well-formed UTF-8.
        std::vector<uint32_t> out;
        for (std::size_t i = 0; i < text.size();) {
            const auto b = static_cast<unsigned char>(text[i]);
            const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            uint32_t code = length == 1 ? b : b & (0x7Fu >> length);
            // The bound on i + k keeps a character cut off at the end of the text from reading
            // past it.
            for (int k = 1; k < length && i + k < text.size(); ++k) {
                code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
            }
            out.push_back(code);
            i += static_cast<std::size_t>(length);
        }
        return out;
    }
};

Json::Value readJson(const fs::path& path) {
    std::ifstream in(path);
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string error;
    // A failed parse is recorded but does not stop the caller, which goes on with root as it
    // stands; a missing file ends here too, as an empty document does not parse.
    EXPECT_TRUE(Json::parseFromStream(builder, in, &root, &error)) << error;
    return root;
}

TEST_F(TextTableTest, ThePackagedTableIsWholeInBothLanguagesAndTheShippedFontDrawsIt) {
    ASSERT_EQ(TTF_Init(), 0);
    struct FontClose {
        void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    };
    // Closes the font also when a failed ASSERT leaves the test early. The size of 20 has no
    // bearing on which characters the font holds.
    std::unique_ptr<TTF_Font, FontClose> font(
        TTF_OpenFont((fs::path(TB_RESOURCES_DIR) / "font" / "heumnemo162.smf").c_str(), 20));
    ASSERT_NE(font, nullptr) << TTF_GetError();
    const auto expectDrawable = [&](const std::string& text, const std::string& where) {
        for (const uint32_t code : codePoints(text)) {
            if (code == '\n') continue;
            EXPECT_TRUE(TTF_GlyphIsProvided32(font.get(), code)) << where << ": U+" << std::hex << code << " in '"
                                                                 << text << "' is not in the font";
        }
    };

    // Without this an empty table would pass, as the loop below would check nothing.
    ASSERT_FALSE(table().keys().empty());
    for (const std::string& key : table().keys()) {
        SCOPED_TRACE(key);
        const std::string* korean = table().find(key, Language::Korean);
        const std::string* english = table().find(key, Language::English);
        // These two are ASSERTs because the pointers are read below; the first key that lacks a
        // text in either language therefore ends the whole test.
        ASSERT_NE(korean, nullptr);
        ASSERT_NE(english, nullptr) << "no English text";
        EXPECT_FALSE(holdsHangul(*english)) << *english;
        // Both languages must take the same numbers in the same order, as one format() call serves
        // both: %d개 and %d both give i.
        EXPECT_EQ(TextTable::conversionsOf(*english), TextTable::conversionsOf(*korean)) << "the numbers differ";
        expectDrawable(*korean, key);
        expectDrawable(*english, key);
    }
    const Json::Value root = readJson(fs::path(TB_SOURCE_DIR) / "Resources" / "text" / "texts.json");
    // The page's own messages, in the browser's fonts: both languages there.
    for (const std::string& key : root["page"].getMemberNames()) {
        const Json::Value& entry = root["page"][key];
        EXPECT_TRUE(entry["ko"].isString() && !entry["ko"].asString().empty()) << key;
        EXPECT_TRUE(entry["en"].isString() && !holdsHangul(entry["en"].asString())) << key;
    }
    // The pictures' words are drawn with the same font when the art is rasterised.
    const Json::Value& pictures = root["pictures"];
    for (const std::string& picture : pictures.getMemberNames()) {
        for (const std::string& korean : pictures[picture].getMemberNames()) {
            // The Korean words are the keys, each with an entry for its English. A missing "en"
            // reads as null, whose asString() is empty, so the check below catches it.
            const std::string english = pictures[picture][korean]["en"].asString();
            EXPECT_FALSE(english.empty() || holdsHangul(english)) << picture << ": '" << english << "'";
            expectDrawable(english, picture);
        }
    }
    // The font must be closed while the library is still up; left to the end of the scope it would
    // be closed after TTF_Quit().
    font.reset();
    TTF_Quit();
}

TEST_F(TextTableTest, EveryObstacleOfTheTableHasItsWordsInEnglish) {
    usePackagedTables();
    rebuildStores();
    ASSERT_FALSE(DB::getInstance()->hurdles.empty());
    for (const auto& [uid, hurdle] : DB::getInstance()->hurdles) {
        for (const auto& [part, korean] : {std::pair{"name", hurdle->NAME}, std::pair{"description", hurdle->DESC}}) {
            const std::string key = "obstacle." + std::to_string(uid) + "." + part;
            SCOPED_TRACE(key);
            const std::string* own = table().find(key, Language::Korean);
            ASSERT_NE(own, nullptr);
            // Holds the two copies of the Korean together: a text changed in the obstacle table
            // alone would otherwise keep the translation of the old one.
            EXPECT_EQ(*own, korean) << "the translation is of another text than the obstacle table's";
            EXPECT_NE(table().find(key, Language::English), nullptr);
        }
    }
    table().setLanguage(Language::English);
    // In English the key decides, and the second argument is the way out when the table lacks it;
    // in Korean the second argument comes back as it is, even for 1001, which the table has.
    EXPECT_EQ(TextTable::localised("obstacle.1001.name", "나무 그루터기"), "Tree Stump");
    EXPECT_EQ(TextTable::localised("obstacle.9999.name", "새 장애물"), "새 장애물") << "one the text table lacks";
    table().setLanguage(Language::Korean);
    EXPECT_EQ(TextTable::localised("obstacle.1001.name", "바뀐 이름"), "바뀐 이름") << "Korean is the table's own";
}

TEST_F(TextTableTest, EveryPictureWithKoreanWordsHasAnEnglishCopy) {
    const fs::path art = fs::path(TB_SOURCE_DIR) / "art";
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(art)) {
        const fs::path rel = fs::relative(entry.path(), art);
        if (entry.path().extension() != ".svg" || *rel.begin() == "en") continue;
        std::ifstream in(entry.path());
        const std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (!holdsHangul(svg)) continue;
        ++pictures;
        SCOPED_TRACE(rel.string());
        EXPECT_TRUE(fs::exists(art / "en" / rel)) << "no English source";
        // An atlas frame goes into that language's atlas; any other picture has its own file.
        const fs::path built = *rel.begin() == "atlas"
                                   ? fs::path("img") / (rel.parent_path().filename().string() + ".png")
                                   : fs::path(rel).replace_extension(".png");
        // For example atlas/menu/ok.svg needs en/img/menu.png, named after the folder of the
        // frame, while img/title.svg needs en/img/title.png.
        EXPECT_TRUE(fs::exists(fs::path(TB_RESOURCES_DIR) / "en" / built)) << "not built: en/" << built.string();
    }
    EXPECT_GT(pictures, 0);
}

TEST_F(TextTableTest, AMissingTextFallsBackWithOneLogLine) {
    writeResource("text/texts.json", R"({"texts": {
        "onlyKorean": {"ko": "한국어"},
        "both": {"ko": "둘", "en": "Both"},
        "noKorean": {"en": "Lost"}
    }})");
    ASSERT_TRUE(table().load());
    // Drops what load() logged, so that the lines counted below come from the lookups alone.
    takeLog();
    table().setLanguage(Language::English);
    EXPECT_EQ(table().text("both"), "Both");
    // Asked twice on purpose: both calls give the Korean text, but the second must not log again.
    EXPECT_EQ(table().text("onlyKorean"), "한국어");
    EXPECT_EQ(table().text("onlyKorean"), "한국어");
    EXPECT_EQ(table().text("nowhere"), "nowhere");
    EXPECT_EQ(table().text("noKorean"), "noKorean") << "an entry without its Korean text is left out";
    const std::vector<std::string> log = takeLog();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.find("onlyKorean") != std::string::npos; }),
              1)
        << "once per key";
    EXPECT_NE(std::find(log.begin(), log.end(), "texts: no text nowhere"), log.end());
    table().setLanguage(Language::Korean);
    EXPECT_EQ(table().text("both"), "둘");
}

TEST_F(TextTableTest, ABrokenTableShowsTheKeys) {
    // JSON cut short, JSON whose top is an array, and an empty file. Each makes load() return
    // false, after which text() and format() hand back the key.
    for (const std::string& broken : {std::string("{\"texts\": {"), std::string("[1, 2]"), std::string()}) {
        SCOPED_TRACE(broken);
        writeResource("text/texts.json", broken);
        EXPECT_FALSE(table().load());
        EXPECT_EQ(table().text("front.exitQuestion"), "front.exitQuestion");
        EXPECT_EQ(table().format("shop.ballCount", 3), "shop.ballCount");
        EXPECT_FALSE(takeLog().empty());
    }
}

TEST_F(TextTableTest, ANumberGoesOnlyIntoATextThatTakesIt) {
    // format() holds the types of its arguments against the conversions of the pattern before
    // printing, as a mismatch in printf is undefined. It tries the chosen language, then Korean,
    // and then gives the key.
    writeResource("text/texts.json", R"({"texts": {
        "count": {"ko": "%d개", "en": "%d"},
        "pair": {"ko": "%.1f초▶%.1f초", "en": "%.1fs▶%.1fs"},
        "badEnglish": {"ko": "%d개", "en": "%s items"},
        "twoInEnglish": {"ko": "%d개", "en": "%d of %d"},
        "badKorean": {"ko": "%n", "en": "%n"},
        "percent": {"ko": "%d%% 할인", "en": "%d%% off"}
    }})");
    ASSERT_TRUE(table().load());
    table().setLanguage(Language::English);
    EXPECT_EQ(table().format("count", 12), "12");
    EXPECT_EQ(table().format("pair", 3.0, 2.5), "3.0s▶2.5s");
    EXPECT_EQ(table().format("percent", 30), "30% off");
    // %s is no accepted conversion, so the English is passed over and the Korean, which takes one
    // int, gives 12개. The next case fails by count: its English wants two ints and gets one.
    EXPECT_EQ(table().format("badEnglish", 12), "12개") << "the Korean text, which takes it";
    EXPECT_EQ(table().format("twoInEnglish", 12), "12개");
    EXPECT_EQ(table().format("badKorean", 12), "badKorean");
    // Neither language takes the argument here, so the key is what remains; nothing is converted,
    // not even 12LL, whose value would fit an int.
    EXPECT_EQ(table().format("count", 1.5), "count") << "a double for a %d";
    EXPECT_EQ(table().format("count", 12LL), "count") << "a long long for a %d";
    table().setLanguage(Language::Korean);
    EXPECT_EQ(table().format("count", 12), "12개");
}

TEST_F(TextTableTest, ConversionsOfAPattern) {
    // The result has one letter for each number taken: i for %d, L for %lld, f for %f, with flags,
    // width and precision left out. An empty string means a usable pattern without numbers;
    // nullopt means one that must not reach printf, such as %*d, which would take an extra int for
    // its width.
    const struct {
        const char* pattern;
        std::optional<std::string> conversions;
    } cases[] = {
        {"plain", ""},       {"%d개", "i"},         {"%lld초", "L"},     {"%.1f▶%.1f", "ff"}, {"%5.2f", "f"},
        {"100%%", ""},       {"%-3d|%03d", "ii"},   {"%s", std::nullopt}, {"%n", std::nullopt},
        {"%*d", std::nullopt}, {"%ld", std::nullopt}, {"%", std::nullopt}, {"%x", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(TextTable::conversionsOf(c.pattern), c.conversions) << c.pattern;
}

TEST_F(TextTableTest, TheLanguagesPicturesAreFoundFirst) {
    // The same name holds different contents in the two places, so the bytes read tell which file
    // was found; plain.png has no English copy.
    writeResource("img/words.png", "shared");
    writeResource("en/img/words.png", "english");
    writeResource("img/plain.png", "shared");
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    const auto read = [&](const char* name) {
        const auto bytes = files.getFileData(files.fullPathForFilename(name));
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(none)");
    };
    table().setLanguage(Language::English);
    EXPECT_EQ(read("img/words.png"), "english");
    EXPECT_EQ(read("img/plain.png"), "shared") << "a picture without words is shared";
    // Going back to Korean must take the English folder out of the search again.
    table().setLanguage(Language::Korean);
    EXPECT_EQ(read("img/words.png"), "shared");
}

}  // namespace
