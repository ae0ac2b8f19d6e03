// The number texts of a fixed set of more than a million doubles, reduced to
// one hash. The expected hash is that of the texts this program has always
// written, so that a change of any text on any processor fails here; the
// generator uses only integer arithmetic and exact double operations, so that
// every processor and compiler draws the same doubles.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "rtl/conversions.h"

namespace {

constexpr int kValueCount = 1'200'000;

// 64-bit FNV-1a over the bytes of every text, each text followed by a newline.
class TextHash {
public:
    void Add(const std::string& text) {
        for (const char c : text) {
            AddByte(static_cast<unsigned char>(c));
        }
        AddByte('\n');
    }
    std::uint64_t Value() const { return hash_; }

private:
    void AddByte(unsigned char byte) {
        hash_ ^= byte;
        hash_ *= 0x100'0000'01B3U;
    }
    std::uint64_t hash_ = 0xCBF2'9CE4'8422'2325U;
};

// One double per call, from three kinds in turn: raw bit patterns (every
// exponent, subnormals included), decimal fractions n / 10^k with up to 17
// digits (the values people type), and the neighbours of such fractions,
// where the 15-digit rounding is closest to a tie. std::mt19937_64's output is
// fixed by the standard; each draw is a statement of its own, so that no
// compiler's order of evaluating arguments changes the sequence.
class ValueSource {
public:
    double Next() {
        switch (count_++ % 3) {
            case 0:
                return RawPattern();
            case 1:
                return DecimalFraction();
            default:
                return Neighbour(DecimalFraction());
        }
    }

private:
    double RawPattern() {
        for (;;) {
            const double value = std::bit_cast<double>(random_());
            if (std::isfinite(value)) {
                return value;
            }
        }
    }

    // n / 10^k for n below 10^17 and k <= 22 (10^k is then exact, and the
    // quotient is rounded once, as IEEE division is everywhere).
    double DecimalFraction() {
        const std::uint64_t digits = random_() % 100'000'000'000'000'000U;
        const std::uint64_t power = random_() % 23;
        const std::uint64_t sign = random_() % 2;
        double divisor = 1;
        for (std::uint64_t i = 0; i < power; ++i) {
            divisor *= 10;
        }
        const double value = static_cast<double>(digits) / divisor;
        return sign != 0 ? -value : value;
    }

    double Neighbour(double value) {
        const std::uint64_t steps = random_() % 4;
        const std::uint64_t up = random_() % 2;
        const double toward = up != 0 ? INFINITY : -INFINITY;
        for (std::uint64_t i = 0; i < steps; ++i) {
            value = std::nextafter(value, toward);
        }
        return value;
    }

    std::mt19937_64 random_{20261222};
    unsigned count_ = 0;
};

TEST(FloatToStr, TextsOfAMillionDoublesHashAsEver) {
    ValueSource source;
    TextHash hash;
    for (int i = 0; i < kValueCount; ++i) {
        hash.Add(rtl::FloatToStr(source.Next(), '.'));
    }
    EXPECT_EQ(hash.Value(), 0x1AA6'1192'82C3'85DAU) << std::hex << "0x" << hash.Value();
}

}  // namespace
