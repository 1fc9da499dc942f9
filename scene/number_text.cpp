/*
 * Converts doubles to text and back while hiding the C library's current decimal separator.
 * Printing swaps that separator for a point; reading checks the text against a fixed grammar
 * first, then swaps the point back for strtod. The shortest form is found by printing and
 * rereading until the bits agree, so the two directions must stay in step.
 */
#include "scene/number_text.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vevuvi {

namespace {

// What the C library writes for a decimal point now.
std::string_view LocalePoint() {
  const char* point = std::localeconv()->decimal_point;
  // An empty separator must not reach ReplaceAll: an empty string is found at every position, so
  // its loop would not end.
  return point && *point ? std::string_view(point) : std::string_view(".");
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  if (from == to) return;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// [sign] (digits [. [digits]] | . digits) [(e|E) [sign] digits]
bool IsPlainNumber(std::string_view text) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i - start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  // A lone "." or "e5" has no mantissa digit.
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

}  // namespace

std::string PrintNumber(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  std::string text = buffer;
  ReplaceAll(text, LocalePoint(), ".");
  return text;
}

namespace {

// Beyond this a number is written with an exponent.
constexpr double kPlainNumberLimit = 1e9;
constexpr std::string_view kTrueMinus = "\u2212";

// Whether a written number reads as zero: "-0", "-0.00", "0".
bool ReadsAsZero(std::string_view text) {
  for (const char c : text) {
    if (c != '-' && c != '0' && c != '.') return false;
  }
  return true;
}

}  // namespace

std::string PeopleNumber(double value, const NumberStyle& style) {
  const double magnitude = std::abs(value);
  // With two decimals the limit is 0.005, so 0.004 becomes "4,000e-03" instead of "0,00".
  const bool tiny = style.ExponentWhenTiny && value != 0 && magnitude < 0.5 * std::pow(10.0, -style.Decimals);
  std::string text;
  if (magnitude >= kPlainNumberLimit || tiny || !std::isfinite(value)) {
    text = PrintNumber("%.3e", value);
  } else {
    char format[16];
    std::snprintf(format, sizeof format, "%%.%df", style.Decimals);
    text = PrintNumber(format, value);
    // Trimming needs the point: without it "100" would lose its zeros. "100.0" goes to "100." and
    // then "100".
    if (const auto point = text.find('.'); point != std::string::npos && !style.KeepZeros) {
      while (text.back() == '0') text.pop_back();
      if (text.back() == '.') text.pop_back();
    }
    // -0.04 at one decimal is "-0" by now.
    if (ReadsAsZero(text) && text.front() == '-') text.erase(0, 1);
  }
  // Comes last because the steps above look for a point.
  ReplaceAll(text, ".", ",");
  if (style.TrueMinus) ReplaceAll(text, "-", kTrueMinus);
  return text;
}

std::optional<double> ReadNumber(std::string_view text) {
  if (!IsPlainNumber(text)) return std::nullopt;
  std::string local(text);
  ReplaceAll(local, ".", LocalePoint());
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(local.c_str(), &end);
  if (end != local.c_str() + local.size()) return std::nullopt;
  // ERANGE alone is not refused, as strtod may set it for a subnormal; "1e-400" comes back as zero
  // and is refused.
  if (!std::isfinite(value) || (errno == ERANGE && value == 0 && std::strpbrk(local.c_str(), "123456789"))) {
    return std::nullopt;
  }
  return value;
}

std::string ShortestNumber(double value) {
  // Whole numbers below 1e15 are exact as doubles, and their digits are
  // shorter to read than any exponent.
  if (value == std::trunc(value) && std::abs(value) < 1e15) return PrintNumber("%.0f", value);
  std::string text;
  // Seventeen significant digits identify any double, so a finite value finds its match within the
  // loop; 0.1 matches at one digit.
  for (int precision = 1; precision <= 17; ++precision) {
    char format[16];
    std::snprintf(format, sizeof format, "%%.%dg", precision);
    text = PrintNumber(format, value);
    const auto back = ReadNumber(text);
    if (back && std::memcmp(&*back, &value, sizeof value) == 0) break;
  }
  // Turns "1e+20" into "1e20", which ReadNumber also accepts.
  if (const auto plus = text.find('+'); plus != std::string::npos) text.erase(plus, 1);
  return text;
}

}  // namespace vevuvi
