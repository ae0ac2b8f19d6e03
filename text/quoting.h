// What the program writes about its own command line: the arguments it
// names in messages and the name it was started by, both given by whoever
// started it, quoted so that they show as text on any terminal and cannot
// drive it.
#pragma once

#include <string>
#include <string_view>

namespace text {

// At most this many characters of one argument are shown; the rest is cut,
// with kCutMark after what is shown.
inline constexpr std::size_t kQuotedCharacters = 64;
inline constexpr std::string_view kCutMark = "...";

// Returns bytes as a message writes them in the character set named
// `codeset` (as nl_langinfo(CODESET) names it): each character of the set
// that a terminal shows as it is stays; a byte that begins no character of
// the set, and each byte of a control character (C0, DEL, C1, the Unicode
// line separators and direction controls), is written "\xHH". In a set other
// than UTF-8 the bytes 0x80 to 0x9F are escaped too, whatever the set makes
// of them: a terminal that is not in UTF-8 mode reads them as C1 controls
// (0x9B opens a control sequence, as ESC [ does).
std::string QuoteForTerminal(std::string_view bytes, std::string_view codeset);

}  // namespace text
