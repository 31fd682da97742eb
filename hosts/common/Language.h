#pragma once
// Which language the game speaks: Korean or English, from a list of the user's preferred ones.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// "ko" or "en" for a language the game speaks, as a --lang value or a locale names it
// ("ko", "ko_KR.UTF-8", "en-GB", "EN"); nullopt for any other.
std::optional<std::string> gameLanguageOf(std::string_view locale);
// The game's language for preferred languages in order: Korean where Korean comes before English,
// English otherwise (also when the list names neither).
std::string preferredGameLanguage(const std::vector<std::string>& preferred);
// The preferred languages the environment names: LANGUAGE (a colon-separated list), then LC_ALL,
// LC_MESSAGES and LANG; "C" and "POSIX" name none. lookup stands for getenv.
std::vector<std::string> environmentLanguages(const std::function<const char*(const char*)>& lookup);

// The system's preferred languages: the environment's (above), else SDL's (SDL_GetPreferredLocales).
std::vector<std::string> systemLanguages();

// A packaged picture in the game's language: the language's own copy (resources/en/NAME) when
// there is one, the shared one otherwise.
std::string localisedResource(const std::string& resources, const std::string& name, const std::string& language);

}  // namespace host
