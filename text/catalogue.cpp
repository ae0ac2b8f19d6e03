/*
 * Chooses a translation table from the user's languages and finds texts in it by binary search.
 * UserTranslator joins the two: it picks once, and the function it returns searches that same
 * table at every call.
 */
#include "text/catalogue.h"

#include <algorithm>

#include "text/languages.h"

namespace text::catalogue {
namespace {

// The language part of a locale or language name: "ru" of "ru_RU.UTF-8",
// "pt" of "pt-BR", "sr" of "sr@latin".
std::string_view LanguagePart(std::string_view name) {
    return name.substr(0, name.find_first_of("_-.@"));
}

}  // namespace

const Language* Pick(const std::vector<std::string>& languages) {
    for (const std::string& name : languages) {
        const std::string_view language = LanguagePart(name);
        // English ends the search even if a later language has a catalogue: "en_US", "ru" gives
        // null.
        if (language == "en") {
            return nullptr;
        }
        const auto all = Languages();
        const auto found = std::find_if(all.begin(), all.end(), [language](const Language& known) {
            return known.name == language;
        });
        if (found != all.end()) {
            // Points into the table that the span views, not into the local span, so it stays
            // valid after the return.
            return &*found;
        }
    }
    return nullptr;
}

std::optional<std::string_view> Find(const Language& language, std::string_view source) {
    const auto messages = language.messages;
    // Needs the messages sorted by source. The search may stop at a larger text, hence the
    // equality check.
    const auto found = std::lower_bound(
        messages.begin(), messages.end(), source,
        [](const Message& message, std::string_view text) { return message.source < text; });
    if (found == messages.end() || found->source != source) {
        return std::nullopt;
    }
    return found->translation;
}

messages::Translator UserTranslator() {
    const Language* language = Pick(UserLanguages());
    if (language == nullptr) {
        return {};
    }
    return [language](const char* context, const char* source) -> std::optional<std::string> {
        if (context != messages::kContext) {
            return std::nullopt;
        }
        const auto found = Find(*language, source);
        return found ? std::optional<std::string>(*found) : std::nullopt;
    };
}

}  // namespace text::catalogue
