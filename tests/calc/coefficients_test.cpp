/*
 * Compares the captions, texts and doubles computed for each group with a shared table of expected
 * results, and checks what numbers outside that table give. The table drives most of the loops,
 * while the lists of outside numbers are written out by hand and must stay disjoint from it.
 * StoredBits turns the doubles into raw 64-bit patterns, because their last bit depends on how the
 * intermediates are rounded; PlainDoubleTt1 supplies the counterexample.
 */
#include "calc/coefficients.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <string>

#include "calc/_grupus.h"
#include "tests/expected/groups.h"

namespace {

// "Группа №" in Windows-1251.
const std::string kGroupWord = "\xC3\xF0\xF3\xEF\xEF\xE0 \xB9";

TEST(CalculateGroup, CaptionAndTextsOfEveryGroup) {
    for (const char separator : {'.', ','}) {
        for (const expected::Group& expected : expected::Groups()) {
            const auto result = calc::CalculateGroup(expected.number, separator);
            const std::string where =
                "group " + std::to_string(expected.number) + ", separator " + separator;
            EXPECT_EQ(result.caption,
                      kGroupWord + std::to_string(expected.number) + "   " + expected.percent)
                << where;
            for (std::size_t row = 0; row < 6; ++row) {
                EXPECT_EQ(result.texts[row],
                          expected::WithSeparator(expected.texts[row], separator))
                    << where << ", row " << row + 1;
            }
            // A failed ASSERT leaves the whole test at once, so the dereference below never
            // touches an empty result; the EXPECT checks let the loops go on.
            ASSERT_TRUE(result.values) << where;
            EXPECT_EQ(result.values->percent, std::stoi(expected.percent)) << where;
        }
    }
}

// The bit patterns of tt1, tt2, fraction, Ta1, Ta2 and T0 come with the
// shared table.
std::array<std::uint64_t, 6> StoredBits(const calc::GroupValues& v) {
    // The order must match both kNames and the bits of the expected table, which are compared by
    // index. Patterns are stricter than == on doubles, which takes 0.0 and -0.0 as equal.
    return {std::bit_cast<std::uint64_t>(v.tt1),      std::bit_cast<std::uint64_t>(v.tt2),
            std::bit_cast<std::uint64_t>(v.fraction), std::bit_cast<std::uint64_t>(v.Ta1),
            std::bit_cast<std::uint64_t>(v.Ta2),      std::bit_cast<std::uint64_t>(v.T0)};
}

TEST(CalculateGroup, StoredValuesBitForBit) {
    static constexpr const char* kNames[] = {"tt1", "tt2", "fraction", "Ta1", "Ta2", "T0"};
    for (const expected::Group& expected : expected::Groups()) {
        const auto result = calc::CalculateGroup(expected.number, '.');
        ASSERT_TRUE(result.values);
        const auto bits = StoredBits(*result.values);
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(bits[i], expected.bits[i])
                << "group " << expected.number << ", " << kNames[i] << std::hex << ": 0x" << bits[i]
                << " instead of 0x" << expected.bits[i];
        }
    }
}

// The same steps in plain double arithmetic, to show that the extended
// intermediates matter to the stored bits.
double PlainDoubleTt1(int percent) {
    // Storing to a volatile double rounds each step to 64 bits and keeps the multiplication from
    // being fused with the addition. For 70 the steps are about 0.3, 1.23 and 6.13.
    volatile double q = 1.0 - percent / 100.0;
    volatile double product = q * 4.1;
    return product + 4.9;
}

TEST(CalculateGroup, ExtendedIntermediatesChangeTheLastBit) {
    // tt1 of group 3 (70 %): plain doubles give ...86, extended gives ...85.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(PlainDoubleTt1(70)), 0x4018851EB851EB86U);
    // The two patterns are neighbouring doubles: between 4 and 8 they lie 2^-50 apart, about
    // 9e-16, so a comparison with a tolerance would accept either.
    const auto result = calc::CalculateGroup(3, '.');
    ASSERT_TRUE(result.values);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(result.values->tt1), 0x4018851EB851EB85U);
    EXPECT_EQ(result.texts[0], "6.13");  // the text is the same either way
}

TEST(CalculateGroup, NumbersOutsideTheTableNameNoGroup) {
    // 0 and 7 probe both edges of the table; INT_MIN is the one int for which a zero-based index,
    // group - 1, would overflow.
    for (const int group : {0, 7, 66, -5, INT_MIN, INT_MAX}) {
        const auto result = calc::CalculateGroup(group, '.');
        EXPECT_EQ(result.caption, kGroupWord + std::to_string(group)) << group;
        for (const auto& text : result.texts) {
            EXPECT_EQ(text, "") << group;
        }
        EXPECT_FALSE(result.values) << group;
    }
}

// The values the text mode and the window are made from: the table's bits
// for each group, none for the numbers around it.
TEST(ComputeGroupValues, TheStoredBitsOfEveryGroupAndNoneOutside) {
    for (const expected::Group& expected : expected::Groups()) {
        const auto values = calc::ComputeGroupValues(expected.number);
        ASSERT_TRUE(values) << "group " << expected.number;
        EXPECT_EQ(StoredBits(*values), expected.bits) << "group " << expected.number;
        EXPECT_EQ(values->percent, std::stoi(expected.percent)) << "group " << expected.number;
    }
    for (const int outside : {INT_MIN, -1, 0, 7, 8, INT_MAX}) {
        EXPECT_FALSE(calc::ComputeGroupValues(outside)) << outside;
    }
}

TEST(GroupPercents, TheTable) {
    for (const expected::Group& expected : expected::Groups()) {
        // Group numbers start at 1 and the array at 0, so group 3 is read from index 2.
        EXPECT_EQ(calc::GroupPercents[static_cast<std::size_t>(expected.number - 1)],
                  expected.percent)
            << "group " << expected.number;
    }
}

}  // namespace
