/*
 * Checks the conversions between Windows-1251 and Unicode: one code point to a byte, the first
 * code point of a UTF-8 text, and whole texts both ways. The single-character functions report
 * failure with an empty optional, while the whole-text ones put in a replacement character and go
 * on.
 */
#include "rtl/windows_1251.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(Windows1251, EncodesWhatTheCodePageHolds) {
    const struct {
        char32_t codePoint;
        std::optional<unsigned char> byte;
    } cases[] = {
        {U'.', '.'},
        {U',', ','},
        {U'\u00A0', 0xA0},  // no-break space
        {U'\u2116', 0xB9},
        {U'\u0410', 0xC0},
        {U'\u044F', 0xFF},  // №, А, я
        {U'\u0401', 0xA8},
        {U'\u20AC', 0x88},
        {U'\u066B', std::nullopt},
        {U'\u00E9', std::nullopt},
        {U'\U0001F600', std::nullopt},
    };
    for (const auto& c : cases) {
        const auto encoded = rtl::EncodeWindows1251(c.codePoint);
        // Presence is compared first, and a mismatch leaves the test, so the dereference below
        // needs only one check. The unary plus makes the code point print as a number.
        ASSERT_EQ(encoded.has_value(), c.byte.has_value()) << std::hex << +c.codePoint;
        if (encoded) {
            EXPECT_EQ(static_cast<unsigned char>(*encoded), *c.byte) << std::hex << +c.codePoint;
        }
    }
}

TEST(Windows1251, ReadsTheFirstUtf8CodePoint) {
    const struct {
        const char* text;
        std::optional<char32_t> codePoint;
    } cases[] = {
        {",", U','},
        {"\xC2\xA0", U'\u00A0'},
        {"\xD9\xAB"
         "x",
         U'\u066B'},
        {"\xF0\x9F\x98\x80", U'\U0001F600'},
        {"", std::nullopt},
        {"\xD9", std::nullopt},          // cut short
        {"\xC0\xAC", std::nullopt},      // overlong ','
        {"\xED\xA0\x80", std::nullopt},  // surrogate
        {"\x80", std::nullopt},          // stray continuation byte
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rtl::FirstUtf8CodePoint(c.text), c.codePoint) << c.text;
    }
}

TEST(Windows1251, DecodesAndEncodesTexts) {
    std::string everyByte;
    for (int byte = 1; byte < 256; ++byte) {
        // 0x98 decodes to U+FFFD, which the code page lacks, so it could not survive the round
        // trip.
        if (byte != 0x98) {
            everyByte += static_cast<char>(byte);
        }
    }
    EXPECT_EQ(rtl::EncodeWindows1251(rtl::DecodeWindows1251(everyByte)), everyByte);
    // The 1 has a literal of its own because a hex escape takes every hex digit that follows it.
    EXPECT_EQ(rtl::DecodeWindows1251("\xC3\xF0\xF3\xEF\xEF\xE0 \xB9"
                                     "1"),
              u"Группа №1");
    EXPECT_EQ(rtl::DecodeWindows1251("a\x98"), u"a\uFFFD");
    EXPECT_EQ(rtl::EncodeWindows1251(u"Расчет"), "\xD0\xE0\xF1\xF7\xE5\xF2");
    // Characters the code page lacks: é, an emoji (a surrogate pair), a lone surrogate.
    EXPECT_EQ(rtl::EncodeWindows1251(u"\u00E9|\U0001F600|"), "?|?|");
    // The array has no terminator, so the view below is given its length.
    const char16_t lone[] = {u'x', 0xD800, u'y'};
    EXPECT_EQ(rtl::EncodeWindows1251(std::u16string_view(lone, 3)), "x?y");
}

}  // namespace
