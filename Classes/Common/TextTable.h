#pragma once
// Every word the game shows, in Korean and in English, from the packaged text table
// (text/texts.json), looked up by key in the language the host chose before launch.
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

enum class Language { Korean, English };

class TextTable {
public:
    static TextTable& getInstance();

    // The current language's text and formatted text of key (text and format below).
    static const std::string& get(std::string_view key) { return getInstance().text(key); }
    template <class... Args>
    static std::string formatted(std::string_view key, Args... args) {
        return getInstance().format(key, args...);
    }

    // A text a table file gives in Korean (an obstacle's name): as it is in Korean, else the text
    // table's own for key, else (logged once) the Korean one.
    static std::string localised(std::string_view key, const std::string& korean);

    // "ko" or "en"; nullopt for anything else.
    static std::optional<Language> languageNamed(std::string_view code);
    static const char* codeOf(Language language);

    // Also points the resource lookup at that language's pictures (en/ for English).
    void setLanguage(Language language);
    Language getLanguage() const { return language_; }

    // The text of key in the current language. A key with no text in that language gives the
    // Korean one, a key the table lacks gives the key itself; either is logged once.
    const std::string& text(std::string_view key);
    // The text of key with the numbers put in. A text whose conversions do not take exactly these
    // arguments (one %d a int, %lld a long long, %f a double) is not used: the Korean one is, and
    // when that does not fit either, the key.
    template <class... Args>
    std::string format(std::string_view key, Args... args) {
        const std::string signature{conversionOf<Args>()...};
        const std::string& pattern = formatFor(key, signature);
        if (&pattern == &missing_) return std::string(key);
        char out[512];
        std::snprintf(out, sizeof out, pattern.c_str(), args...);
        return out;
    }

    // The conversions of a printf pattern, one letter each (i: int, L: long long, f: double);
    // nullopt when it holds any other conversion.
    static std::optional<std::string> conversionsOf(std::string_view pattern);

    // What the table holds, for the tests and the fitting checks.
    std::vector<std::string> keys();
    const std::string* find(std::string_view key, Language language);
    // Reads the table from the resources now (it is read on first use otherwise).
    bool load();

private:
    struct Entry {
        std::string korean;
        std::string english;
    };

    template <class T>
    static constexpr char conversionOf() {
        if constexpr (std::is_same_v<T, int>) return 'i';
        else if constexpr (std::is_same_v<T, long long>) return 'L';
        else {
            static_assert(std::is_same_v<T, double>, "texts take int, long long or double");
            return 'f';
        }
    }

    void ensureLoaded();
    const Entry* entryFor(std::string_view key);
    const std::string& formatFor(std::string_view key, const std::string& signature);
    void reportOnce(const std::string& what);

    std::map<std::string, Entry, std::less<>> entries_;
    std::string loadedFrom_;
    std::set<std::string> reported_;
    std::set<std::string, std::less<>> unknownKeys_;  // what text() shows for a key the table lacks
    Language language_ = Language::Korean;
    const std::string missing_;
};
