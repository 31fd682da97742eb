#pragma once
// The page's address query: `?demo` lets the built-in player play every battle (as the desktop's
// --demo), `market=N` is the market code the host reports, `seed=N` the game's random seed (as
// the headless host's --seed: the browser test plays the native host's battle), `lang=ko|en` the
// language the page chose (page/loader.js), `store=stand-in` a pretend store that delivers every
// purchase (tests, demonstrations; without it there is none). Other keys are left alone: links
// carry their own.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct WebOptions {
    bool demo = false;
    int marketCode = 0;
    std::optional<int64_t> seed;
    std::string language = "ko";
    bool standInStore = false;
};

// `query` as location.search gives it, with or without the leading '?'.
WebOptions parseWebQuery(std::string_view query);
