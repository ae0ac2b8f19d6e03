#include "text/quoting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// In UTF-8, as the text mode reads it on every system: what a terminal shows
// as text stays, the rest is written as the bytes it was.
TEST(QuoteForTerminal, Utf8KeepsTextAndEscapesControlsAndBadBytes) {
    const struct {
        std::string bytes;
        std::string quoted;
    } cases[] = {
        {"--group", "--group"},
        {"", ""},
        {"\xD0\xB4\xD0\xB2\xD0\xB0 \xE2\x84\x96 \xF0\x9F\x99\x82",
         "\xD0\xB4\xD0\xB2\xD0\xB0 \xE2\x84\x96 \xF0\x9F\x99\x82"},
        {"1\n2", "1\\x0A2"},
        {"\x1B]0;title\x07", "\\x1B]0;title\\x07"},
        {"a\x7F", "a\\x7F"},
        // C1 controls: CSI, OSC, NEL.
        {"\xC2\x9B"
         "31m",
         "\\xC2\\x9B31m"},
        {"\xC2\x9D"
         "0;x\xC2\x9C",
         "\\xC2\\x9D0;x\\xC2\\x9C"},
        {"a\xC2\x85"
         "b",
         "a\\xC2\\x85b"},
        {"\xC2\xA0", "\xC2\xA0"},  // no-break space: the first character after C1
        // Direction overrides and line separators rearrange what follows.
        {"\xE2\x80\xAE"
         "txt",
         "\\xE2\\x80\\xAEtxt"},
        {"\xE2\x81\xA6", "\\xE2\\x81\\xA6"},
        {"\xE2\x80\xA8", "\\xE2\\x80\\xA8"},
        // Not UTF-8: a stray continuation, a lead cut short, an overlong
        // form, a surrogate, beyond U+10FFFF, bytes that never appear.
        {"\x80"
         "a",
         "\\x80a"},
        {"\xD0", "\\xD0"},
        {"\xE2\x84"
         "a",
         "\\xE2\\x84a"},
        {"\xC0\xAF", "\\xC0\\xAF"},
        {"\xE0\x80\xAF", "\\xE0\\x80\\xAF"},
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"\xFF\xFE", "\\xFF\\xFE"},
        {"\xE9t\xE9", "\\xE9t\\xE9"},  // Latin-1 in a UTF-8 locale
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::QuoteForTerminal(c.bytes, "UTF-8"), c.quoted) << c.bytes;
        EXPECT_EQ(text::QuoteForTerminal(c.bytes, "utf8"), c.quoted) << c.bytes;
    }
}

TEST(QuoteForTerminal, ALongValueIsCutWithAMark) {
    const std::string shown(text::kQuotedCharacters, 'x');
    EXPECT_EQ(text::QuoteForTerminal(shown, "UTF-8"), shown);
    EXPECT_EQ(text::QuoteForTerminal(std::string(100000, 'x'), "UTF-8"),
              shown + std::string(text::kCutMark));
    // Counted in characters, not bytes: no letter is cut in two.
    std::string letters;
    for (std::size_t i = 0; i < 100; ++i) {
        letters += "\xD0\xB4";
    }
    EXPECT_EQ(text::QuoteForTerminal(letters, "UTF-8"),
              letters.substr(0, 2 * text::kQuotedCharacters) + std::string(text::kCutMark));
    // An escaped byte counts as one.
    EXPECT_EQ(text::QuoteForTerminal(std::string(200, '\n'), "UTF-8").size(),
              4 * text::kQuotedCharacters + text::kCutMark.size());
}

}  // namespace
