/*
 * Checks the group calculation in three ways: the caption and row texts under both decimal
 * separators, the doubles behind them bit for bit, and the empty result for numbers outside 1 to
 * 6. Two tables hold the expected results by group number, and both list the values in the order
 * tt1, tt2, fraction, Ta1, Ta2, T0, which StoredBits has to follow. A text can stay the same when
 * the last bit of its double changes, so the text checks do not replace the bit checks.
 */
#include "calc/coefficients.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <string>

#include "calc/_grupus.h"

namespace {

// "Группа №" in Windows-1251.
const std::string kGroupWord = "\xC3\xF0\xF3\xEF\xEF\xE0 \xB9";

struct GroupTexts {
    int group;
    // The percentage as the caption shows it; texts[2] is the same number as a fraction, so "80"
    // goes with "0.8".
    const char* entry;
    std::array<const char*, 6> texts;  // with '.'
};

const GroupTexts kGroupTexts[] = {
    {1, "50", {"6.95", "66", "0.5", "72.95", "458.7", "10.9115"}},
    {2, "80", {"5.72", "34.8", "0.8", "40.52", "199.056", "8.9804"}},
    {3, "70", {"6.13", "45.2", "0.7", "51.33", "277.076", "9.6241"}},
    {4, "90", {"5.31", "24.4", "0.9", "29.71", "129.564", "8.3367"}},
    {5, "100", {"4.9", "14", "1", "18.9", "68.6", "7.693"}},
    {6, "40", {"7.36", "76.4", "0.4", "83.76", "562.304", "11.5552"}},
};

// Works on its own copy, so the table's string stays untouched. With ',' "6.95" becomes "6,95";
// with '.' the text comes back unchanged.
std::string WithSeparator(std::string text, char separator) {
    for (char& c : text) {
        if (c == '.') {
            c = separator;
        }
    }
    return text;
}

TEST(CalculateGroup, CaptionAndTextsOfEveryGroup) {
    for (const char separator : {'.', ','}) {
        for (const auto& expected : kGroupTexts) {
            const auto result = calc::CalculateGroup(expected.group, separator);
            const std::string where =
                "group " + std::to_string(expected.group) + ", separator " + separator;
            // Three spaces stand between number and percentage: group 1 gives the group word
            // followed by "1   50".
            EXPECT_EQ(result.caption,
                      kGroupWord + std::to_string(expected.group) + "   " + expected.entry)
                << where;
            for (std::size_t row = 0; row < 6; ++row) {
                EXPECT_EQ(result.texts[row], WithSeparator(expected.texts[row], separator))
                    << where << ", row " << row + 1;
            }
            // An ASSERT rather than an EXPECT, because the next line dereferences the optional,
            // which is undefined when it is empty.
            ASSERT_TRUE(result.values) << where;
            EXPECT_EQ(result.values->percent, std::stoi(expected.entry)) << where;
        }
    }
}

// Bit patterns of tt1, tt2, fraction, Ta1, Ta2 and T0, worked out with exact
// rational arithmetic by tests/reference/coefficient_bits.py.
struct GroupBits {
    int group;
    std::array<std::uint64_t, 6> bits;
};

// clang-format off
const GroupBits kGroupBits[] = {
    {1, {0x401BCCCCCCCCCCCD, 0x4050800000000000, 0x3FE0000000000000, 0x40523CCCCCCCCCCD, 0x407CAB3333333333, 0x4025D2B020C49BA6}},
    {2, {0x4016E147AE147AE1, 0x4041666666666666, 0x3FE999999999999A, 0x4044428F5C28F5C2, 0x4068E1CAC083126E, 0x4021F5F6FD21FF2E}},
    {3, {0x4018851EB851EB85, 0x404699999999999A, 0x3FE6666666666666, 0x4049AA3D70A3D70B, 0x407151374BC6A7F0, 0x40233F8A0902DE01}},
    {4, {0x40153D70A3D70A3D, 0x4038666666666666, 0x3FECCCCCCCCCCCCD, 0x403DB5C28F5C28F5, 0x4060320C49BA5E35, 0x4020AC63F141205B}},
    {5, {0x401399999999999A, 0x402C000000000000, 0x3FF0000000000000, 0x4032E66666666666, 0x4051266666666667, 0x401EC5A1CAC08313}},
    {6, {0x401D70A3D70A3D71, 0x405319999999999A, 0x3FD999999999999A, 0x4054F0A3D70A3D71, 0x4081926E978D4FE0, 0x40271C432CA57A79}},
};
// clang-format on

std::array<std::uint64_t, 6> StoredBits(const calc::GroupValues& v) {
    // The order must match GroupBits and kNames, since the test pairs them by index. Comparing
    // integers also tells 0.0 from -0.0, which == on doubles does not.
    return {std::bit_cast<std::uint64_t>(v.tt1),      std::bit_cast<std::uint64_t>(v.tt2),
            std::bit_cast<std::uint64_t>(v.fraction), std::bit_cast<std::uint64_t>(v.Ta1),
            std::bit_cast<std::uint64_t>(v.Ta2),      std::bit_cast<std::uint64_t>(v.T0)};
}

TEST(CalculateGroup, StoredValuesBitForBit) {
    static constexpr const char* kNames[] = {"tt1", "tt2", "fraction", "Ta1", "Ta2", "T0"};
    for (const auto& expected : kGroupBits) {
        const auto result = calc::CalculateGroup(expected.group, '.');
        ASSERT_TRUE(result.values);
        const auto bits = StoredBits(*result.values);
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(bits[i], expected.bits[i])
                << "group " << expected.group << ", " << kNames[i] << std::hex << ": 0x" << bits[i]
                << " instead of 0x" << expected.bits[i];
        }
    }
}

// The same steps in plain double arithmetic, to show that the extended
// intermediates matter to the stored bits.
double PlainDoubleTt1(int percent) {
    // volatile makes this step and the next round to a stored double and keeps the multiplication
    // and addition from being fused into one rounding. For 70 % the steps give about 0.3, then
    // 1.23, then 6.13.
    volatile double q = 1.0 - percent / 100.0;
    volatile double product = q * 4.1;
    return product + 4.9;
}

TEST(CalculateGroup, ExtendedIntermediatesChangeTheLastBit) {
    // tt1 of group 3 (70 %): plain doubles give ...86, extended gives ...85.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(PlainDoubleTt1(70)), 0x4018851EB851EB86U);
    const auto result = calc::CalculateGroup(3, '.');
    ASSERT_TRUE(result.values);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(result.values->tt1), 0x4018851EB851EB85U);
    EXPECT_EQ(result.texts[0], "6.13");  // the text is the same either way
}

TEST(CalculateGroup, NumbersOutsideTheTableNameNoGroup) {
    // 0 and 7 lie just outside the table on either side; INT_MIN and INT_MAX would expose an index
    // calculation that overflows. The caption then ends after the number, with no spaces or
    // percentage.
    for (const int group : {0, 7, 66, -5, INT_MIN, INT_MAX}) {
        const auto result = calc::CalculateGroup(group, '.');
        EXPECT_EQ(result.caption, kGroupWord + std::to_string(group)) << group;
        for (const auto& text : result.texts) {
            EXPECT_EQ(text, "") << group;
        }
        EXPECT_FALSE(result.values) << group;
    }
}

TEST(ComputeGroupValues, IsTheArithmeticOfCalculateGroup) {
    // Runs past both ends of the table, so the two functions must also agree on which numbers have
    // no values.
    for (int group = -1; group <= 8; ++group) {
        const auto values = calc::ComputeGroupValues(group);
        const auto result = calc::CalculateGroup(group, '.');
        ASSERT_EQ(values.has_value(), result.values.has_value()) << group;
        // The ASSERT above has shown that both are filled or both empty, so testing one is enough
        // before dereferencing either.
        if (values) {
            EXPECT_EQ(StoredBits(*values), StoredBits(*result.values)) << group;
            EXPECT_EQ(values->percent, result.values->percent) << group;
        }
    }
}

TEST(GroupPercents, TheTable) {
    // The position is the group number less one, so the order counts: "70" at index 2 belongs to
    // group 3.
    const std::array<std::string_view, 6> expected = {"50", "80", "70", "90", "100", "40"};
    EXPECT_EQ(calc::GroupPercents, expected);
}

}  // namespace
