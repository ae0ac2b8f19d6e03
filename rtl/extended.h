// Extended precision in integer arithmetic: a sign, a 64-bit mantissa and an
// exponent, rounded as the 80-bit extended format rounds (to nearest, ties to
// even, at 64 significant bits), with the same bits on every processor.
//
// Every operation is exact up to one final rounding, done in one place
// (RoundWide) for sums and products and by the remainder for quotients. Zero
// keeps its sign as IEEE arithmetic does. The exponent is a plain int: the
// values here stay far inside the 80-bit range, so there is neither overflow
// nor gradual underflow; infinities and NaNs are not represented.
#pragma once

#include <algorithm>
#include <bit>
#include <compare>
#include <cstdint>
#include <utility>

#include "rtl/wide_division.h"

namespace rtl {

class ExtendedDivisor;

class Extended {
public:
    // Zero.
    constexpr Extended() = default;

    // The integer, exactly.
    constexpr explicit Extended(std::uint64_t value) {
        if (value != 0) {
            const int lead = std::countl_zero(value);
            mantissa_ = value << lead;
            exponent_ = -lead;
        }
    }

    // Returns ±mantissa·2^exponent exactly, for any mantissa (normalized here).
    static constexpr Extended FromParts(bool negative, std::uint64_t mantissa, int exponent) {
        Extended result(mantissa);
        result.exponent_ += mantissa != 0 ? exponent : 0;
        result.negative_ = negative;
        return result;
    }

    // Returns the finite double value exactly.
    static constexpr Extended FromDouble(double value) {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        const bool negative = (bits >> 63) != 0;
        const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
        const std::uint64_t fraction = bits & kDoubleFraction;
        if (biased == 0) {  // zero or subnormal
            return FromParts(negative, fraction, -1074);
        }
        Extended result;
        result.mantissa_ = (fraction | (kDoubleFraction + 1)) << 11;
        result.exponent_ = biased - 1075 - 11;
        result.negative_ = negative;
        return result;
    }

    // Returns the nearest double (ties to even), subnormals and infinities included.
    constexpr double ToDouble() const {
        const std::uint64_t sign = std::uint64_t{negative_} << 63;
        if (mantissa_ == 0) {
            return std::bit_cast<double>(sign);
        }
        const int top = exponent_ + 63;  // 2^top <= |value| < 2^(top + 1)
        if (top > 1023) {
            return std::bit_cast<double>(sign | kDoubleInfinity);
        }
        // A normal double keeps 53 of the 64 bits; a subnormal fewer, down to none.
        // The rounded mantissa (its leading bit included) carries into the
        // exponent field by itself, up to infinity.
        if (top >= -1022) {
            const std::uint64_t kept = mantissa_ >> 11;
            const std::uint64_t rounded = kept + RoundsUp(kept, mantissa_ << 53);
            const auto base = static_cast<std::uint64_t>(top + 1022) << 52;
            return std::bit_cast<double>(sign | (base + rounded));
        }
        return std::bit_cast<double>(sign | ShiftRounded(mantissa_, 11 + (-1022 - top)));
    }

    // Returns the value rounded to an integer (ties to even), for 0 <= value < 2^64.
    constexpr std::uint64_t RoundToUint64() const { return ShiftRounded(mantissa_, -exponent_); }

    constexpr bool IsNegative() const { return negative_; }
    // The mantissa: 2^63 <= mantissa < 2^64, or 0 for zero.
    constexpr std::uint64_t Mantissa() const { return mantissa_; }
    // |value| = mantissa·2^exponent.
    constexpr int Exponent() const { return exponent_; }

    constexpr Extended operator-() const {
        Extended result = *this;
        result.negative_ = !negative_;
        return result;
    }

    [[gnu::always_inline]] friend constexpr Extended operator+(Extended a, Extended b) {
        return Add(a, b);
    }
    [[gnu::always_inline]] friend constexpr Extended operator-(Extended a, Extended b) {
        return Add(a, -b);
    }

    friend constexpr Extended operator*(Extended a, Extended b) {
        const bool negative = a.negative_ != b.negative_;
        if (a.mantissa_ == 0 || b.mantissa_ == 0) {
            return Zero(negative);
        }
        const Uint128 product = Uint128{a.mantissa_} * b.mantissa_;  // 2^126 <= product < 2^128
        const auto high = static_cast<std::uint64_t>(product >> 64);
        const auto low = static_cast<std::uint64_t>(product);
        // Normalized by a shift of 0 or 1, in word operations (a shift of the
        // 128-bit number would be made ready for any width).
        const std::uint64_t shift = 1 - (high >> 63);
        return RoundWide(negative, (high << shift) | ((low >> 63) & shift), low << shift,
                         a.exponent_ + b.exponent_ + 64 - static_cast<int>(shift));
    }

    // The divisor must not be zero.
    friend constexpr Extended operator/(Extended a, Extended b) {
        const Numerator n = Numerator::Of(a, b);
        if (a.mantissa_ == 0) {
            return Zero(n.negative);
        }
        const WideQuotient q = DivideWide(n.high, n.low, b.mantissa_);
        return RoundQuotient(n, q, b.mantissa_);
    }

    // The same quotient through the divisor's stored reciprocal.
    friend constexpr Extended operator/(Extended a, const ExtendedDivisor& b);

    friend constexpr bool operator==(Extended a, Extended b) {
        return (a.mantissa_ == 0 && b.mantissa_ == 0) ||
               (a.mantissa_ == b.mantissa_ && a.exponent_ == b.exponent_ &&
                a.negative_ == b.negative_);
    }

    // Whether |this| > |other|, for nonzero values; cheaper than the comparison
    // of signed values.
    constexpr bool MagnitudeAbove(Extended other) const {
        return (exponent_ > other.exponent_) |
               ((exponent_ == other.exponent_) & (mantissa_ > other.mantissa_));
    }

    friend constexpr std::weak_ordering operator<=>(Extended a, Extended b) {
        return a.OrderKey() <=> b.OrderKey();
    }

private:
    static constexpr std::uint64_t kDoubleFraction = (std::uint64_t{1} << 52) - 1;
    static constexpr std::uint64_t kDoubleInfinity = std::uint64_t{0x7FF} << 52;
    static constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

    static constexpr Extended Zero(bool negative) {
        Extended zero;
        zero.negative_ = negative;
        return zero;
    }

    // A number that orders as the value does, zeros of either sign alike: the
    // magnitude as exponent and mantissa side by side (zero below every other
    // magnitude), negated for a negative value. Without a branch: comparisons
    // decide the rounding of the number text.
    __extension__ using Int128 = __int128;
    constexpr Int128 OrderKey() const {
        const Int128 magnitude =
            mantissa_ == 0 ? 0 : (Int128{exponent_ + kKeyBias} << 64) | Int128{mantissa_};
        return negative_ ? -magnitude : magnitude;
    }
    // Keeps the exponent part of every key positive.
    static constexpr std::int64_t kKeyBias = std::int64_t{1} << 40;

    // 1 when high·2^64 + low, a number with its units at bit 64, rounds up to
    // the next unit (ties to even), without a branch: when low is above one
    // half, or at one half with high odd.
    static constexpr std::uint64_t RoundsUp(std::uint64_t high, std::uint64_t low) {
        return std::uint64_t{low > kTop - (high & 1)};
    }

    // Returns value / 2^shift rounded to an integer (ties to even), for shift >= 0.
    // From a shift of 65 on the result is 0; larger shifts are clamped.
    static constexpr std::uint64_t ShiftRounded(std::uint64_t value, int shift) {
        if (shift >= 1 && shift <= 63) {  // the usual case, in word operations
            const std::uint64_t high = value >> shift;
            return high + RoundsUp(high, value << (64 - shift));
        }
        const Uint128 wide = (Uint128{value} << 64) >> std::clamp(shift, 0, 127);
        const auto high = static_cast<std::uint64_t>(wide >> 64);
        return high + RoundsUp(high, static_cast<std::uint64_t>(wide));
    }

    // A mantissa of all ones rounded up wraps to zero: it becomes 2^63, one
    // binade up. Rare, so a branch keeps it off the way of every result.
    constexpr void CarryIntoTheNextBinade() {
        if (mantissa_ == 0) [[unlikely]] {
            mantissa_ = kTop;
            ++exponent_;
        }
    }

    // Returns ±(high:low / 2^64 rounded to 64 bits)·2^exponent, for high >= 2^63.
    static constexpr Extended RoundWide(bool negative, std::uint64_t high, std::uint64_t low,
                                        int exponent) {
        Extended result;
        result.mantissa_ = high + RoundsUp(high, low);
        result.exponent_ = exponent;
        result.negative_ = negative;
        result.CarryIntoTheNextBinade();
        return result;
    }

    // Inlined: the constants of a call site (signs, exponents) decide most of
    // its branches at compile time.
    [[gnu::always_inline]] static constexpr Extended Add(Extended a, Extended b) {
        if (b.mantissa_ == 0) {
            return a.mantissa_ == 0 ? Zero(a.negative_ && b.negative_) : a;
        }
        if (a.mantissa_ == 0) {
            return b;
        }
        if (a.exponent_ < b.exponent_ ||
            (a.exponent_ == b.exponent_ && a.mantissa_ < b.mantissa_)) {
            std::swap(a, b);  // |a| >= |b|
        }
        const int gap = a.exponent_ - b.exponent_;
        if (gap > 63) {
            return AddFarApart(a, b, gap);
        }
        // a's mantissa in the high word of 128 bits, b's shifted right by the
        // gap across both words: nothing falls off, the sum is exact.
        const std::uint64_t alignedHigh = b.mantissa_ >> gap;
        const std::uint64_t alignedLow = (b.mantissa_ << 1) << (63 - gap);
        if (a.negative_ == b.negative_) {
            const std::uint64_t high = a.mantissa_ + alignedHigh;
            // A carry out of the high word shifts everything right by one;
            // alignedLow's last bit is zero, so that shift loses nothing.
            const std::uint64_t carry = std::uint64_t{high < a.mantissa_};
            return RoundWide(a.negative_, (high >> carry) | (carry << 63),
                             ((high << 63) & (0 - carry)) | (alignedLow >> carry),
                             a.exponent_ + static_cast<int>(carry));
        }
        const std::uint64_t low = 0 - alignedLow;
        const std::uint64_t high = a.mantissa_ - alignedHigh - std::uint64_t{alignedLow != 0};
        if ((high | low) == 0) {
            return Zero(false);  // x - x is +0 when rounding to nearest
        }
        if (high == 0) {  // only after a cancellation of 64 bits or more: exact
            const int lead = std::countl_zero(low);
            return RoundWide(a.negative_, low << lead, 0, a.exponent_ - 64 - lead);
        }
        const int lead = std::countl_zero(high);
        return RoundWide(a.negative_, (high << lead) | ((low >> 1) >> (63 - lead)), low << lead,
                         a.exponent_ - lead);
    }

    // The sum for an exponent gap over 63, where b's bits fall below a's:
    // both mantissas 63 bits up in 128, b's shifted by the gap, what falls off
    // kept as a sticky bit at the bottom, far enough below the rounding
    // position to decide it correctly (no more than two leading bits cancel).
    static constexpr Extended AddFarApart(Extended a, Extended b, int gap) {
        const int shift = std::min(gap, 127);
        const Uint128 larger = Uint128{a.mantissa_} << 63;
        const Uint128 smaller = Uint128{b.mantissa_} << 63;
        const Uint128 lost = smaller & ((Uint128{1} << shift) - 1);
        const Uint128 aligned = (smaller >> shift) | Uint128{lost != 0};
        const Uint128 sum = a.negative_ == b.negative_ ? larger + aligned : larger - aligned;
        const auto sumHigh = static_cast<std::uint64_t>(sum >> 64);
        const int lead = sumHigh != 0 ? std::countl_zero(sumHigh)
                                      : 64 + std::countl_zero(static_cast<std::uint64_t>(sum));
        const Uint128 normalized = sum << lead;
        return RoundWide(a.negative_, static_cast<std::uint64_t>(normalized >> 64),
                         static_cast<std::uint64_t>(normalized), a.exponent_ + 1 - lead);
    }

    // The dividend's mantissa as a 128-bit numerator whose quotient by the
    // divisor's mantissa lies in [2^63, 2^64).
    struct Numerator {
        std::uint64_t high;
        std::uint64_t low;
        int exponent;  // of the quotient's unit
        bool negative;

        // Without a branch: which mantissa is larger is a coin toss.
        static constexpr Numerator Of(Extended a, Extended b) {
            const auto below = static_cast<int>(a.mantissa_ < b.mantissa_);
            const std::uint64_t keepLow = std::uint64_t{0} - static_cast<std::uint64_t>(1 - below);
            return {a.mantissa_ >> (1 - below), (a.mantissa_ << 63) & keepLow,
                    a.exponent_ - b.exponent_ - 63 - below, a.negative_ != b.negative_};
        }
    };

    // The quotient rounded by comparing the remainder with half the divisor.
    // There is no tie to break: a tie would make the dividend (an integer below
    // 2^64, times 2^63 or 2^64) equal to the divisor times an odd number over
    // two, and a divisor below 2^64 has too few factors of two for that.
    static constexpr Extended RoundQuotient(const Numerator& n, WideQuotient q,
                                            std::uint64_t divisor) {
        Extended result;
        result.mantissa_ = q.quotient + std::uint64_t{q.remainder > divisor - q.remainder};
        result.exponent_ = n.exponent;
        result.negative_ = n.negative;
        result.CarryIntoTheNextBinade();
        return result;
    }

    friend class ExtendedDivisor;

    std::uint64_t mantissa_ = 0;
    int exponent_ = 0;
    bool negative_ = false;
};

// A divisor with its reciprocal worked out once, for dividing by the same
// value many times (as by a table of powers) at the cost of two multiplications.
class ExtendedDivisor {
public:
    // The value must not be zero.
    constexpr explicit ExtendedDivisor(Extended value)
        : value_(value), reciprocal_(Reciprocal(value.mantissa_)) {}

    constexpr Extended Value() const { return value_; }

    friend constexpr Extended operator/(Extended a, const ExtendedDivisor& b) {
        const Extended::Numerator n = Extended::Numerator::Of(a, b.value_);
        if (a.mantissa_ == 0) {
            return Extended::Zero(n.negative);
        }
        const WideQuotient q = DivideByReciprocal(n.high, n.low, b.value_.mantissa_, b.reciprocal_);
        return Extended::RoundQuotient(n, q, b.value_.mantissa_);
    }

private:
    Extended value_;
    std::uint64_t reciprocal_;
};

}  // namespace rtl
