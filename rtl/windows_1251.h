// The Windows-1251 (Cyrillic) code page, the encoding of the program's texts.
#pragma once

#include <optional>
#include <string_view>

namespace rtl {

// Returns the Windows-1251 byte of a Unicode code point, or nothing when the
// code page has no such character.
std::optional<char> EncodeWindows1251(char32_t codePoint);

// Returns the first code point of UTF-8 text, or nothing when text is empty or
// does not start with a well-formed UTF-8 sequence.
std::optional<char32_t> FirstUtf8CodePoint(std::string_view text);

}  // namespace rtl
