// The character set that the text mode writes in: the locale's (LC_CTYPE),
// where it holds Cyrillic letters, else UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace text {

class OutputCharset {
public:
    // The character set named `codeset`, as nl_langinfo(CODESET) names it
    // ("UTF-8", "CP1251", "KOI8-R", "ANSI_X3.4-1968", ...).
    explicit OutputCharset(std::string_view codeset);

    // The character set of the current LC_CTYPE locale.
    static OutputCharset OfLocale();

    // True when the output is UTF-8 (the locale's or the fallback).
    bool IsUtf8() const { return kind_ == Kind::Utf8; }

    // True when the output is UTF-8 in place of the locale's own set, which
    // lacks Cyrillic (ASCII in the C locale, Latin-1, ...).
    bool IsFallback() const { return fallback_; }

    // True when `codeset` names UTF-8 ("UTF-8", "utf8", ...).
    static bool IsUtf8Name(std::string_view codeset);

    // Returns Windows-1251 text in this character set. A character that the
    // set lacks is written as the C library spells it in that set ("№" in
    // KOI8-R as "No"), or "?" where it has no spelling either.
    std::string Encode(std::string_view windows1251) const;

private:
    enum class Kind { Utf8, Windows1251, Other };
    Kind kind_ = Kind::Utf8;
    bool fallback_ = false;
    std::string
        codeset_;  // for Other: the name the system's conversions know; each Encode converts anew
};

}  // namespace text
