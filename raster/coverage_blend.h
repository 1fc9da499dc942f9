#pragma once

#include <cstdint>

namespace vevuvi {

// `over` laid on `under` at `coverage` of 255, for opaque pixels of three
// colour bytes below an alpha byte (either byte order): each colour byte
// (over * coverage + under * (255 - coverage) + 127) / 255, rounded to the
// nearest as an anti-aliased glyph's edge is. The outer two bytes go in one
// word, each in 16 bits of its own, which no sum overflows (at most
// 255 * 255 + 127), and x / 255 is (x + 1 + (x >> 8)) >> 8, exact for every
// such sum: a label's blend is a pixel's work in a redraw, and a division
// per byte made it the costliest part of a label.
inline std::uint32_t BlendCoverage(std::uint32_t under, std::uint32_t over, unsigned coverage) {
  const unsigned rest = 255 - coverage;
  const std::uint32_t outer = (over & 0x00ff00ffu) * coverage + (under & 0x00ff00ffu) * rest + 0x007f007fu;
  const std::uint32_t middle = ((over >> 8) & 0xffu) * coverage + ((under >> 8) & 0xffu) * rest + 127u;
  const std::uint32_t outerQuotient = ((outer + 0x00010001u + ((outer >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  const std::uint32_t middleQuotient = (middle + 1 + (middle >> 8)) >> 8;
  return 0xff000000u | outerQuotient | (middleQuotient << 8);
}

}  // namespace vevuvi
