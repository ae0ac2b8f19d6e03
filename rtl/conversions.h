// The run-time conversions between numbers and their texts.
//
// Texts are single-byte strings (the program's texts are Windows-1251). The
// number text of FloatToStr follows one exact rule, independent of the C
// library: at most 15 significant digits, obtained by rounding the value to 18
// digits in 80-bit extended precision and then half-up to 15; the fixed form
// for decimal exponents -3..15 and the scientific form ("1E15", "1E-5")
// otherwise. The decimal separator is an argument; the overloads without one
// ask the user's locale through DecimalSeparator().
#pragma once

#include <charconv>
#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace rtl {

// Thrown when a text does not spell the number asked for.
class EConvertError : public std::exception {
public:
    explicit EConvertError(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// Returns value in plain decimal digits, with "-" only when it is negative.
std::string IntToStr(int value);

// Returns the integer that text spells: leading blanks, one optional sign, then
// decimal digits, or hexadecimal digits after "$", "x" or "0x" (either case),
// and nothing after them. Returns nothing when the text spells no 32-bit int.
std::optional<int> TryStrToInt(std::string_view text);

// Returns the integer that text spells (as TryStrToInt) or throws
// EConvertError quoting the text.
int StrToInt(std::string_view text);

// The length of the longest text of FloatToChars: a buffer of this size always
// suffices ("-4.94065645841247E-324", the smallest subnormal).
inline constexpr std::size_t kFloatTextMaxSize = 22;

// Writes the text of value with the given decimal separator at first, without
// a terminating zero, as std::to_chars does: returns the end of the text, or
// {last, std::errc::value_too_large} when it does not fit in [first, last).
// Writes no byte beyond the text, and none at all when it does not fit.
std::to_chars_result FloatToChars(char* first, char* last, double value, char decimalSeparator);

// Returns the text of value with the given decimal separator (FloatToChars).
std::string FloatToStr(double value, char decimalSeparator);

// Returns the text of value with the locale's decimal separator.
std::string FloatToStr(double value);

// Returns the decimal separator the system last announced
// (AnnounceDecimalSeparator), once it has announced one; until then the first
// character of the decimal separator of the process's LC_NUMERIC locale as a
// Windows-1251 byte, or '.' when the locale gives none or one that
// Windows-1251 cannot hold. Asks at every call.
char DecimalSeparator();

// Takes the decimal separator of the user's regional settings as the system
// announces it after the user changed them while the program runs (on
// Windows the process's C locale does not follow such a change): from now on
// DecimalSeparator returns it. With nothing it forgets the announcement and
// follows the locale again.
void AnnounceDecimalSeparator(std::optional<char> separator);

}  // namespace rtl
