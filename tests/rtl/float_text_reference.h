// A slow, exact reference of the number text, for tests: rational arithmetic
// that follows the rounding rule step by step, with no floating point at all.
#pragma once

#include <string>

// Returns the text of value: the decimal exponent found exactly, the power of
// ten and the scaled value each rounded to a 64-bit mantissa (ties to even),
// the scaled value rounded to an integer (ties to even), then half-up to 15
// digits.
std::string ReferenceFloatToStr(double value, char decimalSeparator);
