/*
 * Fetches a message in the user's language and fills in its value. Translated asks the stored
 * translator and encodes its answer for the locale; with no translator or no answer the English
 * text comes back as it is. Fill inserts the value after that step, so the value is not encoded a
 * second time.
 */
#include "text/messages.h"

#include <utility>

#include "text/charset.h"

namespace text::messages {
namespace {

Translator& TheTranslator() {
    static Translator translator;
    return translator;
}

}  // namespace

void SetTranslator(Translator translator) {
    TheTranslator() = std::move(translator);
}

std::string Translated(std::string_view message) {
    const Translator& translator = TheTranslator();
    if (!translator) {
        return std::string(message);
    }
    // The texts are views of whole literals, so each ends in a NUL.
    const std::optional<std::string> translation = translator(kContext.data(), message.data());
    if (!translation) {
        return std::string(message);
    }
    return OutputCharset::OfLocale().Encode(*translation);
}

std::string Fill(std::string_view original, std::string_view value) {
    constexpr std::string_view kPlaceholder = "{0}";
    const std::string translated = Translated(original);
    const std::string_view message = translated;
    std::string filled;
    filled.reserve(message.size() + value.size());
    for (std::size_t start = 0;;) {
        const std::size_t found = message.find(kPlaceholder, start);
        // After the last placeholder found is npos; the huge count is cut to what remains.
        filled += message.substr(start, found - start);
        if (found == std::string_view::npos) {
            return filled;
        }
        filled += value;
        // The search resumes behind the placeholder in the message, so a "{0}" inside value is
        // left alone.
        start = found + kPlaceholder.size();
    }
}

}  // namespace text::messages
