/*
 * Checks FloatToStr against the shared boundary table with a point, then with a comma in fixed and
 * scientific texts.
 */
#include <gtest/gtest.h>

#include <string>

#include "rtl/conversions.h"
#include "tests/rtl/float_text_boundaries.h"

namespace {

TEST(FloatToStr, Boundaries) {
    for (const auto& c : BoundaryTextCases()) {
        EXPECT_EQ(rtl::FloatToStr(c.value, '.'), c.text) << c.name;
    }
}

TEST(FloatToStr, WritesTheGivenSeparator) {
    // A whole number such as 14 has no fraction, so no separator appears.
    const TextCase cases[] = {
        {"fixed", 10.9115, "10,9115"},
        {"small", 0.0001, "0,0001"},
        {"scientific", 1.5e-7, "1,5E-7"},
        {"whole", 14, "14"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rtl::FloatToStr(c.value, ','), c.text) << c.name;
    }
}

}  // namespace
