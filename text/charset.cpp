/*
 * Decides once, from a codeset name, how Windows-1251 text is written, and converts it on request.
 * The constructor settles the kind, and Encode then copies the bytes, builds UTF-8 itself or asks
 * the platform's conversion.
 */
#include "text/charset.h"

#include <cctype>

#include "rtl/windows_1251.h"
#include "text/platform.h"

namespace text {
namespace {

// "utf8", "UTF-8" and "utf_8" are one name.
std::string Normalized(std::string_view name) {
    std::string normalized;
    for (const char c : name) {
        if (c != '-' && c != '_') {
            // The cast matters: toupper is undefined for negative values, which a plain char above
            // 0x7F can have.
            normalized += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return normalized;
}

// True when the set holds every Cyrillic letter of Windows-1251 (А..я).
bool HoldsCyrillic(std::string_view codeset) {
    std::string letters;
    for (int code = 0xC0; code <= 0xFF; ++code) {
        letters += static_cast<char>(code);
    }
    return platform::FromWindows1251(codeset, letters, false).has_value();
}

// Takes one whole character, not half of a surrogate pair. U+0410 becomes D0 90, and U+2116
// becomes E2 84 96.
void AppendUtf8(std::string& out, char16_t unit) {
    if (unit < 0x80) {
        out += static_cast<char>(unit);
    } else if (unit < 0x800) {
        out += static_cast<char>(0xC0 | (unit >> 6));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (unit >> 12));
        out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    }
}

}  // namespace

OutputCharset::OutputCharset(std::string_view codeset) {
    const std::string name = Normalized(codeset);
    if (name == "UTF8") {
        kind_ = Kind::Utf8;
    } else if (name == "CP1251" || name == "WINDOWS1251") {
        // The two names are matched before the probe, so their text needs no platform conversion.
        kind_ = Kind::Windows1251;
    } else if (HoldsCyrillic(codeset)) {
        kind_ = Kind::Other;
        codeset_ = codeset;
    } else {
        // kind_ keeps its default, Utf8; the flag alone tells this case from a real UTF-8 locale.
        fallback_ = true;
    }
}

bool OutputCharset::IsUtf8Name(std::string_view codeset) {
    return Normalized(codeset) == "UTF8";
}

OutputCharset OutputCharset::OfLocale() {
    return OutputCharset(platform::OutputCodeset());
}

std::string OutputCharset::Encode(std::string_view windows1251) const {
    std::string out;
    switch (kind_) {
        case Kind::Windows1251:
            out = windows1251;
            break;
        case Kind::Utf8:
            // Every Windows-1251 character lies in the Basic Multilingual Plane.
            for (const char16_t unit : rtl::DecodeWindows1251(windows1251)) {
                AppendUtf8(out, unit);
            }
            break;
        case Kind::Other:
            // A conversion that fails as a whole yields an empty string, not an error.
            out = platform::FromWindows1251(codeset_, windows1251, true).value_or(std::string());
            break;
    }
    return out;
}

}  // namespace text
