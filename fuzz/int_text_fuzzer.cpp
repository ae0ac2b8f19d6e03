// Fuzzes the text-to-integer parser of the spin box: TryStrToInt must agree with
// a slow parser that works on digit strings, and StrToInt must throw exactly when
// TryStrToInt gives nothing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "rtl/conversions.h"

namespace {

// Returns the integer that text spells, found without machine arithmetic until
// the digits are known to fit.
std::optional<int> SlowStrToInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
        text.remove_prefix(1);
        base = 16;
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    if (text.empty()) {
        return std::nullopt;
    }
    const std::string_view alphabet = std::string_view("0123456789ABCDEF").substr(0, base);
    std::string digits;  // upper case, without leading zeros
    for (char c : text) {
        if (c >= 'a' && c <= 'f') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        if (alphabet.find(c) == std::string_view::npos) {
            return std::nullopt;
        }
        if (!digits.empty() || c != '0') {
            digits += c;
        }
    }
    // The magnitude may be 2^31 only with a minus sign. Upper-case digit strings
    // of equal length compare as their numbers do.
    const std::string_view limit = base == 10 ? (negative ? "2147483648" : "2147483647")
                                              : (negative ? "80000000" : "7FFFFFFF");
    if (digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit)) {
        return std::nullopt;
    }
    std::int64_t magnitude = 0;
    for (const char c : digits) {
        magnitude = magnitude * base + static_cast<std::int64_t>(alphabet.find(c));
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

std::string Describe(const std::optional<int>& value) {
    return value ? std::to_string(*value) : "nothing";
}

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "int_text_fuzzer: %s\n", message.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A heap block of exactly the input bytes: a read past the text is an ASan report.
    const auto bytes = std::make_unique<char[]>(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>(data[i]);
    }
    const std::string_view text(bytes.get(), size);

    const std::optional<int> parsed = rtl::TryStrToInt(text);
    const std::optional<int> expected = SlowStrToInt(text);
    if (parsed != expected) {
        Fail("TryStrToInt gives " + Describe(parsed) + ", expected " + Describe(expected));
    }

    std::optional<int> converted;
    try {
        converted = rtl::StrToInt(text);
    } catch (const rtl::EConvertError&) {
    }
    if (converted != parsed) {
        Fail("StrToInt gives " + (converted ? std::to_string(*converted) : "EConvertError") +
             ", TryStrToInt " + Describe(parsed));
    }
    return 0;
}
