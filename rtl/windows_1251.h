// The Windows-1251 (Cyrillic) code page, the encoding of the program's texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rtl {

// Returns the Windows-1251 byte of a Unicode code point, or nothing when the
// code page has no such character.
std::optional<char> EncodeWindows1251(char32_t codePoint);

// Returns the UTF-16 text of Windows-1251 bytes; the one unassigned byte (0x98)
// becomes U+FFFD.
std::u16string DecodeWindows1251(std::string_view text);

// Returns the Windows-1251 bytes of UTF-16 text; a character the code page
// lacks (a surrogate pair counts as one) becomes '?'.
std::string EncodeWindows1251(std::u16string_view text);

// Returns the first code point of UTF-8 text, or nothing when text is empty or
// does not start with a well-formed UTF-8 sequence.
std::optional<char32_t> FirstUtf8CodePoint(std::string_view text);

}  // namespace rtl
