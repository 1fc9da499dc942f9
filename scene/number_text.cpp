#include "scene/number_text.h"

#include <charconv>
#include <system_error>
#include <version>

#ifndef __cpp_lib_to_chars
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#endif

namespace vevuvi {

#ifdef __cpp_lib_to_chars

std::optional<double> ReadDecimal(std::string_view text) {
  double value = 0;
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (status != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string ShortestDecimal(double value) {
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, static_cast<std::size_t>(written.ptr - buffer));
}

#else

// Standard libraries without floating-point charconv (libc++ before 17, as
// emscripten's): the C library, whose locale there is always "C", behind a
// check of the same syntax from_chars takes, so that every build reads a
// text alike.
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsDecimal(std::string_view text) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i - from;
  };
  if (i < text.size() && text[i] == '-') ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

}  // namespace

std::optional<double> ReadDecimal(std::string_view text) {
  if (!IsDecimal(text)) return std::nullopt;
  const std::string copy(text);
  errno = 0;
  const double value = std::strtod(copy.c_str(), nullptr);
  // Beyond the doubles either way; a subnormal result is a number still.
  if (errno == ERANGE && (value == 0 || std::isinf(value))) return std::nullopt;
  return value;
}

// As to_chars writes it: the fewest significant digits that read back as
// `value`, then the shorter of the plain and the exponent form, the plain
// one on a tie.
std::string ShortestDecimal(double value) {
  char scientific[40];
  for (int precision = 0; precision <= 16; ++precision) {
    std::snprintf(scientific, sizeof scientific, "%.*e", precision, value);
    if (std::strtod(scientific, nullptr) == value) break;
  }
  const std::string text = scientific;
  const std::size_t e = text.find('e');
  const bool negative = text[0] == '-';
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
    if (text[i] != '.') digits += text[i];
  }
  const int exponent = std::atoi(text.c_str() + e + 1);
  std::string plain = negative ? "-" : "";
  const int count = static_cast<int>(digits.size());
  if (exponent < 0) {
    plain += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else if (exponent + 1 >= count) {
    plain += digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
  } else {
    plain += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
             digits.substr(static_cast<std::size_t>(exponent + 1));
  }
  return plain.size() <= text.size() ? plain : text;
}

#endif

}  // namespace vevuvi
