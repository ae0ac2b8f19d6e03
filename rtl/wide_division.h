// Division of a 128-bit number by a 64-bit one, in 64-bit operations only: a
// 128/64 division of unsigned __int128 would call a library routine, and on
// some processors that routine is slow. Both functions need a normalized
// divisor (top bit set) and a high word below it, so that the quotient fits in
// 64 bits.
#pragma once

#include <cstdint>

namespace rtl {

// Only for products and shifts: nothing here divides one of these.
__extension__ using Uint128 = unsigned __int128;

struct WideQuotient {
    std::uint64_t quotient;
    std::uint64_t remainder;
};

// Returns (high·2^64 + low) / divisor and the remainder, for divisor >= 2^63
// and high < divisor: long division in two base-2^32 digits, each estimated
// from the divisor's top half and corrected at most twice.
constexpr WideQuotient DivideWide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    const std::uint64_t divisorHigh = divisor >> 32;
    const std::uint64_t divisorLow = divisor & (kBase - 1);

    // One quotient digit of (partial·2^32 + next) / divisor, where partial < divisor.
    const auto digit = [&](std::uint64_t partial, std::uint64_t next) {
        std::uint64_t q = partial / divisorHigh;
        std::uint64_t rest = partial - q * divisorHigh;
        while (q >= kBase || q * divisorLow > ((rest << 32) | next)) {
            --q;
            rest += divisorHigh;
            if (rest >= kBase) {
                break;
            }
        }
        // The new partial remainder is below the divisor, so the wrap-around of
        // the 64-bit arithmetic leaves it exact.
        return WideQuotient{q, (partial << 32) + next - q * divisor};
    };
    const WideQuotient first = digit(high, low >> 32);
    const WideQuotient second = digit(first.remainder, low & (kBase - 1));
    return {(first.quotient << 32) | second.quotient, second.remainder};
}

// Returns floor((2^128 - 1) / divisor) - 2^64 for divisor >= 2^63: the
// reciprocal that DivideByReciprocal divides with.
constexpr std::uint64_t Reciprocal(std::uint64_t divisor) {
    return DivideWide(~divisor, ~std::uint64_t{0}, divisor).quotient;
}

// Returns what DivideWide returns, from the divisor's reciprocal: two
// multiplications and a correction (Möller and Granlund, "Improved division by
// invariant integers", 2011, algorithm 4).
constexpr WideQuotient DivideByReciprocal(std::uint64_t high, std::uint64_t low,
                                          std::uint64_t divisor, std::uint64_t reciprocal) {
    const Uint128 estimate = Uint128{reciprocal} * high + ((Uint128{high} << 64) | low);
    std::uint64_t quotient = static_cast<std::uint64_t>(estimate >> 64) + 1;
    std::uint64_t remainder = low - quotient * divisor;
    // The estimate is at most one too large: undone without a branch.
    const std::uint64_t tooLarge =
        0 - std::uint64_t{remainder > static_cast<std::uint64_t>(estimate)};
    quotient += tooLarge;
    remainder += tooLarge & divisor;
    if (remainder >= divisor) {  // rare: one too small
        ++quotient;
        remainder -= divisor;
    }
    return {quotient, remainder};
}

}  // namespace rtl
