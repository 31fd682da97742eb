#pragma once
// The page's address query: `?demo` lets the built-in player play every battle (as the desktop's
// --demo), `market=N` is the market code the host reports. Other keys are left alone: links
// carry their own.
#include <string_view>

struct WebOptions {
    bool demo = false;
    int marketCode = 0;
};

// `query` as location.search gives it, with or without the leading '?'.
WebOptions parseWebQuery(std::string_view query);
