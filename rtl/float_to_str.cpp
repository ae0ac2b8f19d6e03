#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "rtl/conversions.h"

static_assert(std::numeric_limits<long double>::digits == 64,
              "FloatToStr rounds in 80-bit extended precision: long double must have a "
              "64-bit mantissa (x87 extended, as on x86-64 Linux)");

namespace rtl {
namespace {

// Largest power of ten the scaling needs: the smallest subnormal double has
// decimal exponent -323 and is scaled by 10^(18 + 323); the largest double is
// divided by 10^291.
constexpr int kMaxPowerOfTen = 345;

// A non-negative integer of up to kWords 32-bit words, just enough to build the
// powers of ten exactly at compile time.
class ExactInteger {
public:
    static constexpr int kWords = 40;

    constexpr explicit ExactInteger(std::uint32_t value) { words_[0] = value; }

    constexpr void MultiplyByTen() {
        std::uint64_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t product = std::uint64_t{words_[i]} * 10 + carry;
            words_[i] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) {
            words_[size_++] = static_cast<std::uint32_t>(carry);
        }
    }

    constexpr int BitLength() const {
        int length = (size_ - 1) * 32;
        for (std::uint32_t top = words_[size_ - 1]; top != 0; top >>= 1) {
            ++length;
        }
        return length;
    }

    constexpr bool Bit(int position) const {
        return ((words_[position / 32] >> (position % 32)) & 1U) != 0;
    }

    constexpr bool AnyBitBelow(int position) const {
        for (int i = 0; i < position; ++i) {
            if (Bit(i)) {
                return true;
            }
        }
        return false;
    }

    // Returns the 64 bits starting at bit `from`.
    constexpr std::uint64_t Bits64(int from) const {
        std::uint64_t bits = 0;
        for (int i = 63; i >= 0; --i) {
            const int position = from + i;
            const bool set = position < size_ * 32 && Bit(position);
            bits = (bits << 1) | (set ? 1U : 0U);
        }
        return bits;
    }

private:
    std::array<std::uint32_t, kWords> words_{};
    int size_ = 1;
};

constexpr long double TimesPowerOfTwo(long double value, int exponent) {
    for (; exponent >= 64; exponent -= 64) {
        value *= 0x1p64L;
    }
    for (; exponent > 0; --exponent) {
        value *= 2;
    }
    return value;
}

// Returns the extended value nearest to the integer (ties to even).
constexpr long double NearestExtended(const ExactInteger& integer) {
    const int length = integer.BitLength();
    if (length <= 64) {
        return static_cast<long double>(integer.Bits64(0));
    }
    int shift = length - 64;
    std::uint64_t mantissa = integer.Bits64(shift);
    const bool half = integer.Bit(shift - 1);
    if (half && (integer.AnyBitBelow(shift - 1) || (mantissa & 1U) != 0)) {
        if (++mantissa == 0) {
            mantissa = std::uint64_t{1} << 63;
            ++shift;
        }
    }
    return TimesPowerOfTwo(static_cast<long double>(mantissa), shift);
}

constexpr std::array<long double, kMaxPowerOfTen + 1> MakePowersOfTen() {
    std::array<long double, kMaxPowerOfTen + 1> powers{};
    ExactInteger power(1);
    for (auto& entry : powers) {
        entry = NearestExtended(power);
        power.MultiplyByTen();
    }
    return powers;
}

// 10^k rounded to extended precision; exact up to 10^27.
constexpr auto kPowersOfTen = MakePowersOfTen();

constexpr std::uint64_t kTen15 = 1'000'000'000'000'000;
constexpr std::uint64_t kTen17 = 100'000'000'000'000'000;
constexpr std::uint64_t kTen18 = 1'000'000'000'000'000'000;

// A positive value as digits × 10^(exponent - digitCount): |v| = 0.d1d2… × 10^exponent.
struct DecimalDigits {
    std::uint64_t digits;  // at most 15 digits, no trailing zeros
    int exponent;
};

// Returns magnitude × 10^(18 - exponent) in extended precision, rounded to an
// integer with ties to even.
std::uint64_t ScaleToInteger(long double magnitude, int exponent) {
    const int power = 18 - exponent;
    const long double scaled =
        power >= 0 ? magnitude * kPowersOfTen[power] : magnitude / kPowersOfTen[-power];
    return static_cast<std::uint64_t>(std::nearbyint(scaled));
}

DecimalDigits RoundToFifteenDigits(double magnitude) {
    // floor(log10(2^b)) for the binary exponent b; the decimal exponent of the
    // value is then one or two more.
    const int binaryExponent = std::ilogb(magnitude);
    const int lowerBound = (binaryExponent * 78913) >> 18;
    int exponent = lowerBound + 1;
    std::uint64_t rounded = ScaleToInteger(magnitude, exponent);
    if (rounded > kTen18) {
        ++exponent;
        rounded = ScaleToInteger(magnitude, exponent);
    }
    if (rounded == kTen18) {  // the 18-digit rounding carried into a new digit
        rounded = kTen17;
        ++exponent;
    }
    std::uint64_t digits = (rounded + 500) / 1000;  // half-up at the 16th digit
    if (digits == kTen15) {
        digits = kTen15 / 10;
        ++exponent;
    }
    while (digits % 10 == 0) {
        digits /= 10;
    }
    return {digits, exponent};
}

void AppendFixed(std::string& text, std::string_view digits, int exponent, char separator) {
    if (exponent <= 0) {
        text += '0';
        text += separator;
        text.append(static_cast<std::size_t>(-exponent), '0');
        text += digits;
        return;
    }
    const auto wholeCount = static_cast<std::size_t>(exponent);
    if (digits.size() <= wholeCount) {
        text += digits;
        text.append(wholeCount - digits.size(), '0');
        return;
    }
    text += digits.substr(0, wholeCount);
    text += separator;
    text += digits.substr(wholeCount);
}

void AppendScientific(std::string& text, std::string_view digits, int exponent, char separator) {
    text += digits.front();
    if (digits.size() > 1) {
        text += separator;
        text += digits.substr(1);
    }
    text += 'E';
    text += IntToStr(exponent - 1);
}

}  // namespace

std::string FloatToStr(double value, char decimalSeparator) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    if (value == 0) {
        return "0";
    }
    const DecimalDigits decimal = RoundToFifteenDigits(std::fabs(value));
    char buffer[24];
    const auto end = std::to_chars(std::begin(buffer), std::end(buffer), decimal.digits).ptr;
    const std::string_view digits(buffer, static_cast<std::size_t>(end - buffer));

    std::string text;
    text.reserve(24);
    if (value < 0) {
        text += '-';
    }
    if (decimal.exponent >= -3 && decimal.exponent <= 15) {
        AppendFixed(text, digits, decimal.exponent, decimalSeparator);
    } else {
        AppendScientific(text, digits, decimal.exponent, decimalSeparator);
    }
    return text;
}

std::string FloatToStr(double value) {
    return FloatToStr(value, DecimalSeparator());
}

}  // namespace rtl
