/*
 * Turns a double into text with exact rational arithmetic, to serve as a reference for number
 * formatting. The value is scaled by a power of ten to 18 integer digits, with the power and the
 * scaled value each rounded to 64 bits, then cut to 15 digits by rounding half up. The decimal
 * exponent travels with the digits, is raised on each carry, and finally selects fixed or
 * scientific notation.
 */
#include "tests/rtl/float_text_reference.h"

#include <gmpxx.h>

#include <cmath>

namespace {

mpz_class PowerOf(unsigned long base, unsigned long exponent) {
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), base, exponent);
    return power;
}

mpq_class PowerOfTwo(long exponent) {
    const mpz_class power = PowerOf(2, static_cast<unsigned long>(std::labs(exponent)));
    return exponent >= 0 ? mpq_class(power) : mpq_class(mpz_class(1), power);
}

// Rounds a non-negative rational to the nearest integer, ties to even.
mpz_class RoundHalfEven(const mpq_class& x) {
    mpz_class whole;
    mpz_fdiv_q(whole.get_mpz_t(), x.get_num_mpz_t(), x.get_den_mpz_t());
    const mpq_class rest = x - whole;
    const mpq_class half(1, 2);
    if (rest > half || (rest == half && mpz_odd_p(whole.get_mpz_t()))) {
        ++whole;
    }
    return whole;
}

// Rounds a positive rational to 64 significant bits, ties to even.
mpq_class RoundToExtended(const mpq_class& x) {
    // The difference in bit lengths is either the binary exponent or one above it, so the loops
    // below have little to correct.
    long e = static_cast<long>(mpz_sizeinbase(x.get_num_mpz_t(), 2)) -
             static_cast<long>(mpz_sizeinbase(x.get_den_mpz_t(), 2));
    while (x >= PowerOfTwo(e + 1)) {
        ++e;
    }
    while (x < PowerOfTwo(e)) {
        --e;
    }
    // Scales x into [2^63, 2^64), where rounding to an integer keeps 64 significant bits. Dividing
    // by the same power of two afterwards is exact.
    const mpq_class scale = PowerOfTwo(63 - e);
    return mpq_class(RoundHalfEven(x * scale)) / scale;
}

mpq_class PowerOfTen(long exponent) {
    const mpz_class power = PowerOf(10, static_cast<unsigned long>(std::labs(exponent)));
    return exponent >= 0 ? mpq_class(power) : mpq_class(mpz_class(1), power);
}

// Returns E with 10^(E-1) <= x < 10^E; estimate is x's value as a double and
// only saves work.
long DecimalExponent(const mpq_class& x, double estimate) {
    // For 66 the logarithm is about 1.8, which gives E = 2. Near a power of ten it may land on the
    // wrong side, and the exact loops settle that.
    long e = static_cast<long>(std::floor(std::log10(estimate))) + 1;
    while (x >= PowerOfTen(e)) {
        ++e;
    }
    while (x < PowerOfTen(e - 1)) {
        --e;
    }
    return e;
}

// Expects digits without trailing zeros. "123" gives 0.000123 for e = -3 and 1.23E-5 for e = -4;
// "695" with e = 1 gives 6.95.
std::string Format(const std::string& digits, long e, char separator) {
    std::string text;
    if (e >= -3 && e <= 15) {
        if (e <= 0) {
            return "0" + std::string(1, separator) + std::string(static_cast<size_t>(-e), '0') +
                   digits;
        }
        std::string padded = digits;
        // Puts back zeros that belong to the whole part: "12345" with e = 15 needs ten of them.
        if (padded.size() < static_cast<size_t>(e)) {
            padded.append(static_cast<size_t>(e) - padded.size(), '0');
        }
        text = padded.substr(0, static_cast<size_t>(e));
        if (padded.size() > static_cast<size_t>(e)) {
            text += separator + padded.substr(static_cast<size_t>(e));
        }
        return text;
    }
    text = digits.substr(0, 1);
    if (digits.size() > 1) {
        text += separator + digits.substr(1);
    }
    return text + "E" + std::to_string(e - 1);
}

}  // namespace

std::string ReferenceFloatToStr(double value, char decimalSeparator) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    if (value == 0) {
        return "0";
    }
    const mpq_class magnitude(std::fabs(value));  // exact
    long e = DecimalExponent(magnitude, std::fabs(value));
    const long k = 18 - e;
    // Rounding the power before it is used, and the result after, is part of the rule. Rounding
    // only once could give other digits.
    const mpq_class power = RoundToExtended(PowerOfTen(std::labs(k)));
    const mpq_class scaled =
        RoundToExtended(k >= 0 ? mpq_class(magnitude * power) : mpq_class(magnitude / power));
    mpz_class eighteen = RoundHalfEven(scaled);
    // Rounding up can reach 19 digits. The digits go back to 18 and e takes the extra place.
    if (eighteen == PowerOf(10, 18)) {
        eighteen = PowerOf(10, 17);
        ++e;
    }
    // Half up: ...944500 + 500 gives ...945000, so the last kept digit becomes 5.
    mpz_class fifteen = (eighteen + 500) / 1000;
    // For 999999999999999.5 the sum carries to 10^15, so e goes from 15 to 16 and the text becomes
    // 1E15.
    if (fifteen == PowerOf(10, 15)) {
        fifteen = PowerOf(10, 14);
        ++e;
    }
    std::string digits = fifteen.get_str();
    // Stops before the string is empty, because a non-zero value leaves at least one non-zero
    // digit.
    while (digits.back() == '0') {
        digits.pop_back();
    }
    return (value < 0 ? "-" : "") + Format(digits, e, decimalSeparator);
}
