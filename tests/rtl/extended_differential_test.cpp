// Every operation of rtl::Extended against the x87 extended format, which
// rounds the same way in hardware: built only where long double is that format
// (x86-64). Inputs are built to hit the hard cases as well as random ones:
// exact ties and one unit either side of them (for products through modular
// inverses, for quotients through a chosen quotient plus one half), cancellation,
// exponent gaps from 0 to 130, and double results at the edges of their range.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "rtl/extended.h"
#include "rtl/wide_division.h"

// With any other width the expected values would be rounded at a different bit, and correct
// results would be reported as mismatches.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the reference is the x87 extended format: a 64-bit mantissa");

#ifndef PLOREX_DIFFERENTIAL_CASES
// Can be set on the compiler's command line. The loops and the minimum tie counts are both derived
// from it, so they scale together.
#define PLOREX_DIFFERENTIAL_CASES 1000000
#endif

namespace {

using rtl::Extended;
using rtl::ExtendedDivisor;
using rtl::Uint128;

constexpr int kCases = PLOREX_DIFFERENTIAL_CASES;
constexpr int kReportedFailures = 10;
// The top bit of a 64-bit mantissa. Combining a value with it by OR keeps the mantissa in [2^63,
// 2^64), the normalized range.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// Exact: a 64-bit mantissa fits a long double whole, and ldexp only moves the exponent. The sign
// is applied last by negation, so a negative zero stays negative.
long double ToLongDouble(Extended x) {
    const long double magnitude = std::ldexp(static_cast<long double>(x.Mantissa()), x.Exponent());
    return x.IsNegative() ? -magnitude : magnitude;
}

// The inverse of ToLongDouble, for finite values only. For 1.0, frexp gives 1/2 and exponent 1, so
// the mantissa becomes 2^63 and the exponent 1 - 64 = -63.
Extended FromLongDouble(long double x) {
    // Zero has no leading bit to normalize. The sign comes from signbit because -0.0 < 0 is false.
    if (x == 0) {
        return Extended::FromParts(std::signbit(x), 0, 0);
    }
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(x), &exponent);  // in [1/2, 1)
    // The scaled fraction lies in [2^63, 2^64) and has at most 64 significant bits, so it is a
    // whole number and the cast drops nothing.
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    return Extended::FromParts(std::signbit(x), mantissa, exponent - 64);
}

std::string Describe(Extended x) {
    char text[96];
    std::snprintf(text, sizeof text, "%c0x%016llx*2^%d", x.IsNegative() ? '-' : '+',
                  static_cast<unsigned long long>(x.Mantissa()), x.Exponent());
    return text;
}

// Same value and same sign (zeros included).
bool SameBits(Extended a, Extended b) {
    // The exponent of a zero carries no value and is ignored, but its sign still has to match.
    return a.Mantissa() == b.Mantissa() && a.IsNegative() == b.IsNegative() &&
           (a.Mantissa() == 0 || a.Exponent() == b.Exponent());
}

// Counts mismatches and reports the first few, so that one fault does not
// print a million lines.
class Mismatches {
public:
    // The message is a callable that runs only for a reported failure, so the passing cases don't
    // pay for building strings.
    template <typename Message>
    void Check(bool same, Message&& message) {
        // The order matters: count_ grows only on a mismatch, and it goes on growing after the
        // reports stop, so Count() gives the full total.
        if (!same && ++count_ <= kReportedFailures) {
            ADD_FAILURE() << message();
        }
    }
    int Count() const { return count_; }

private:
    int count_ = 0;
};

// The random source; every draw is a statement of its own.
class Draw {
public:
    // Each test passes its own fixed seed, so a failing case comes back on the next run. Adding,
    // removing or reordering draws changes all the inputs that follow.
    explicit Draw(std::uint64_t seed) : random_(seed) {}

    std::uint64_t Bits() { return random_(); }
    // The bound must not be zero. The plain remainder is used instead of a standard distribution,
    // whose results differ between libraries.
    std::uint64_t Below(std::uint64_t bound) { return random_() % bound; }
    // Both ends are included: Between(-1, 1) draws below 3 and shifts 0, 1, 2 to -1, 0, 1.
    int Between(int low, int high) {
        return low + static_cast<int>(Below(static_cast<std::uint64_t>(high - low + 1)));
    }
    bool Coin() { return (random_() & 1) != 0; }

    // A mantissa with its top bit set: random, or one of the patterns that
    // carry and borrow furthest (2^63, all ones and their neighbours, long
    // runs of equal bits).
    std::uint64_t Mantissa() {
        const std::uint64_t kind = Below(8);
        const std::uint64_t bits = Bits();
        const std::uint64_t small = Below(4);
        // Kinds 4 to 7 fall to the default, so half of the mantissas are plain random ones.
        switch (kind) {
            case 0:
                return kTop + small;
            case 1:
                return ~std::uint64_t{0} - small;
            case 2:
                return kTop | (bits >> Between(1, 63));  // a run of zeros after the top bit
            case 3:
                // A shift of at least 1 clears the top bit, which the complement then sets. A
                // shift of 60 leaves four random bits at the bottom under 60 ones.
                return ~(bits >> Between(1, 63));  // a run of ones
            default:
                return kTop | bits;
        }
    }

private:
    std::mt19937_64 random_;
};

// Sets the lowest `count` bits (1..64) of mantissa to one half of their unit
// plus delta: a tie when delta is 0, one unit either side otherwise.
std::uint64_t WithHalfBelow(std::uint64_t mantissa, int count, std::int64_t delta) {
    // With count 4 the low bits become 1000 for delta 0, 0111 for -1 and 1001 for +1. With count 1
    // the half is the only bit, so either non-zero delta clears it.
    const std::uint64_t half = std::uint64_t{1} << (count - 1);
    // Shifting a 64-bit value by 64 is undefined, so the full mask is written out.
    const std::uint64_t mask = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
    return (mantissa & ~mask) | ((half + static_cast<std::uint64_t>(delta)) & mask);
}

// The inverse of an odd number modulo 2^64 (Newton's iteration doubles the
// correct low bits each step).
std::uint64_t InverseModulo(std::uint64_t odd) {
    std::uint64_t inverse = odd;  // right in the lowest three bits
    // Three correct bits become 6, 12, 24, 48 and 96, so five steps are the fewest that cover 64.
    // The products wrap modulo 2^64, which is the arithmetic wanted here.
    for (int i = 0; i < 5; ++i) {
        inverse *= 2 - odd * inverse;
    }
    return inverse;
}

TEST(ExtendedDifferential, AddAndSubtract) {
    Draw draw(101);
    Mismatches mismatches;
    int ties = 0;
    for (int i = 0; i < kCases; ++i) {
        // Covers mantissas that line up, overlap in part, just touch at 64, and lie so far apart
        // that the smaller one can only affect rounding.
        const int gap = draw.Between(0, 130);
        const int exponentA = draw.Between(-300, 300);
        const std::uint64_t mantissaA = draw.Mantissa();
        std::uint64_t mantissaB = draw.Mantissa();
        // Bits of b that fall below a's last bit, shaped into a near-tie; the
        // position moves by one for a carry or a cancelled leading bit.
        const int below = gap + draw.Between(-1, 1);
        const std::int64_t delta = draw.Between(-1, 1);
        const bool shapeTie = draw.Coin();
        if (shapeTie && below >= 1 && below <= 64) {
            // When all 64 bits are shaped, a delta of -1 leaves the top bit clear. Setting it
            // again keeps b normalized, so that gap stays the true distance between the leading
            // bits.
            mantissaB = WithHalfBelow(mantissaB, below, delta) | kTop;
            // Counts the ties asked for, not ties confirmed in the result. About half the cases
            // are shaped, half of those have below in range and a third of those have delta 0,
            // roughly 8% in all.
            ties += delta == 0 ? 1 : 0;
        }
        const bool negativeA = draw.Coin();
        const bool negativeB = draw.Coin();
        const bool swapped = draw.Coin();
        Extended a = Extended::FromParts(negativeA, mantissaA, exponentA);
        // The exponent is lower by gap, so with gap 3 the lowest three bits of b lie below the
        // last bit of a.
        Extended b = Extended::FromParts(negativeB, mantissaB, exponentA - gap);
        // Puts the larger exponent on either side, so the operators can't rely on the left operand
        // being the bigger one.
        if (swapped) {
            std::swap(a, b);
        }
        const Extended sum = a + b;
        const Extended difference = a - b;
        const long double x = ToLongDouble(a);
        const long double y = ToLongDouble(b);
        // The long double operation rounds once, straight to 64 bits. These exponents stay far
        // inside its range, so overflow and underflow never blur the comparison.
        const Extended expectedSum = FromLongDouble(x + y);
        const Extended expectedDifference = FromLongDouble(x - y);
        mismatches.Check(SameBits(sum, expectedSum), [&] {
            return Describe(a) + " + " + Describe(b) + " = " + Describe(sum) + ", x87 gives " +
                   Describe(expectedSum);
        });
        mismatches.Check(SameBits(difference, expectedDifference), [&] {
            return Describe(a) + " - " + Describe(b) + " = " + Describe(difference) +
                   ", x87 gives " + Describe(expectedDifference);
        });
    }
    EXPECT_EQ(mismatches.Count(), 0);
    // Guards the generator itself: if a change to the shaping stopped producing ties, the
    // comparison above could still pass without testing them.
    EXPECT_GT(ties, kCases / 50) << "the generator should shape many exact ties";
}

// Both operands share one magnitude unless replaced by zero, so the sign of a zero result is what
// gets tested. In round-to-nearest x - x gives +0, while -0 + -0 stays -0.
TEST(ExtendedDifferential, AddAndSubtractZerosAndEqualMagnitudes) {
    Draw draw(102);
    Mismatches mismatches;
    for (int i = 0; i < kCases / 10; ++i) {
        const std::uint64_t mantissa = draw.Mantissa();
        const int exponent = draw.Between(-100, 100);
        const bool zeroA = draw.Below(4) == 0;
        const bool zeroB = draw.Below(4) == 0;
        const bool negativeA = draw.Coin();
        const bool negativeB = draw.Coin();
        // A zero is built with the drawn exponent, so a leftover exponent must not influence the
        // result.
        const Extended a = Extended::FromParts(negativeA, zeroA ? 0 : mantissa, exponent);
        const Extended b = Extended::FromParts(negativeB, zeroB ? 0 : mantissa, exponent);
        for (const bool subtract : {false, true}) {
            const Extended result = subtract ? a - b : a + b;
            const long double x = ToLongDouble(a);
            const long double y = ToLongDouble(b);
            const Extended expected = FromLongDouble(subtract ? x - y : x + y);
            mismatches.Check(SameBits(result, expected), [&] {
                return Describe(a) + (subtract ? " - " : " + ") + Describe(b) + " = " +
                       Describe(result) + ", x87 gives " + Describe(expected);
            });
        }
    }
    EXPECT_EQ(mismatches.Count(), 0);
}

TEST(ExtendedDifferential, Multiply) {
    Draw draw(201);
    Mismatches mismatches;
    int ties = 0;
    // The low 64 bits of the product: a tie below the last bit for either
    // normalization of the product, or an almost exact product.
    const std::uint64_t targets[] = {kTop, std::uint64_t{1} << 62, (std::uint64_t{3} << 62), 0};
    for (int i = 0; i < kCases; ++i) {
        // Three quarters of the cases get a chosen low half; the rest keep random mantissas.
        const bool shaped = draw.Below(4) != 0;
        const std::uint64_t target = targets[draw.Below(4)];
        const std::int64_t delta = draw.Between(-2, 2);
        std::uint64_t mantissaB = draw.Mantissa();
        std::uint64_t mantissaA = draw.Mantissa();
        if (shaped) {
            // Only an odd number has an inverse modulo 2^64.
            mantissaB |= 1;
            // Multiplying the target by the inverse of b makes the low 64 bits of a * b equal to
            // the target. If the OR has to add 2^63 to a, the odd b changes the low half by 2^63
            // as well. That turns 2^63 into 0 and 2^62 into 3 * 2^62 or back, so the result is
            // still one of the four targets, moved by delta.
            mantissaA =
                (target + static_cast<std::uint64_t>(delta)) * InverseModulo(mantissaB) | kTop;
        }
        const Uint128 product = Uint128{mantissaA} * mantissaB;
        // Two mantissas in [2^63, 2^64) have a product in [2^126, 2^128). Its top bit is bit 127
        // or 126, so 64 or 63 bits are dropped to keep 64.
        const int discarded = product >> 127 != 0 ? 64 : 63;
        const std::uint64_t rest =
            static_cast<std::uint64_t>(product) & (discarded == 64 ? ~std::uint64_t{0} : ~kTop);
        // Here the tie is confirmed from the exact product, so random cases that happen to be ties
        // count too.
        ties += rest == std::uint64_t{1} << (discarded - 1) ? 1 : 0;

        const int exponentA = draw.Between(-400, 400);
        const int exponentB = draw.Between(-400, 400);
        const bool negativeA = draw.Coin();
        const bool negativeB = draw.Coin();
        const Extended a = Extended::FromParts(negativeA, mantissaA, exponentA);
        const Extended b = Extended::FromParts(negativeB, mantissaB, exponentB);
        const Extended result = a * b;
        const Extended expected = FromLongDouble(ToLongDouble(a) * ToLongDouble(b));
        mismatches.Check(SameBits(result, expected), [&] {
            return Describe(a) + " * " + Describe(b) + " = " + Describe(result) + ", x87 gives " +
                   Describe(expected);
        });
    }
    EXPECT_EQ(mismatches.Count(), 0);
    EXPECT_GT(ties, kCases / 50) << "the generator should shape many exact ties";
}

// A dividend and divisor mantissa whose quotient is one of: a chosen 64-bit
// quotient plus one half, moved by a unit of the dividend (the nearest a
// quotient of 64-bit mantissas comes to a tie); an exact small quotient; or
// random.
struct DivisionCase {
    std::uint64_t dividend;
    std::uint64_t divisor;
};

// The values are drawn before the kind is looked at, so each kind uses the same calls on the
// generator. The divisor is never zero.
DivisionCase DrawDivision(Draw& draw) {
    const std::uint64_t kind = draw.Below(4);
    const std::uint64_t divisor = draw.Mantissa();
    const std::uint64_t quotient = draw.Mantissa();
    const std::int64_t delta = draw.Between(-1, 1);
    const std::uint64_t factorBits = draw.Bits();
    const std::uint64_t random = draw.Mantissa();
    if (kind <= 1) {
        // Close to (quotient + 1/2) * divisor. Even with both factors at 2^64 - 1 the sum stays
        // below 2^128, so it can't overflow.
        const Uint128 halfway = Uint128{quotient} * divisor + (divisor >> 1);
        // Keeps the top 64 bits of the halfway product. The dropped bits are why the quotient
        // comes near a tie without hitting it exactly.
        const auto dividend =
            static_cast<std::uint64_t>(halfway >> (halfway >> 127 != 0 ? 64 : 63));
        return {(dividend + static_cast<std::uint64_t>(delta)) | kTop, divisor};
    }
    if (kind == 2) {
        // factor × (divisor >> 8), both normalized by the type: exact.
        const std::uint64_t factor = (factorBits & 0xFF) | 1;
        // The short divisor is below 2^56 and the factor at most 255, so their product fits 64
        // bits and the quotient is exactly the factor.
        const std::uint64_t shortDivisor = (divisor >> 8) | (kTop >> 8);
        return {shortDivisor * factor, shortDivisor};
    }
    return {random, divisor};
}

TEST(ExtendedDifferential, DivideByEitherDivisor) {
    Draw draw(301);
    Mismatches mismatches;
    for (int i = 0; i < kCases; ++i) {
        const DivisionCase c = DrawDivision(draw);
        const int exponentA = draw.Between(-400, 400);
        const int exponentB = draw.Between(-400, 400);
        const bool negativeA = draw.Coin();
        const bool negativeB = draw.Coin();
        const Extended a = Extended::FromParts(negativeA, c.dividend, exponentA);
        const Extended b = Extended::FromParts(negativeB, c.divisor, exponentB);
        const Extended quotient = a / b;
        // The same division through a prepared divisor. Both paths are held to one expected value,
        // so they must also agree with each other to the last bit.
        const Extended byReciprocal = a / ExtendedDivisor(b);
        const Extended expected = FromLongDouble(ToLongDouble(a) / ToLongDouble(b));
        mismatches.Check(SameBits(quotient, expected), [&] {
            return Describe(a) + " / " + Describe(b) + " = " + Describe(quotient) + ", x87 gives " +
                   Describe(expected);
        });
        mismatches.Check(SameBits(byReciprocal, expected), [&] {
            return Describe(a) + " / " + Describe(b) +
                   " by reciprocal = " + Describe(byReciprocal) + ", x87 gives " +
                   Describe(expected);
        });
    }
    EXPECT_EQ(mismatches.Count(), 0);
}

// Tests the 128-by-64-bit division steps on their own, with the compiler's 128-bit integer
// division as the reference instead of long double.
TEST(ExtendedDifferential, WideDivisionSteps) {
    Draw draw(302);
    Mismatches mismatches;
    for (int i = 0; i < kCases; ++i) {
        const std::uint64_t divisor = draw.Mantissa();
        Uint128 numerator = 0;
        if (const std::uint64_t kind = draw.Below(4); kind == 0) {
            const std::uint64_t highBits = draw.Mantissa();
            const std::uint64_t low = draw.Bits();
            // The high word must stay below the divisor or the quotient would not fit 64 bits. A
            // draw that is too large is replaced by divisor - 1 or divisor - 2, the top of the
            // allowed range.
            const std::uint64_t high = highBits < divisor ? highBits : divisor - 1 - draw.Below(2);
            numerator = (Uint128{high} << 64) | low;
        } else {
            // Quotients that come out exact, one above, or one below the next:
            // where an estimate one too small leaves a remainder of the divisor.
            const std::uint64_t rest = kind == 1 ? 0 : kind == 2 ? 1 : divisor - 1;
            // The largest value is (2^64 - 1) * divisor + divisor - 1, which is 2^64 * divisor -
            // 1, so the high word is below the divisor here too.
            numerator = Uint128{draw.Bits()} * divisor + rest;
        }
        const auto high = static_cast<std::uint64_t>(numerator >> 64);
        const auto low = static_cast<std::uint64_t>(numerator);
        const auto expectedQuotient = static_cast<std::uint64_t>(numerator / divisor);
        const auto expectedRemainder = static_cast<std::uint64_t>(numerator % divisor);
        const rtl::WideQuotient direct = rtl::DivideWide(high, low, divisor);
        const rtl::WideQuotient byReciprocal =
            rtl::DivideByReciprocal(high, low, divisor, rtl::Reciprocal(divisor));
        for (const auto& q : {direct, byReciprocal}) {
            // The remainder is checked as well, since a quotient and remainder can be wrong on
            // their own.
            mismatches.Check(
                q.quotient == expectedQuotient && q.remainder == expectedRemainder, [&] {
                    return std::to_string(high) + ":" + std::to_string(low) + " / " +
                           std::to_string(divisor) + " gives " + std::to_string(q.quotient) +
                           " rest " + std::to_string(q.remainder);
                });
        }
    }
    EXPECT_EQ(mismatches.Count(), 0);
}

TEST(ExtendedDifferential, FromDouble) {
    Draw draw(401);
    Mismatches mismatches;
    for (int i = 0; i < kCases; ++i) {
        std::uint64_t bits = draw.Bits();
        const bool subnormal = draw.Below(8) == 0;
        if (subnormal) {
            // Clears the 11 exponent bits and keeps sign and fraction, which leaves a subnormal or
            // a zero. Random bits alone would give one only about once in 2048 draws.
            bits &= ~(std::uint64_t{0x7FF} << 52);
        }
        const double value = std::bit_cast<double>(bits);
        // Infinities and NaNs have no mantissa and exponent to compare. They are skipped without a
        // new draw, so slightly fewer than kCases values are tested.
        if (!std::isfinite(value)) {
            continue;
        }
        const Extended result = Extended::FromDouble(value);
        // Widening a double to long double is exact, so this checks an exact conversion, with
        // subnormals gaining a normalized mantissa.
        const Extended expected = FromLongDouble(value);
        mismatches.Check(SameBits(result, expected), [&] {
            return std::to_string(value) + " becomes " + Describe(result) + ", x87 gives " +
                   Describe(expected);
        });
    }
    EXPECT_EQ(mismatches.Count(), 0);
}

TEST(ExtendedDifferential, ToDoubleAcrossTheDoubleRange) {
    Draw draw(402);
    Mismatches mismatches;
    for (int i = 0; i < kCases; ++i) {
        // 2^top <= |x| < 2^(top+1): normal, subnormal, below the smallest
        // subnormal and above the largest double.
        const int region = draw.Between(0, 3);
        const int normalTop = draw.Between(-1022, 1023);
        const int subnormalTop = draw.Between(-1140, -1023);
        const int edgeTop = draw.Between(1015, 1030);
        const int lowEdgeTop = draw.Between(-1080, -1015);
        const int top = region == 0   ? normalTop
                        : region == 1 ? subnormalTop
                        : region == 2 ? edgeTop
                                      : lowEdgeTop;
        std::uint64_t mantissa = draw.Mantissa();
        const std::int64_t delta = draw.Between(-1, 1);
        const bool shapeTie = draw.Coin();
        const bool negative = draw.Coin();
        // A normal double keeps 53 of the 64 bits, so 11 are dropped. Each step below 2^-1022
        // costs one more: 12 at top -1023, and all 64 at -1075, where the tie is half the smallest
        // subnormal.
        const int dropped = 11 + std::max(0, -1022 - top);  // bits below the double's last
        // Past 64 dropped bits the value is less than half the smallest subnormal, so no tie is
        // possible.
        if (shapeTie && dropped <= 64) {
            mantissa = WithHalfBelow(mantissa, dropped, delta) | kTop;
        }
        // The top bit of the mantissa has weight 2^63, so subtracting 63 makes the leading bit of
        // x stand for 2^top.
        const Extended x = Extended::FromParts(negative, mantissa, top - 63);
        const double result = x.ToDouble();
        const auto expected = static_cast<double>(ToLongDouble(x));
        // Comparing bits tells -0 from +0, which matters for negative values that round to zero.
        mismatches.Check(
            std::bit_cast<std::uint64_t>(result) == std::bit_cast<std::uint64_t>(expected), [&] {
                char text[128];
                std::snprintf(text, sizeof text, " becomes %a, x87 gives %a", result, expected);
                return Describe(x) + text;
            });
    }
    EXPECT_EQ(mismatches.Count(), 0);
}

TEST(ExtendedDifferential, RoundToInteger) {
    Draw draw(501);
    Mismatches mismatches;
    for (int i = 0; i < kCases; ++i) {
        // x = mantissa · 2^exponent below 2^64, a tie shaped at the units.
        const int exponent = draw.Between(-130, 0);
        std::uint64_t mantissa = draw.Mantissa();
        const std::int64_t delta = draw.Between(-1, 1);
        const bool shapeTie = draw.Coin();
        // The lowest -exponent bits are the fraction. With exponent 0 there is none, and below -64
        // the value is under one half.
        if (shapeTie && exponent <= -1 && exponent >= -64) {
            mantissa = WithHalfBelow(mantissa, -exponent, delta) | kTop;
        }
        const Extended x = Extended::FromParts(false, mantissa, exponent);
        const std::uint64_t result = x.RoundToUint64();
        // nearbyint follows the current rounding mode, by default nearest with ties to even, so
        // 2.5 gives 2. The result fits 64 bits: exponent 0 needs no rounding, and lower exponents
        // keep x below 2^63.
        const auto expected = static_cast<std::uint64_t>(std::nearbyint(ToLongDouble(x)));
        mismatches.Check(result == expected, [&] {
            return Describe(x) + " rounds to " + std::to_string(result) + ", x87 gives " +
                   std::to_string(expected);
        });
    }
    EXPECT_EQ(mismatches.Count(), 0);
}

TEST(ExtendedDifferential, FromIntegers) {
    Draw draw(601);
    Mismatches mismatches;
    for (int i = 0; i < kCases; ++i) {
        const std::uint64_t bits = draw.Bits();
        const int shift = draw.Between(0, 64);
        // A random shift gives numbers of all bit lengths, which purely random bits would almost
        // never do. Shifting by 64 is undefined, so zero is supplied directly.
        const std::uint64_t value = shift == 64 ? 0 : bits >> shift;
        // Takes the low eight bits before the shift, to test construction from the narrow type as
        // well.
        const auto small = static_cast<std::uint8_t>(bits);
        const Extended result = Extended(value);
        const Extended expected = FromLongDouble(static_cast<long double>(value));
        mismatches.Check(SameBits(result, expected),
                         [&] { return std::to_string(value) + " becomes " + Describe(result); });
        mismatches.Check(SameBits(Extended(small), FromLongDouble(small)),
                         [&] { return std::to_string(small) + " as uint8_t"; });
    }
    EXPECT_EQ(mismatches.Count(), 0);
}

TEST(ExtendedDifferential, Compare) {
    Draw draw(701);
    Mismatches mismatches;
    for (int i = 0; i < kCases; ++i) {
        const std::uint64_t mantissa = draw.Mantissa();
        const int exponent = draw.Between(-200, 200);
        const bool negativeA = draw.Coin();
        const bool negativeB = draw.Coin();
        const std::uint64_t change = draw.Below(6);
        std::uint64_t otherMantissa = mantissa;
        int otherExponent = exponent;
        // Most of the changes keep b equal or close to a, since independent random operands would
        // nearly always be decided by the exponent alone.
        switch (change) {
            case 0:
                break;  // equal magnitude
            case 1:
                // Adding 1 to all ones would wrap to zero, so that mantissa is left as it is and
                // the pair stays equal in magnitude.
                otherMantissa = mantissa == ~std::uint64_t{0} ? mantissa : mantissa + 1;
                break;
            case 2:
                // Taking 1 from 2^63 would lose the top bit, so that mantissa also stays
                // unchanged.
                otherMantissa = mantissa == kTop ? mantissa : mantissa - 1;
                break;
            case 3:
                otherExponent += draw.Between(-2, 2);
                break;
            case 4:
                otherMantissa = 0;  // zero
                break;
            default:
                otherMantissa = draw.Mantissa();
                break;
        }
        // Together with case 4 this also pairs two zeros, which must compare equal even when their
        // signs differ.
        const bool zeroA = draw.Below(16) == 0;
        const Extended a = Extended::FromParts(negativeA, zeroA ? 0 : mantissa, exponent);
        const Extended b = Extended::FromParts(negativeB, otherMantissa, otherExponent);
        const long double x = ToLongDouble(a);
        const long double y = ToLongDouble(b);
        // Each operator is compared separately, so one that disagrees with the others is caught.
        const bool same = (a < b) == (x < y) && (a <= b) == (x <= y) && (a > b) == (x > y) &&
                          (a >= b) == (x >= y) && (a == b) == (x == y) && (a != b) == (x != y);
        mismatches.Check(same, [&] { return Describe(a) + " against " + Describe(b); });
        // The magnitude comparison is tested for non-zero operands only.
        if (a.Mantissa() != 0 && b.Mantissa() != 0) {
            mismatches.Check(a.MagnitudeAbove(b) == (std::fabs(x) > std::fabs(y)),
                             [&] { return Describe(a) + " magnitude above " + Describe(b); });
        }
    }
    EXPECT_EQ(mismatches.Count(), 0);
}

TEST(ExtendedDifferential, DecimalConstantsAreTheNearestExtended) {
    // The integers are exact, so the quotient is rounded once, just as the literal is. Going
    // through the double 4.1 would round to 53 bits first and give a different value.
    EXPECT_TRUE(SameBits(Extended(41) / Extended(10), FromLongDouble(4.1L)));
    EXPECT_TRUE(SameBits(Extended(49) / Extended(10), FromLongDouble(4.9L)));
    EXPECT_TRUE(SameBits(Extended(157) / Extended(100), FromLongDouble(1.57L)));
}

}  // namespace
