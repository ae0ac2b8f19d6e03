// The text mode's texts in other languages, without the toolkit: a table
// the build writes from the program's catalogues (translations/plorex_LANG.ts,
// the same the window reads), with the texts of the context the text mode
// marks them under. The language is the first of the user's (languages.h)
// that the program speaks: English, in which the texts are written, or one
// with a catalogue.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/messages.h"

namespace text::catalogue {

// One text, as the sources spell it, and its translation in Windows-1251.
struct Message {
    std::string_view source;
    std::string_view translation;
};

// A language's messages, sorted by source (as bytes).
struct Language {
    std::string_view name;
    std::span<const Message> messages;
};

// The languages the program carries catalogues of (the generated table).
std::span<const Language> Languages();

// Picks the language from the user's, best first (as UserLanguages gives
// them: "ru_RU.UTF-8", "de", "pt-BR"): the first that is English or has a
// catalogue. Nothing where none is, or the pick is English.
const Language* Pick(const std::vector<std::string>& languages);

// The translation of the text in the language, or nothing where it has none.
std::optional<std::string_view> Find(const Language& language, std::string_view source);

// The text mode's translator (messages.h) for the user's languages
// (languages.h): empty where the messages stay English.
messages::Translator UserTranslator();

}  // namespace text::catalogue
