#include "text/quoting.h"

#include <optional>

#include "rtl/windows_1251.h"
#include "text/charset.h"
#include "text/hex_digits.h"
#include "text/platform.h"

namespace text {
namespace {

// The characters of UCS that terminals act on or that reorder or break the
// text around them, beyond C0 and C1: the line and paragraph separators and
// the direction marks, embeddings, overrides and isolates.
bool IsUnicodeControl(char32_t code) {
    return code == 0x061C || code == 0x200E || code == 0x200F || code == 0x2028 || code == 0x2029 ||
           (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

bool IsControl(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || IsUnicodeControl(code);
}

// The UTF-8 character that bytes begin with: its length and whether it
// prints, or nothing where they begin with no valid sequence (a stray
// continuation byte, a sequence cut short, an overlong form, a surrogate,
// beyond U+10FFFF). Overlong forms being refused, the code point tells the
// length.
std::optional<platform::Character> FirstUtf8Character(std::string_view bytes) {
    const std::optional<char32_t> code = rtl::FirstUtf8CodePoint(bytes);
    if (!code) {
        return std::nullopt;
    }
    const std::size_t length = *code < 0x80 ? 1 : *code < 0x800 ? 2 : *code < 0x10000 ? 3 : 4;
    return platform::Character{length, !IsControl(*code)};
}

void AppendEscaped(std::string& out, std::string_view bytes) {
    for (const char byte : bytes) {
        out += "\\x" + HexDigits(static_cast<unsigned char>(byte), 2, HexLetters::Upper);
    }
}

}  // namespace

std::string QuoteForTerminal(std::string_view bytes, std::string_view codeset) {
    const bool utf8 = OutputCharset::IsUtf8Name(codeset);
    std::string out;
    for (std::size_t shown = 0; !bytes.empty(); ++shown) {
        if (shown == kQuotedCharacters) {
            out += kCutMark;
            break;
        }
        const std::optional<platform::Character> character =
            utf8 ? FirstUtf8Character(bytes) : platform::FirstCharacter(bytes);
        const std::size_t length = character ? character->length : 1;
        const auto lead = static_cast<unsigned char>(bytes.front());
        const bool c1Byte = !utf8 && lead >= 0x80 && lead <= 0x9F;
        if (character && character->printable && !c1Byte) {
            out += bytes.substr(0, length);
        } else {
            AppendEscaped(out, bytes.substr(0, length));
        }
        bytes.remove_prefix(length);
    }
    return out;
}

}  // namespace text
