/*
 * Splits the page's query at each '&', then at the first '=', and sets the matching option pair by
 * pair, so a repeated key can override an earlier one.
 */
#include "WebOptions.h"

#include "Language.h"
#include "Parse.h"

WebOptions parseWebQuery(std::string_view query) {
    WebOptions options;
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        const std::size_t eq = pair.find('=');
        const std::string_view key = pair.substr(0, eq);
        const std::string_view value = eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1);
        if (key == "demo") {
            // A bare "demo" has an empty value and so counts as on.
            options.demo = value != "0" && value != "false";
        } else if (key == "market") {
            if (const auto market = host::parseInt(value)) options.marketCode = *market;
        } else if (key == "seed") {
            options.seed = host::parseInt64(value);
        } else if (key == "store") {
            options.standInStore = value == "stand-in";
        } else if (key == "lang") {
            // The value must equal the language code it maps to, so another spelling of a known
            // language leaves the setting alone.
            if (const auto language = host::gameLanguageOf(value); language && *language == value) {
                options.language = *language;
            }
        }
    }
    return options;
}
