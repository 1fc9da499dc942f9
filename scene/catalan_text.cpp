#include "scene/catalan_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "scene/number_text.h"

namespace vevuvi {

std::string CatalanNumber(double value) { return PeopleNumber(value, NumberStyle{}); }

namespace {

// The length of the well-formed UTF-8 sequence at the start of `text`, and
// its code point; 0 when it is not one (overlong, surrogate, cut short).
std::size_t DecodeUtf8(std::string_view text, char32_t& codePoint) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  if ((lead & 0xE0) == 0xC0) length = 2, codePoint = lead & 0x1F, minimum = 0x80;
  else if ((lead & 0xF0) == 0xE0) length = 3, codePoint = lead & 0x0F, minimum = 0x800;
  else if ((lead & 0xF8) == 0xF0) length = 4, codePoint = lead & 0x07, minimum = 0x10000;
  else return 0;
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(i) & 0x3F);
  }
  if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
  return length;
}

// Characters that end a line or reorder what follows on a terminal: the
// controls, the line separators, and every bidirectional formatting mark
// (embeddings, overrides, isolates, and the three lone marks).
bool IsInvisibleControl(char32_t c) {
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029 ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F ||
         c == 0x061C;
}

}  // namespace

std::string QuoteVisibly(std::string_view text) { return "«" + ShowVisibly(text) + "»"; }

std::string QuoteHead(std::string_view text) {
  std::size_t end = 0;
  for (std::size_t characters = 0; end < text.size() && characters < kQuotedHeadCharacters; ++characters) {
    char32_t c = 0;
    end += std::max<std::size_t>(DecodeUtf8(text.substr(end), c), 1);
  }
  if (end == text.size()) return QuoteVisibly(text);
  return "«" + ShowVisibly(text.substr(0, end)) + "…»";
}

std::string ShowVisibly(std::string_view text) {
  std::string quoted;
  char buffer[16];
  while (!text.empty()) {
    char32_t c = 0;
    const std::size_t length = DecodeUtf8(text, c);
    if (length == 0) {
      std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned char>(text[0]));
      quoted += buffer;
      text.remove_prefix(1);
      continue;
    }
    if (!IsInvisibleControl(c)) {
      quoted += text.substr(0, length);
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (c == '\t') {
      quoted += "\\t";
    } else if (c == '\r') {
      quoted += "\\r";
    } else if (c == 0x1B) {
      quoted += "\\e";
    } else if (c < 0x80) {
      std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned>(c));
      quoted += buffer;
    } else {
      std::snprintf(buffer, sizeof buffer, "\\u{%04X}", static_cast<unsigned>(c));
      quoted += buffer;
    }
    text.remove_prefix(length);
  }
  return quoted;
}

}  // namespace vevuvi
