#include "text/quoting.h"

#include <optional>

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

// The UTF-8 character that bytes begin with: its length and code, or
// nothing where they begin with no valid sequence (a stray continuation
// byte, a sequence cut short, an overlong form, a surrogate, beyond U+10FFFF).
std::optional<platform::Character> FirstUtf8Character(std::string_view bytes) {
    const auto byte = [&bytes](std::size_t index) {
        return static_cast<unsigned char>(bytes[index]);
    };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        return platform::Character{1, !IsControl(lead)};
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (bytes.size() < length) {
        return std::nullopt;
    }
    for (std::size_t index = 1; index < length; ++index) {
        if ((byte(index) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        code = (code << 6) | (byte(index) & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return std::nullopt;
    }
    return platform::Character{length, !IsControl(code)};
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
