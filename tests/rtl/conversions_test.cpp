/*
 * Checks integer-to-text and text-to-integer conversion against tables of literal expectations.
 * One table of texts drives both parsing functions: TryStrToInt must return the value or an empty
 * optional, and StrToInt must return the same value or throw EConvertError. Two further tests
 * cover the text quoted in the error and a view that ends before its buffer does.
 */
#include "rtl/conversions.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace {

struct IntCase {
    const char* name;
    int value;
    const char* text;
};

TEST(IntToStr, WritesPlainDecimal) {
    const IntCase cases[] = {
        {"zero", 0, "0"},
        {"one", 1, "1"},
        {"negative", -5, "-5"},
        {"sixty-six", 66, "66"},
        {"max", INT_MAX, "2147483647"},
        {"min", INT_MIN, "-2147483648"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rtl::IntToStr(c.value), c.text) << c.name;
    }
}

struct ParseCase {
    const char* text;
    // Empty when the text must be refused, which keeps a refused text apart from one that spells
    // 0.
    std::optional<int> value;
};

TEST(StrToInt, ParsesWhatTheTextSpells) {
    // The sign counts before the range is checked: -0x80000000 is INT_MIN and passes, while
    // $80000000 is 2147483648 and is refused. Leading spaces are accepted, but a trailing space or
    // a leading tab is not.
    const ParseCase cases[] = {
        {"50", 50},
        {"100", 100},
        {"0", 0},
        {"007", 7},
        {"  -3", -3},
        {"+6", 6},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"$1F", 31},
        {"x5", 5},
        {"X5", 5},
        {"0x5", 5},
        {"0Xff", 255},
        {"-$A", -10},
        {"$7FFFFFFF", INT_MAX},
        {"-0x80000000", INT_MIN},
        // Texts that spell no 32-bit integer.
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"abc", std::nullopt},
        {"1.5", std::nullopt},
        {"1,5", std::nullopt},
        {"5 ", std::nullopt},
        {"\t5", std::nullopt},
        {"--5", std::nullopt},
        {"+-5", std::nullopt},
        {"- 5", std::nullopt},
        {"12a", std::nullopt},
        {"0x5g", std::nullopt},
        {"$-5", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$80000000", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rtl::TryStrToInt(c.text), c.value) << '"' << c.text << '"';
        if (c.value) {
            EXPECT_EQ(rtl::StrToInt(c.text), *c.value) << '"' << c.text << '"';
        } else {
            EXPECT_THROW(rtl::StrToInt(c.text), rtl::EConvertError) << '"' << c.text << '"';
        }
    }
}

TEST(StrToInt, ErrorQuotesTheText) {
    try {
        rtl::StrToInt("12a");
        FAIL() << "no exception";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("\"12a\""), std::string::npos) << error.what();
    }
}

TEST(StrToInt, ReadsNoFurtherThanTheView) {
    const std::string text = "123456";
    // The view covers only "12" with more digits right behind it, so a parser that ran on to the
    // terminating zero would return 123456.
    EXPECT_EQ(rtl::StrToInt(std::string_view(text).substr(0, 2)), 12);
}

}  // namespace
