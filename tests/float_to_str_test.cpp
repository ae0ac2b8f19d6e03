#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "float_text_reference.h"
#include "rtl/conversions.h"

namespace {

struct TextCase {
    const char* name;
    double value;
    const char* text;
};

TEST(FloatToStr, Boundaries) {
    const double kInf = std::numeric_limits<double>::infinity();
    const TextCase cases[] = {
        {"whole number", 66, "66"},
        {"one", 1, "1"},
        {"half", 0.5, "0.5"},
        {"negative", -72.95, "-72.95"},
        {"zero", 0.0, "0"},
        {"negative zero", -0.0, "0"},
        {"infinity", kInf, "INF"},
        {"negative infinity", -kInf, "-INF"},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {"negative NaN", -std::numeric_limits<double>::quiet_NaN(), "NAN"},
        // The last fixed and first scientific exponents on the small side.
        {"E = -3", 0.0001, "0.0001"},
        {"E = -3, digits", 0.000123, "0.000123"},
        {"E = -4", 0.00001, "1E-5"},
        {"E = -4, digits", 0.0000123, "1.23E-5"},
        {"E = -2", 0.001, "0.001"},
        // ... and on the large side.
        {"E = 15", 999999999999999.0, "999999999999999"},
        {"E = 15, padded", 123450000000000.0, "123450000000000"},
        {"E = 15, rounded", 123456789012345.6, "123456789012346"},
        {"ten to the 15", 1e15, "1E15"},
        {"E = 16", 1234567890123456.0, "1.23456789012346E15"},
        {"ten to the 16", 1e16, "1E16"},
        {"negative, scientific", -2.5e-7, "-2.5E-7"},
        // 999999999999999.5 rounds up into a new digit; its neighbours do not both.
        {"half below 1E15", 999999999999999.5, "1E15"},
        {"just below that", 999999999999999.375, "999999999999999"},
        {"just above that", 999999999999999.625, "1E15"},
        // Exact value 2.42107249376944499…: the 18-digit rounding gives …944500,
        // which the half-up rounding then carries into the 15th digit.
        {"double rounding carries", 2.421072493769445, "2.42107249376945"},
        // The double nearest 10^153 lies below it but rounds to 10^18 at 18 digits.
        {"18-digit carry", 1e153, "1E153"},
        {"stored above 562.304", 562.3040000000001, "562.304"},
        {"stored below 40.52", 40.519999999999996, "40.52"},
        {"smallest subnormal", std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        {"largest subnormal", 2.2250738585072009e-308, "2.2250738585072E-308"},
        {"smallest normal", std::numeric_limits<double>::min(), "2.2250738585072E-308"},
        {"largest double", std::numeric_limits<double>::max(), "1.79769313486232E308"},
        {"lowest double", std::numeric_limits<double>::lowest(), "-1.79769313486232E308"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rtl::FloatToStr(c.value, '.'), c.text) << c.name;
        EXPECT_EQ(ReferenceFloatToStr(c.value, '.'), c.text) << "reference: " << c.name;
    }
}

TEST(FloatToStr, WritesTheGivenSeparator) {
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
