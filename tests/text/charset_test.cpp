/*
 * Checks how text::OutputCharset turns the program's Windows-1251 text into the character set a
 * locale names, and when it chooses UTF-8 instead. One caption goes through a table of codeset
 * names, then plain ASCII and a long text go through whole.
 */
#include "text/charset.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "Группа №1" in Windows-1251.
const std::string kCaption =
    "\xC3\xF0\xF3\xEF\xEF\xE0 \xB9"
    "1";
// The literal is split before the 1 because a hex escape takes every hex digit after it: \x96 and
// 1 would be read as \x961.
const std::string kUtf8Caption =
    "\xD0\x93\xD1\x80\xD1\x83\xD0\xBF\xD0\xBF\xD0\xB0 \xE2\x84\x96"
    "1";

TEST(OutputCharset, TheLocalesSetWhereItHoldsCyrillicElseUtf8) {
    const struct {
        const char* codeset;
        bool utf8;
        std::string expected;
        // Tells UTF-8 that was asked for (false) from UTF-8 chosen because the named set would not
        // do (true); IsUtf8 is true for both.
        bool fallback = false;
    } cases[] = {
        {"UTF-8", true, kUtf8Caption},
        {"utf8", true, kUtf8Caption},
        {"CP1251", false, kCaption},
        {"WINDOWS-1251", false, kCaption},
        // KOI8-R has no "№": the system spells it as it can.
        {"KOI8-R", false, "\xE7\xD2\xD5\xD0\xD0\xC1 " PLOREX_TEST_KOI8_NUMERO "1"},
        {"ISO-8859-5", false,
         "\xB3\xE0\xE3\xDF\xDF\xD0 \xF0"
         "1"},
        // No Cyrillic: UTF-8.
        {"ANSI_X3.4-1968", true, kUtf8Caption, true},
        {"ISO-8859-1", true, kUtf8Caption, true},
        {"no-such-set", true, kUtf8Caption, true},
        {"", true, kUtf8Caption, true},
    };
    for (const auto& c : cases) {
        const text::OutputCharset charset(c.codeset);
        EXPECT_EQ(charset.IsUtf8(), c.utf8) << c.codeset;
        EXPECT_EQ(charset.IsFallback(), c.fallback) << c.codeset;
        EXPECT_EQ(charset.Encode(kCaption), c.expected) << c.codeset;
    }
}

TEST(OutputCharset, AsciiPassesUnchangedAndALongTextWhole) {
    for (const char* codeset : {"UTF-8", "CP1251", "KOI8-R", "ANSI_X3.4-1968"}) {
        EXPECT_EQ(text::OutputCharset(codeset).Encode("tt1=\t6.95\n"), "tt1=\t6.95\n") << codeset;
    }
    // Many times the converter's buffer: nothing lost at its edges.
    std::string windows1251;
    std::string koi8;
    // Each line is 15 bytes of Windows-1251, 9 of caption and 6 of number, so 3000 bytes go in.
    for (int line = 0; line < 200; ++line) {
        windows1251 += kCaption + "\t6,95\n";
        koi8 += "\xE7\xD2\xD5\xD0\xD0\xC1 " PLOREX_TEST_KOI8_NUMERO "1\t6,95\n";
    }
    EXPECT_EQ(text::OutputCharset("KOI8-R").Encode(windows1251), koi8);
}

}  // namespace
