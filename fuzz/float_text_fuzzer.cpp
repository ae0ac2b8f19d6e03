// Fuzzes the number text: any 8 bytes taken as a double must give, with either
// separator, a well-formed text of at most 15 significant digits that is close
// to the value, and the same text as the exact reference; the buffer form
// writes that text into a range of exactly its size (the sanitizer sees any
// byte written past it) and refuses a range one byte shorter.
#include <gmpxx.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "rtl/conversions.h"
#include "tests/rtl/float_text_reference.h"

namespace {

[[noreturn]] void Fail(double value, char separator, const std::string& message) {
    std::fprintf(stderr, "float_text_fuzzer: %a (%.17g) with separator '%c': %s\n", value, value,
                 separator, message.c_str());
    std::abort();
}

mpq_class PowerOfTen(long exponent) {
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(exponent)));
    return exponent >= 0 ? mpq_class(power) : mpq_class(mpz_class(1), power);
}

struct ParsedText {
    mpq_class value;
    std::size_t significantDigits;
};

// Reads "[-]digits[<separator>digits][E[-]digits]" exactly; nothing else is a
// number text.
std::optional<ParsedText> ParseNumberText(std::string_view text, char separator) {
    const bool negative = text.starts_with('-');
    if (negative) {
        text.remove_prefix(1);
    }
    std::string digits;
    long fractionDigits = 0;
    bool inFraction = false;
    while (!text.empty() && text.front() != 'E') {
        const char c = text.front();
        text.remove_prefix(1);
        if (c == separator && !inFraction && !digits.empty() && !text.empty() &&
            text.front() != 'E') {
            inFraction = true;
        } else if (c >= '0' && c <= '9') {
            digits += c;
            fractionDigits += inFraction ? 1 : 0;
        } else {
            return std::nullopt;
        }
    }
    if (digits.empty()) {
        return std::nullopt;
    }
    long exponent = 0;
    if (!text.empty()) {
        text.remove_prefix(1);  // the 'E'
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), exponent);
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
            return std::nullopt;
        }
    }
    const mpq_class magnitude =
        mpq_class(mpz_class(digits, 10)) * PowerOfTen(exponent - fractionDigits);
    const std::size_t leadingZeros = std::min(digits.find_first_not_of('0'), digits.size());
    return ParsedText{negative ? mpq_class(-magnitude) : magnitude, digits.size() - leadingZeros};
}

// Returns E with 10^(E-1) <= magnitude < 10^E.
long DecimalExponent(const mpq_class& magnitude) {
    long e = std::ilogb(magnitude.get_d()) * 3 / 10;  // a start near the answer
    while (magnitude >= PowerOfTen(e)) {
        ++e;
    }
    while (magnitude < PowerOfTen(e - 1)) {
        --e;
    }
    return e;
}

void CheckBufferForm(double value, char separator, const std::string& text) {
    if (text.size() > rtl::kFloatTextMaxSize) {
        Fail(value, separator, "\"" + text + "\" is longer than kFloatTextMaxSize");
    }
    // Heap blocks of the exact sizes, so that AddressSanitizer sees an overrun.
    const auto exact = std::make_unique<char[]>(text.size());
    const std::to_chars_result fit =
        rtl::FloatToChars(exact.get(), exact.get() + text.size(), value, separator);
    if (fit.ec != std::errc() || std::string_view(exact.get(), fit.ptr) != text) {
        Fail(value, separator, "the buffer form of \"" + text + "\" differs in an exact fit");
    }
    const std::size_t shorter = text.size() - 1;
    const auto small = std::make_unique<char[]>(shorter);
    const std::to_chars_result refused =
        rtl::FloatToChars(small.get(), small.get() + shorter, value, separator);
    if (refused.ec != std::errc::value_too_large || refused.ptr != small.get() + shorter) {
        Fail(value, separator, "the buffer form of \"" + text + "\" fits one byte less");
    }
}

void CheckText(double value, char separator) {
    const std::string text = rtl::FloatToStr(value, separator);
    CheckBufferForm(value, separator, text);
    if (text.find_first_not_of("0123456789-.,EINFA") != std::string::npos) {
        Fail(value, separator, "\"" + text + "\" has a character no number text has");
    }
    const std::string reference = ReferenceFloatToStr(value, separator);
    if (text != reference) {
        Fail(value, separator, "\"" + text + "\", the reference gives \"" + reference + "\"");
    }
    if (!std::isfinite(value)) {
        return;
    }
    const std::optional<ParsedText> parsed = ParseNumberText(text, separator);
    if (!parsed) {
        Fail(value, separator, "\"" + text + "\" is not a number text");
    }
    if (parsed->significantDigits > 15) {
        Fail(value, separator, "\"" + text + "\" has more than 15 significant digits");
    }
    if (value == 0) {
        if (text != "0") {
            Fail(value, separator, "zero is written \"" + text + "\"");
        }
        return;
    }
    // The text is rounded twice, to 18 digits in extended precision and then
    // half-up to 15, so it may miss the nearest 15 digits by a few units of the
    // 18th: allow half a unit of the 15th digit and a thousandth more.
    const mpq_class exact(value);
    const mpq_class unit = PowerOfTen(DecimalExponent(abs(exact)) - 15);
    if (abs(parsed->value - exact) > unit * mpq_class(501, 1000)) {
        Fail(value, separator, "\"" + text + "\" is further than half a unit of the 15th digit");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    double value;
    if (size != sizeof value) {
        return 0;
    }
    std::memcpy(&value, data, sizeof value);
    CheckText(value, '.');
    CheckText(value, ',');
    return 0;
}
