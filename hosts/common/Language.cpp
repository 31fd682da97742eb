/*
 * Turns the user's locale names into one of the two game languages and finds pictures for it.
 * systemLanguages gathers names from the environment, or from SDL when the environment gives none,
 * and preferredGameLanguage passes them in order to gameLanguageOf until one matches.
 * localisedResource then uses the chosen code as a directory name.
 */
#include "Language.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>

#include "HostPaths.h"

namespace host {

namespace {

std::string lowered(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values, which a plain char above 127 can be; hence the
    // cast.
    for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

void split(std::string_view list, char separator, std::vector<std::string>& out) {
    while (!list.empty()) {
        const auto end = list.find(separator);
        const std::string_view item = list.substr(0, end);
        // Empty items are dropped, so "ko::en" gives "ko" and "en".
        if (!item.empty()) out.emplace_back(item);
        if (end == std::string_view::npos) break;
        list.remove_prefix(end + 1);
    }
}

}  // namespace

std::optional<std::string> gameLanguageOf(std::string_view locale) {
    // The language part: up to the territory, the codeset or the modifier.
    const std::string language = lowered(locale.substr(0, locale.find_first_of("_-.@")));
    // The whole language part must match: "ko_KR.UTF-8" is cut to "ko", while "kok" matches
    // nothing.
    if (language == "ko" || language == "en") return language;
    return std::nullopt;
}

std::string preferredGameLanguage(const std::vector<std::string>& preferred) {
    for (const std::string& locale : preferred) {
        if (const auto language = gameLanguageOf(locale)) return *language;
    }
    return "en";
}

std::vector<std::string> environmentLanguages(const std::function<const char*(const char*)>& lookup) {
    std::vector<std::string> out;
    // The variables add to one list and do not hide each other: LC_ALL=fr_FR with LANG=ko_KR gives
    // both names, and preferredGameLanguage passes over the French one and picks "ko".
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(name);
        if (!value) continue;
        std::vector<std::string> items;
        split(value, ':', items);
        for (const std::string& item : items) {
            // rfind from position 0 tests for a prefix, so "C.UTF-8" is left out as well.
            if (item != "C" && item != "POSIX" && item.rfind("C.", 0) != 0) out.push_back(item);
        }
    }
    return out;
}

std::vector<std::string> systemLanguages() {
    std::vector<std::string> out = environmentLanguages([](const char* name) { return std::getenv(name); });
    if (!out.empty()) return out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    // SDL ends the array with an entry whose language is null; the whole array is one allocation,
    // freed once below.
    for (const SDL_Locale* locale = locales; locale && locale->language; ++locale) {
        out.push_back(locale->country ? std::string(locale->language) + "-" + locale->country : locale->language);
    }
    SDL_free(locales);
    return out;
}

std::string localisedResource(const std::string& resources, const std::string& name, const std::string& language) {
    // Korean has no directory of its own: its pictures are the shared ones.
    if (language != "ko") {
        const std::string own = joinPath(resources, language + "/" + name);
        struct stat info {};
        if (::stat(own.c_str(), &info) == 0) return own;
    }
    return joinPath(resources, name);
}

}  // namespace host
