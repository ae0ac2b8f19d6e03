/*
 * Turns Windows-1251 text into the character set of the output. The constructor settles the target
 * once: UTF-8 and Windows-1251 are known by name, and another set is accepted only if a trial
 * conversion of the Cyrillic letters through iconv succeeds. Encode then follows that choice,
 * copying the bytes, building UTF-8 by hand or running iconv with a freshly opened converter. The
 * trial and the real conversion share Convert, strict in the first case and lenient in the second.
 */
#include "text/charset.h"

#include <iconv.h>
#include <langinfo.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <memory>

#include "rtl/windows_1251.h"

namespace text {
namespace {

// Has to view a whole literal: OpenConverter hands data() to iconv_open, which reads up to the
// NUL.
constexpr std::string_view kWindows1251 = "CP1251";

// "utf8", "UTF-8" and "utf_8" are one name.
std::string Normalized(std::string_view name) {
    std::string normalized;
    for (const char c : name) {
        if (c != '-' && c != '_') {
            normalized += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return normalized;
}

struct IconvClose {
    void operator()(iconv_t descriptor) const { iconv_close(descriptor); }
};
using Converter = std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvClose>;

Converter OpenConverter(const std::string& to) {
    const iconv_t descriptor = iconv_open(to.c_str(), kWindows1251.data());
    // iconv_open reports failure as -1, not null. Mapping it to null lets callers test the
    // Converter and keeps iconv_close from being called on -1.
    return Converter(descriptor == reinterpret_cast<iconv_t>(-1) ? nullptr : descriptor);
}

// Converts all of text, or returns false at the first character that the
// target lacks, when `skip` is false; with `skip` such a byte becomes "?".
bool Convert(iconv_t converter, std::string_view text, std::string& out, bool skip) {
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    std::array<char, 256> buffer;
    while (true) {
        char* next = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t result =
            iconv(converter, inLeft > 0 ? &in : nullptr, &inLeft, &next, &outLeft);
        out.append(buffer.data(), next);
        if (result != static_cast<std::size_t>(-1)) {
            if (inLeft == 0) {
                return true;
            }
            continue;
        }
        // The buffer was full. What fitted is already in out and iconv has moved in and inLeft, so
        // the next round carries on: 300 bytes into a one-byte set take a round of 256 and one of
        // 44.
        if (errno == E2BIG) {
            continue;
        }
        if (!skip || inLeft == 0) {
            return false;
        }
        // Windows-1251 has one byte per character, so stepping over one byte skips just the
        // character that failed.
        out += '?';
        ++in;
        --inLeft;
    }
}

// True when the set holds every Cyrillic letter of Windows-1251 (А..я).
bool HoldsCyrillic(const std::string& codeset) {
    // Opened without //TRANSLIT, since an approximated letter would otherwise pass as one the set
    // holds.
    const Converter converter = OpenConverter(codeset);
    if (!converter) {
        return false;
    }
    std::string letters;
    for (int code = 0xC0; code <= 0xFF; ++code) {
        letters += static_cast<char>(code);
    }
    std::string out;
    return Convert(converter.get(), letters, out, false);
}

// Writes one to three bytes for one UTF-16 unit; surrogate pairs are not joined. U+0416 takes the
// middle branch: 0xC0 | 0x10 and 0x80 | 0x16 give D0 96.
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

// When no branch matches, kind_ keeps its initial Utf8, which is the fallback for a set that iconv
// does not know or that lacks the letters.
OutputCharset::OutputCharset(std::string_view codeset) {
    const std::string name = Normalized(codeset);
    if (name == "UTF8") {
        kind_ = Kind::Utf8;
    } else if (name == "CP1251" || name == "WINDOWS1251") {
        kind_ = Kind::Windows1251;
    } else if (HoldsCyrillic(std::string(codeset))) {
        kind_ = Kind::Other;
        // Kept as given, because this is the spelling iconv accepted; the normalized form of
        // "KOI8-R" would be "KOI8R".
        codeset_ = codeset;
    }
}

OutputCharset OutputCharset::OfLocale() {
    // Reads the locale in force at this moment, so setlocale has to run before this for the user's
    // own set to count.
    return OutputCharset(nl_langinfo(CODESET));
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
        case Kind::Other: {
            // Without transliteration a character the set lacks becomes "?".
            Converter converter = OpenConverter(codeset_ + "//TRANSLIT");
            if (!converter) {
                converter = OpenConverter(codeset_);
            }
            Convert(converter.get(), windows1251, out, true);
            break;
        }
    }
    return out;
}

}  // namespace text
