#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "rtl/conversions.h"
#include "rtl/extended.h"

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

// Returns the extended value nearest to the integer (ties to even).
constexpr Extended NearestExtended(const ExactInteger& integer) {
    const int length = integer.BitLength();
    if (length <= 64) {
        return Extended(integer.Bits64(0));
    }
    const int shift = length - 64;
    const std::uint64_t mantissa = integer.Bits64(shift);
    const bool half = integer.Bit(shift - 1);
    const bool up = half && (integer.AnyBitBelow(shift - 1) || (mantissa & 1U) != 0);
    // Rounding all ones up is 2^64: 2^63 one binade higher.
    return up && mantissa == ~std::uint64_t{0}
               ? Extended::FromParts(false, std::uint64_t{1} << 63, shift + 1)
               : Extended::FromParts(false, mantissa + (up ? 1 : 0), shift);
}

constexpr std::array<Extended, kMaxPowerOfTen + 1> MakePowersOfTen() {
    std::array<Extended, kMaxPowerOfTen + 1> powers{};
    ExactInteger power(1);
    for (auto& entry : powers) {
        entry = NearestExtended(power);
        power.MultiplyByTen();
    }
    return powers;
}

template <std::size_t... k>
constexpr std::array<ExtendedDivisor, sizeof...(k)> WithReciprocals(
    const std::array<Extended, sizeof...(k)>& values, std::index_sequence<k...>) {
    return {ExtendedDivisor(values[k])...};
}

// 10^k rounded to extended precision (exact up to 10^27), each with its
// reciprocal for the divisions.
constexpr auto kPowersOfTen =
    WithReciprocals(MakePowersOfTen(), std::make_index_sequence<kMaxPowerOfTen + 1>());

constexpr std::uint64_t kTen15 = 1'000'000'000'000'000;
constexpr std::uint64_t kTen17 = 100'000'000'000'000'000;
constexpr std::uint64_t kTen18 = 1'000'000'000'000'000'000;

// 10^18 + 1/2, exact in 64 bits.
constexpr Extended kTen18AndAHalf = Extended::FromParts(false, 2 * kTen18 + 1, -1);

// Returns magnitude × 10^(18 - exponent) in extended precision: multiplied by
// the extended 10^k, or divided by the extended 10^-k, as the rule says.
[[gnu::always_inline]] inline Extended Scale(Extended magnitude, int exponent) {
    const int power = 18 - exponent;
    return power >= 0 ? magnitude * kPowersOfTen[power].Value() : magnitude / kPowersOfTen[-power];
}

// A positive value as digits × 10^(exponent - 15): |v| = 0.d1d2…d15 × 10^exponent.
struct DecimalDigits {
    std::uint64_t digits;  // 10^14 <= digits < 10^15, trailing zeros kept
    int exponent;
};

DecimalDigits RoundToFifteenDigits(double magnitude) {
    const Extended extended = Extended::FromDouble(magnitude);
    // floor(log10(2^b)) for the binary exponent b; the decimal exponent of the
    // value is then one or two more. Scaling for the smaller one first gives
    // more than 18 digits when it is the larger one.
    const int binaryExponent = extended.Exponent() + 63;  // floor(log2(magnitude))
    int exponent = ((binaryExponent * 78913) >> 18) + 1;
    Extended scaled = Scale(extended, exponent);
    // Rounds to more than 10^18 exactly when above 10^18 + 1/2 (the tie goes to
    // the even 10^18); this also keeps the value below 2^63 for the rounding.
    if (scaled.MagnitudeAbove(kTen18AndAHalf)) {
        ++exponent;
        scaled = Scale(extended, exponent);
    }
    std::uint64_t rounded = scaled.RoundToUint64();
    if (rounded == kTen18) {  // the 18-digit rounding carried into a new digit
        rounded = kTen17;
        ++exponent;
    }
    std::uint64_t digits = (rounded + 500) / 1000;  // half-up at the 16th digit
    if (digits == kTen15) {
        digits = kTen15 / 10;
        ++exponent;
    }
    return {digits, exponent};
}

constexpr std::uint64_t kEightZeros = 0x3030'3030'3030'3030;  // "00000000" as a word

// Returns the eight digits of value < 10^8, leading zeros included, as the
// bytes of a word: the first digit in the lowest byte, as StoreBytes writes
// them. Worked out in a register because digits stored a pair at a time and
// then read as a whole would wait for the small stores to complete. Each step
// splits every lane at once, dividing by multiplying with a reciprocal that is
// exact in the lane's range (10486 / 2^20 for x < 10^4 by 100, 103 / 2^10 for
// x < 100 by 10).
std::uint64_t EightDigits(std::uint32_t value) {
    // Two 32-bit lanes of four digits, then four 16-bit lanes of two, then bytes.
    const std::uint64_t fours = (value / 10'000) | (std::uint64_t{value % 10'000} << 32);
    const std::uint64_t hundreds = ((fours * 10'486) >> 20) & 0x0000'007F'0000'007F;
    const std::uint64_t pairs = hundreds | ((fours - 100 * hundreds) << 16);
    const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F'000F'000F'000F;
    return (tens | ((pairs - 10 * tens) << 8)) + kEightZeros;
}

constexpr std::size_t kDigitCount = 15;

// The text of the 15 digits: the first seven in bytes 0..6 of `first` (byte 7
// is zero) and the last eight in `last`.
struct DigitText {
    std::uint64_t first;
    std::uint64_t last;
};

// Two halves below 10^8 keep the divisions in 32 bits.
DigitText ToText(std::uint64_t digits) {
    const auto high = static_cast<std::uint32_t>(digits / 100'000'000);  // below 10^7
    const auto low = static_cast<std::uint32_t>(digits % 100'000'000);
    return {EightDigits(high) >> 8, EightDigits(low)};  // without high's leading '0'
}

// Returns how many of the 15 digits remain without the trailing zeros: up to
// the highest byte that is not '0'.
std::size_t SignificantCount(const DigitText& text) {
    if (text.last != kEightZeros) {
        return 15 - static_cast<std::size_t>(std::countl_zero(text.last ^ kEightZeros) / 8);
    }
    // The first digit is not '0'; byte 7 of `first` stays zero.
    return 8 - static_cast<std::size_t>(std::countl_zero(text.first ^ (kEightZeros >> 8)) / 8);
}

// Stores the eight bytes of word in order from its lowest, on either byte
// order: one store of the word as it is, or of the word byte-swapped.
void StoreBytes(char* out, std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    static_assert(std::endian::native == std::endian::little ||
                  std::endian::native == std::endian::big);
    std::memcpy(out, &word, sizeof word);
}

void WriteDigitText(char* out, const DigitText& text) {
    StoreBytes(out, text.first);
    StoreBytes(out + 7, text.last);
}

// The composing writers below copy a fixed chunk of 16 bytes and advance by the
// length that counts: one unaligned move, where a call to memcpy for a few
// bytes would cost more than the copy. Every buffer has room for the overhang.
constexpr std::size_t kChunk = 16;

// Writes count <= kChunk zeros.
char* WriteZeros(char* out, std::size_t count) {
    std::memset(out, '0', kChunk);
    return out + count;
}

// Writes text.size() <= kChunk characters; reads kChunk bytes from text.data().
char* WriteText(char* out, std::string_view text) {
    std::memcpy(out, text.data(), kChunk);
    return out + text.size();
}

char* WriteFixed(char* out, std::string_view digits, int exponent, char separator) {
    if (exponent <= 0) {
        *out++ = '0';
        *out++ = separator;
        out = WriteZeros(out, static_cast<std::size_t>(-exponent));
        return WriteText(out, digits);
    }
    const auto wholeCount = static_cast<std::size_t>(exponent);
    if (digits.size() <= wholeCount) {
        out = WriteText(out, digits);
        return WriteZeros(out, wholeCount - digits.size());
    }
    out = WriteText(out, digits.substr(0, wholeCount));
    *out++ = separator;
    return WriteText(out, digits.substr(wholeCount));
}

char* WriteScientific(char* out, std::string_view digits, int exponent, char separator) {
    *out++ = digits.front();
    if (digits.size() > 1) {
        *out++ = separator;
        out = WriteText(out, digits.substr(1));
    }
    *out++ = 'E';
    // The written power runs from -324 to 308: at most a sign and three digits.
    int power = exponent - 1;
    if (power < 0) {
        *out++ = '-';
        power = -power;
    }
    if (power >= 100) {
        *out++ = static_cast<char>('0' + power / 100);
    }
    if (power >= 10) {
        *out++ = static_cast<char>('0' + power / 10 % 10);
    }
    *out++ = static_cast<char>('0' + power % 10);
    return out;
}

// Room for composing: a chunk written after up to 16 characters (a sign, 14
// digits and the separator) reaches byte 32.
constexpr std::size_t kComposeSize = 24 + kChunk;

// Copies size <= 32 bytes in two moves of a fixed width that overlap in the
// middle: a call to memcpy for a few bytes would cost more than the copy.
void CopyShort(char* out, const char* text, std::size_t size) {
    const auto two = [&]<std::size_t width>(std::integral_constant<std::size_t, width>) {
        std::memcpy(out, text, width);
        std::memcpy(out + size - width, text + size - width, width);
    };
    if (size >= 16) {
        two(std::integral_constant<std::size_t, 16>());
    } else if (size >= 8) {
        two(std::integral_constant<std::size_t, 8>());
    } else if (size >= 4) {
        two(std::integral_constant<std::size_t, 4>());
    } else if (size > 0) {
        out[0] = text[0];
        out[size / 2] = text[size / 2];
        out[size - 1] = text[size - 1];
    }
}

// Composes the text of a finite nonzero value into out, which has room for
// kComposeSize bytes; returns its end.
char* ComposeNumber(char* out, double value, char separator) {
    const DecimalDigits decimal = RoundToFifteenDigits(std::fabs(value));
    const DigitText text = ToText(decimal.digits);
    // Room for a chunk read from any digit.
    char digitBuffer[kDigitCount + kChunk] = {};
    WriteDigitText(digitBuffer, text);
    const std::string_view digits(digitBuffer, SignificantCount(text));
    if (value < 0) {
        *out++ = '-';
    }
    if (decimal.exponent >= -3 && decimal.exponent <= 15) {
        return WriteFixed(out, digits, decimal.exponent, separator);
    }
    return WriteScientific(out, digits, decimal.exponent, separator);
}

// Writes a word such as "INF"; returns its end.
template <std::size_t n>
char* WriteWord(char* out, const char (&word)[n]) {
    std::memcpy(out, word, n - 1);
    return out + (n - 1);
}

// Composes the text of any value into out (kComposeSize bytes); returns its end.
char* Compose(char* out, double value, char separator) {
    if (std::isnan(value)) {
        return WriteWord(out, "NAN");
    }
    if (std::isinf(value)) {
        return value < 0 ? WriteWord(out, "-INF") : WriteWord(out, "INF");
    }
    if (value == 0) {
        return WriteWord(out, "0");
    }
    return ComposeNumber(out, value, separator);
}

}  // namespace

std::to_chars_result FloatToChars(char* first, char* last, double value, char decimalSeparator) {
    // Composed here and copied once: the writers above overhang the text's end.
    char buffer[kComposeSize];
    const auto size = static_cast<std::size_t>(Compose(buffer, value, decimalSeparator) - buffer);
    const auto room = static_cast<std::size_t>(last - first);
    if (size > room) {
        return {last, std::errc::value_too_large};
    }
    CopyShort(first, buffer, size);
    return {first + size, std::errc()};
}

std::string FloatToStr(double value, char decimalSeparator) {
    char buffer[kFloatTextMaxSize];
    const std::to_chars_result result =
        FloatToChars(buffer, buffer + sizeof buffer, value, decimalSeparator);
    return std::string(buffer, result.ptr);
}

std::string FloatToStr(double value) {
    return FloatToStr(value, DecimalSeparator());
}

}  // namespace rtl
