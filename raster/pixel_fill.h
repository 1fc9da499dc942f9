#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "raster/clip.h"

namespace vevuvi {

// An image of 32-bit pixels in memory, its rows `Stride` pixels apart.
struct PixelImage {
  std::uint32_t* Bits;
  std::ptrdiff_t Stride;  // pixels from one row to the next
  int Width, Height;      // pixels
};

// Sets the pixels [from, to) of a row to `pixel`, two to a store, the last
// stores overlapping the ones before them rather than a pixel at a time:
// std::fill's store a pixel, which the build's -O2 leaves as it is, made the
// long lines cost their length several times over.
inline void FillRow(std::uint32_t* from, std::uint32_t* to, std::uint32_t pixel) {
  const std::ptrdiff_t count = to - from;
  if (count < 2) {
    if (count == 1) *from = pixel;
    return;
  }
  const std::uint64_t two = pixel * std::uint64_t{0x100000001};
  const auto set = [&](std::uint32_t* p) { std::memcpy(p, &two, sizeof two); };
  if (count <= 4) {
    set(from);
    set(to - 2);
    return;
  }
  for (; to - from > 8; from += 8) {
    set(from);
    set(from + 2);
    set(from + 4);
    set(from + 6);
  }
  // Four to eight left: the last eight, some of them set already.
  if (to - from > 4) {
    set(from);
    set(from + 2);
  }
  set(to - 4);
  set(to - 2);
}

// Sets `count` pixels `columns` wide (one or two) down from `top`, `stride`
// apart, four rows a round: a vertical line, the grid's most of all, would
// cost several times its pixels with a call or a test per row.
inline void FillColumn(std::uint32_t* top, std::ptrdiff_t stride, int count, bool twoColumns, std::uint32_t pixel) {
  const auto fill = [&](auto set) {
    for (; count >= 4; count -= 4, top += 4 * stride) {
      set(top);
      set(top + stride);
      set(top + 2 * stride);
      set(top + 3 * stride);
    }
    for (; count > 0; --count, top += stride) set(top);
  };
  if (twoColumns) {
    const std::uint64_t two = pixel * std::uint64_t{0x100000001};
    fill([&](std::uint32_t* p) { std::memcpy(p, &two, sizeof two); });
  } else {
    fill([&](std::uint32_t* p) { *p = pixel; });
  }
}

// A device coordinate cut to the image's [0, limit]: a rectangle beyond the
// image on either side keeps an edge there, never a number past an int's
// range (a hair-thin object 1e90 pixels tall puts its head that far away).
inline int CutToImage(double coordinate, int limit) {
  if (!(coordinate > 0)) return 0;
  return coordinate < limit ? static_cast<int>(coordinate) : limit;
}

// Sets the device pixels [Left, Right) x [Top, Bottom) of `image`, cut to it,
// to `pixel`, straight in its memory.
inline void FillDeviceRect(const PixelImage& image, const Rect& pixels, std::uint32_t pixel) {
  const int x0 = CutToImage(pixels.Left, image.Width);
  const int y0 = CutToImage(pixels.Top, image.Height);
  const int x1 = CutToImage(pixels.Right, image.Width);
  const int y1 = CutToImage(pixels.Bottom, image.Height);
  if (x0 >= x1 || y0 >= y1) return;
  std::uint32_t* row = image.Bits + y0 * image.Stride;
  if (x1 - x0 <= 2) {
    FillColumn(row + x0, image.Stride, y1 - y0, x1 - x0 == 2, pixel);
    return;
  }
  for (int y = y0; y < y1; ++y, row += image.Stride) FillRow(row + x0, row + x1, pixel);
}

}  // namespace vevuvi
