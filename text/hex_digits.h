// Hexadecimal digits for the escapes the text mode writes: \xHH in the
// arguments its messages quote, \uhhhh in JSON strings.
#pragma once

#include <string>

namespace text {

enum class HexLetters { Lower, Upper };

// Returns the `count` lowest hexadecimal digits of value, the most
// significant first.
std::string HexDigits(unsigned value, int count, HexLetters letters);

}  // namespace text
