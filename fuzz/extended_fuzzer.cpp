// Fuzzes the extended type against the x87 extended format (x86-64 only): the
// input is two operands of 11 bytes each (mantissa, exponent, sign), and every
// operation on them must give the bits the hardware gives.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "rtl/extended.h"

static_assert(std::numeric_limits<long double>::digits == 64,
              "the reference is the x87 extended format: a 64-bit mantissa");

namespace {

using rtl::Extended;

constexpr std::size_t kOperandSize = 11;

// Bytes taken as little-endian numbers by shifts, whatever the processor.
std::uint64_t ReadWord(const std::uint8_t* bytes, std::size_t count) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < count; ++i) {
        word |= std::uint64_t{bytes[i]} << (8 * i);
    }
    return word;
}

// Mantissa (8 bytes), exponent (2 bytes, kept within ±4096 so that the x87
// format neither overflows nor underflows), sign (the low bit of the last).
Extended ReadOperand(const std::uint8_t* bytes) {
    const std::uint64_t mantissa = ReadWord(bytes, 8);
    const auto exponent = static_cast<int>(ReadWord(bytes + 8, 2) % 8192) - 4096;
    const bool negative = (bytes[10] & 1) != 0;
    return Extended::FromParts(negative, mantissa, exponent);
}

long double ToLongDouble(Extended x) {
    const long double magnitude = std::ldexp(static_cast<long double>(x.Mantissa()), x.Exponent());
    return x.IsNegative() ? -magnitude : magnitude;
}

bool SameBits(Extended result, long double expected) {
    const long double value = ToLongDouble(result);
    return value == expected && std::signbit(value) == std::signbit(expected);
}

[[noreturn]] void Fail(const char* operation, Extended a, Extended b) {
    std::fprintf(
        stderr, "extended_fuzzer: %s of %c0x%016llx*2^%d and %c0x%016llx*2^%d differs\n", operation,
        a.IsNegative() ? '-' : '+', static_cast<unsigned long long>(a.Mantissa()), a.Exponent(),
        b.IsNegative() ? '-' : '+', static_cast<unsigned long long>(b.Mantissa()), b.Exponent());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size != 2 * kOperandSize) {
        return 0;
    }
    const Extended a = ReadOperand(data);
    const Extended b = ReadOperand(data + kOperandSize);
    const long double x = ToLongDouble(a);
    const long double y = ToLongDouble(b);
    if (!SameBits(a + b, x + y)) {
        Fail("sum", a, b);
    }
    if (!SameBits(a - b, x - y)) {
        Fail("difference", a, b);
    }
    if (!SameBits(a * b, x * y)) {
        Fail("product", a, b);
    }
    if (b.Mantissa() != 0) {
        if (!SameBits(a / b, x / y) || !SameBits(a / rtl::ExtendedDivisor(b), x / y)) {
            Fail("quotient", a, b);
        }
    }
    if ((a < b) != (x < y) || (a == b) != (x == y) || (a > b) != (x > y)) {
        Fail("comparison", a, b);
    }
    // The same bits as a double, from a's mantissa moved to b's exponent (folded
    // to the double's range and a little beyond: overflow and subnormals).
    const Extended edge =
        Extended::FromParts(a.IsNegative(), a.Mantissa(), b.Exponent() % 1200 - 63);
    const double converted = edge.ToDouble();
    const auto expected = static_cast<double>(ToLongDouble(edge));
    if (std::bit_cast<std::uint64_t>(converted) != std::bit_cast<std::uint64_t>(expected)) {
        Fail("conversion to double", edge, b);
    }
    if (a.Exponent() <= 0 && a.Exponent() >= -200 && !a.IsNegative()) {
        if (a.RoundToUint64() != static_cast<std::uint64_t>(std::nearbyint(x))) {
            Fail("rounding to an integer", a, b);
        }
    }
    return 0;
}
