#include "rtl/conversions.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace rtl {
namespace {

bool IsBlank(char c) {
    return c == ' ';
}

// Returns the value of c as a digit of the given base, or -1.
int DigitValue(char c, int base) {
    int digit = -1;
    if (c >= '0' && c <= '9') {
        digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        digit = c - 'A' + 10;
    }
    return digit < base ? digit : -1;
}

// Skips a hexadecimal prefix ("$", "x", "0x" in either case) at the front of
// text and returns the base of the digits that follow.
int TakeBasePrefix(std::string_view& text) {
    const auto isX = [](char c) { return c == 'x' || c == 'X'; };
    if (!text.empty() && (text.front() == '$' || isX(text.front()))) {
        text.remove_prefix(1);
        return 16;
    }
    if (text.size() >= 2 && text[0] == '0' && isX(text[1])) {
        text.remove_prefix(2);
        return 16;
    }
    return 10;
}

}  // namespace

std::string IntToStr(int value) {
    char buffer[std::numeric_limits<int>::digits10 + 3];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value);
    return std::string(buffer, result.ptr);
}

std::optional<int> TryStrToInt(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const int base = TakeBasePrefix(text);
    if (text.empty()) {
        return std::nullopt;
    }
    // The magnitude may reach 2^31 for INT_MIN; anything beyond stops early.
    constexpr std::uint64_t kLimit = std::uint64_t{1} << 31;
    std::uint64_t magnitude = 0;
    for (const char c : text) {
        const int digit = DigitValue(c, base);
        if (digit < 0) {
            return std::nullopt;
        }
        magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        if (magnitude > kLimit) {
            return std::nullopt;
        }
    }
    if (negative) {
        return static_cast<int>(-static_cast<std::int64_t>(magnitude));
    }
    if (magnitude == kLimit) {
        return std::nullopt;
    }
    return static_cast<int>(magnitude);
}

int StrToInt(std::string_view text) {
    if (const auto value = TryStrToInt(text)) {
        return *value;
    }
    throw EConvertError("\"" + std::string(text) + "\" is not a valid integer value");
}

}  // namespace rtl
