// Doubles at the boundaries of the number text's rule, with their texts:
// shared by the tests of FloatToStr and of its exact reference.
#pragma once

#include <limits>
#include <vector>

struct TextCase {
    const char* name;
    double value;
    const char* text;
};

inline std::vector<TextCase> BoundaryTextCases() {
    const double kInf = std::numeric_limits<double>::infinity();
    return {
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
}
