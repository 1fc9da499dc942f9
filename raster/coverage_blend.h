#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "raster/pixel_fill.h"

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

// A label drawn once as coverage, one byte a pixel, and laid on pictures
// from then on.
struct CoverageMask {
  int Width = 0;  // pixels
  int Height = 0;
  std::vector<std::uint8_t> Coverage;  // rows of Width bytes
  // Per row, the columns [first, last) from its first to its last pixel of
  // ink: most of a label's cell is the font's room above and below the
  // glyphs and the space around them, which a draw need not visit.
  std::vector<std::pair<int, int>> Ink;
};

// Finds each row's ink, once the coverage is in.
inline void FindInk(CoverageMask& mask) {
  mask.Ink.assign(static_cast<std::size_t>(mask.Height), {0, 0});
  for (int y = 0; y < mask.Height; ++y) {
    const std::uint8_t* row = mask.Coverage.data() + static_cast<std::ptrdiff_t>(y) * mask.Width;
    int first = 0, last = mask.Width;
    while (first < last && row[first] == 0) ++first;
    while (last > first && row[last - 1] == 0) --last;
    mask.Ink[static_cast<std::size_t>(y)] = {first, last};
  }
}

// Lays `mask` on `image` in `pixel`, its top-left corner on (left, top),
// cut to the image.
inline void BlendMask(const PixelImage& image, const CoverageMask& mask, int left, int top, std::uint32_t pixel) {
  const int fromY = std::max(0, -top), toY = std::min(mask.Height, image.Height - top);
  const int fromX = std::max(0, -left), toX = std::min(mask.Width, image.Width - left);
  for (int y = fromY; y < toY; ++y) {
    const std::uint8_t* coverage = mask.Coverage.data() + static_cast<std::ptrdiff_t>(y) * mask.Width;
    std::uint32_t* row = image.Bits + static_cast<std::ptrdiff_t>(top + y) * image.Stride + left;
    const auto [inkFrom, inkTo] = mask.Ink[static_cast<std::size_t>(y)];
    for (int x = std::max(fromX, inkFrom), end = std::min(toX, inkTo); x < end; ++x) {
      if (coverage[x] == 0) continue;
      row[x] = coverage[x] == 255 ? pixel : BlendCoverage(row[x], pixel, coverage[x]);
    }
  }
}

}  // namespace vevuvi
