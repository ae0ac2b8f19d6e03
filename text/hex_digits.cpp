#include "text/hex_digits.h"

#include <string_view>

namespace text {

std::string HexDigits(unsigned value, int count, HexLetters letters) {
    // The sixteen digits with small letters, then with capitals.
    constexpr std::string_view kDigits = "0123456789abcdef0123456789ABCDEF";
    const std::size_t first = letters == HexLetters::Upper ? 16 : 0;
    std::string out(static_cast<std::size_t>(count), '0');
    for (auto digit = out.rbegin(); digit != out.rend(); ++digit, value >>= 4) {
        *digit = kDigits[first + (value & 0xF)];
    }
    return out;
}

}  // namespace text
