#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vevuvi {

// Numbers written and read with a decimal point whatever the C library's
// LC_NUMERIC says: a Qt program takes the user's locale at start, and under
// a Catalan one the C library would write, and expect, a comma.

// `value` through the printf conversion `format` (one double, such as
// "%.2f" or "%.3e"), with a decimal point.
std::string PrintNumber(const char* format, double value);

// A finite number written with digits, at most one decimal point, an
// optional sign and an optional exponent ("-12.5", ".5", "1e-3", "+2");
// nothing else, no spaces. Empty for anything else and for a value beyond
// the double's range (a subnormal counts as in range).
std::optional<double> ReadNumber(std::string_view text);

// How a number is written for people to read: always with a decimal comma,
// never "-0", and with an exponent ("1,500e+17") from a billion on, where an
// image far away would otherwise take a line of digits.
struct NumberStyle {
  int Decimals = 2;               // the most it shows
  bool KeepZeros = false;         // exactly Decimals ("1,00"), not trimmed ("1")
  bool TrueMinus = false;         // the typeset minus, U+2212, rather than '-'
  bool ExponentWhenTiny = false;  // a nonzero value that would read as zero: "1,000e-05"
};

// `value` written in `style`, whatever the C library's LC_NUMERIC says.
std::string PeopleNumber(double value, const NumberStyle& style);

// The shortest text that ReadNumber turns back into the same double, bit for
// bit: a whole number as its digits, anything else in the shortest %g form,
// an exponent written without '+' ("1e20").
std::string ShortestNumber(double value);

}  // namespace vevuvi
