// FloatToStr against its slow exact reference (GMP rationals).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <system_error>

#include "rtl/conversions.h"
#include "tests/rtl/float_text_boundaries.h"
#include "tests/rtl/float_text_reference.h"

namespace {

TEST(ReferenceFloatToStr, Boundaries) {
    for (const auto& c : BoundaryTextCases()) {
        EXPECT_EQ(ReferenceFloatToStr(c.value, '.'), c.text) << c.name;
    }
}

// Compares with the exact reference over random doubles drawn from a range of
// decimal exponents.
void ExpectAgreementOnRandomDoubles(std::uint64_t seed, double low, double high, int count) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> exponent(low, high);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    for (int i = 0; i < count; ++i) {
        double value = mantissa(random) * std::pow(10.0, std::floor(exponent(random)));
        if (i % 2 == 1) {
            value = -value;
        }
        ASSERT_EQ(rtl::FloatToStr(value, '.'), ReferenceFloatToStr(value, '.'))
            << std::hexfloat << value << " (seed " << seed << ", draw " << i << ")";
    }
}

TEST(FloatToStr, AgreesWithReferenceWhereThePowerOfTenIsExact) {
    // Decimal exponents -9..45: the scaling power 10^(18 - E) is 10^27 at most.
    ExpectAgreementOnRandomDoubles(20261222, -10, 46, 30000);
}

TEST(FloatToStr, AgreesWithReferenceOverTheWholeRange) {
    ExpectAgreementOnRandomDoubles(1, -324, 309, 10000);

    // Raw bit patterns reach subnormals and every exponent evenly.
    std::mt19937_64 random(7);
    for (int i = 0; i < 10000; ++i) {
        const double value = std::bit_cast<double>(random());
        if (!std::isfinite(value)) {
            continue;
        }
        ASSERT_EQ(rtl::FloatToStr(value, '.'), ReferenceFloatToStr(value, '.'))
            << std::hexfloat << value;
    }
}

// The buffer form on its own, in a room of exactly the reference's length:
// random bit patterns and decimal fractions of 1 to 15 digits.
TEST(FloatToChars, AgreesWithReferenceInARoomOfTheTextsLength) {
    std::mt19937_64 random(20261224);
    for (int i = 0; i < 4000; ++i) {
        const std::uint64_t digits =
            random() % static_cast<std::uint64_t>(std::pow(10, 1 + i % 15));
        for (const double value :
             {std::bit_cast<double>(random()),
              static_cast<double>(digits) / std::pow(10, static_cast<int>(random() % 8))}) {
            const std::string expected = ReferenceFloatToStr(value, ',');
            std::string written(expected.size(), '#');
            const auto result =
                rtl::FloatToChars(written.data(), written.data() + written.size(), value, ',');
            ASSERT_EQ(result.ec, std::errc()) << expected;
            EXPECT_EQ(result.ptr, written.data() + written.size()) << expected;
            EXPECT_EQ(written, expected) << std::hexfloat << value;
        }
    }
}

TEST(FloatToStr, AgreesWithReferenceNextToPowersOfTen) {
    // Each power of ten and its neighbouring doubles: where the exponent changes.
    for (int e = -323; e <= 308; ++e) {
        const double power = std::strtod(("1e" + std::to_string(e)).c_str(), nullptr);
        for (const double value : {std::nextafter(power, 0.0), power,
                                   std::nextafter(power, std::numeric_limits<double>::max())}) {
            ASSERT_EQ(rtl::FloatToStr(value, '.'), ReferenceFloatToStr(value, '.'))
                << std::hexfloat << value << " near 1e" << e;
        }
    }
}

}  // namespace
