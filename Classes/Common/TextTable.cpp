/*
 * Looks up the game's words by key in a table read from packaged JSON, and checks printf patterns
 * before numbers are put into them. A lookup first makes sure the table belongs to the current
 * resource directory, then picks the English or Korean text, falling back to the Korean one and at
 * last to the key itself. References handed out point into containers of the single instance, so a
 * reload ends those that point at table entries. Lookup problems are logged once per message.
 */
#include "Common/TextTable.h"

#include <json/reader.h>

#include <memory>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

constexpr const char* kTablePath = "text/texts.json";

std::optional<Json::Value> readJson(const std::vector<uint8_t>& bytes, std::string& error) {
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    const char* begin = reinterpret_cast<const char*>(bytes.data());
    // The parser takes a begin and an end pointer, so the bytes need no terminating zero. On
    // failure error holds its message, which load() logs.
    if (!reader->parse(begin, begin + bytes.size(), &root, &error)) return std::nullopt;
    return root;
}

std::string stringField(const Json::Value& entry, const char* name) {
    // The entry is const, so a missing name gives a null value and adds nothing; the caller then
    // gets an empty string.
    const Json::Value& value = entry[name];
    return value.isString() ? value.asString() : std::string();
}

}  // namespace

TextTable& TextTable::getInstance() {
    static TextTable instance;
    return instance;
}

std::optional<Language> TextTable::languageNamed(std::string_view code) {
    if (code == "ko") return Language::Korean;
    if (code == "en") return Language::English;
    return std::nullopt;
}

const char* TextTable::codeOf(Language language) { return language == Language::English ? "en" : "ko"; }

// Each entry holds both languages, so a switch needs no reload of the table.
void TextTable::setLanguage(Language language) {
    language_ = language;
    engine::FileUtils::getInstance().setLanguageDirectory(language == Language::English ? "en/" : "");
}

bool TextTable::load() {
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(kTablePath);
    // Noted before the read can fail, so a broken table is tried once per resource directory and
    // not again on each lookup.
    loadedFrom_ = files.getResourceRoot();
    entries_.clear();
    const auto bytes = files.getFileData(path);
    std::string error;
    const auto root = bytes ? readJson(*bytes, error) : std::nullopt;
    if (!root || !root->isObject() || !(*root)["texts"].isObject()) {
        engine::log("texts: cannot read %s%s%s; the game shows its keys", path.c_str(), error.empty() ? "" : ": ",
                    error.c_str());
        return false;
    }
    const Json::Value& texts = (*root)["texts"];
    for (const std::string& key : texts.getMemberNames()) {
        const Json::Value& entry = texts[key];
        // Korean is the fallback of the lookups, so an entry without it is dropped, while a
        // missing English text is allowed.
        if (!entry.isObject() || !entry["ko"].isString()) {
            engine::log("texts: %s has no Korean text; left out", key.c_str());
            continue;
        }
        entries_[key] = Entry{stringField(entry, "ko"), stringField(entry, "en")};
    }
    return true;
}

void TextTable::ensureLoaded() {
    // Read once per resource directory: a host sets it before the first text is asked for.
    if (loadedFrom_ != engine::FileUtils::getInstance().getResourceRoot()) load();
}

const TextTable::Entry* TextTable::entryFor(std::string_view key) {
    ensureLoaded();
    const auto it = entries_.find(key);
    if (it != entries_.end()) return &it->second;
    reportOnce("texts: no text " + std::string(key));
    return nullptr;
}

void TextTable::reportOnce(const std::string& what) {
    if (reported_.insert(what).second) engine::log("%s", what.c_str());
}

const std::string& TextTable::text(std::string_view key) {
    const Entry* entry = entryFor(key);
    // A std::set never moves its elements, so the reference stays valid as more keys arrive, and a
    // repeated key gives the string stored the first time.
    if (!entry) return *unknownKeys_.emplace(key).first;
    if (language_ == Language::Korean) return entry->korean;
    if (entry->english.empty()) {
        reportOnce("texts: no English text for " + std::string(key) + "; the Korean one is shown");
        return entry->korean;
    }
    return entry->english;
}

std::string TextTable::localised(std::string_view key, const std::string& korean) {
    TextTable& table = getInstance();
    if (table.language_ == Language::Korean) return korean;
    // Null stands for an unknown key and for an empty text alike; both end in the caller's Korean
    // string.
    if (const std::string* own = table.find(key, table.language_)) return *own;
    table.reportOnce("texts: no " + std::string(codeOf(table.language_)) + " text for " + std::string(key) +
                     "; the table's Korean one is shown");
    return korean;
}

// Gives out a pattern only when its conversions equal signature in kind and order, since snprintf
// with mismatched arguments is undefined. For signature "i", "%d balls" fits but "%f balls" and
// "%d of %d" do not. format() recognises missing_ by its address, so it must be returned by
// reference.
const std::string& TextTable::formatFor(std::string_view key, const std::string& signature) {
    const std::string& chosen = text(key);
    if (conversionsOf(chosen) == signature) return chosen;
    const Entry* entry = entryFor(key);
    if (!entry) return missing_;
    // The addresses differ only when text() gave something other than the Korean text, which is
    // then still worth trying.
    if (&chosen != &entry->korean && conversionsOf(entry->korean) == signature) {
        reportOnce("texts: the " + std::string(codeOf(language_)) + " text for " + std::string(key) +
                   " does not take the game's numbers; the Korean one is shown");
        return entry->korean;
    }
    reportOnce("texts: " + std::string(key) + " does not take the game's numbers");
    return missing_;
}

// Skips flags, width and precision and keeps the type: "%-5d of %.1f%%" gives "if". A lone % at
// the end or a width written as * gives nullopt.
std::optional<std::string> TextTable::conversionsOf(std::string_view pattern) {
    std::string found;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        if (++i < pattern.size() && pattern[i] == '%') continue;
        while (i < pattern.size() && std::string_view("-+ #0").find(pattern[i]) != std::string_view::npos) ++i;
        while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') ++i;
        if (i < pattern.size() && pattern[i] == '.') {
            ++i;
            while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') ++i;
        }
        const std::string_view rest = pattern.substr(std::min(i, pattern.size()));
        if (rest.substr(0, 3) == "lld") {
            found += 'L';
            // Leaves i on the d, which the loop's own step then passes.
            i += 2;
        } else if (!rest.empty() && rest[0] == 'd') {
            found += 'i';
        } else if (!rest.empty() && rest[0] == 'f') {
            found += 'f';
        } else {
            return std::nullopt;
        }
    }
    return found;
}

std::vector<std::string> TextTable::keys() {
    ensureLoaded();
    std::vector<std::string> out;
    for (const auto& [key, entry] : entries_) out.push_back(key);
    return out;
}

// Unlike text(), this neither logs a missing text nor falls back to Korean. The pointer holds
// until the next load().
const std::string* TextTable::find(std::string_view key, Language language) {
    ensureLoaded();
    const auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    const std::string& text = language == Language::English ? it->second.english : it->second.korean;
    return text.empty() ? nullptr : &text;
}
