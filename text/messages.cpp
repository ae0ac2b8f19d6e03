/*
 * Holds the one translator of the process and puts message texts through it. Fill translates first
 * and then inserts the values, so a translation may reorder the placeholders.
 */
#include "text/messages.h"

#include <utility>

#include "text/charset.h"

namespace text::messages {
namespace {

Translator& TheTranslator() {
    // Created empty on first use, so it is ready even during static initialisation.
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
    // The locale's character set is looked up at each call, so a later setlocale takes effect.
    return OutputCharset::OfLocale().Encode(*translation);
}

std::string Fill(std::string_view original, std::string_view value, std::string_view second) {
    const std::string translated = Translated(original);
    const std::string_view message = translated;
    std::string filled;
    filled.reserve(message.size() + value.size() + second.size());
    for (std::size_t index = 0; index < message.size(); ++index) {
        const std::string_view rest = message.substr(index);
        if (rest.starts_with("{0}") || rest.starts_with("{1}")) {
            filled += rest[1] == '0' ? value : second;
            // With the loop's own increment this skips the three characters of the placeholder.
            // Inserted values are not scanned, so a "{1}" inside value stays as it is.
            index += 2;
        } else {
            filled += message[index];
        }
    }
    return filled;
}

}  // namespace text::messages
