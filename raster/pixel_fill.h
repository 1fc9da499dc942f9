#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "raster/clip.h"

namespace vevuvi {

// An image of 32-bit pixels in memory, its rows `Stride` pixels apart.
struct PixelImage {
  std::uint32_t* Bits;
  std::ptrdiff_t Stride;  // pixels from one row to the next
  int Width, Height;      // pixels
};

// Sets the device pixels [Left, Right) x [Top, Bottom) of `image`, cut to it,
// to `pixel`, straight in its memory.
inline void FillDeviceRect(const PixelImage& image, const Rect& pixels, std::uint32_t pixel) {
  const int x0 = static_cast<int>(std::max(pixels.Left, 0.0));
  const int y0 = static_cast<int>(std::max(pixels.Top, 0.0));
  const int x1 = static_cast<int>(std::min(pixels.Right, static_cast<double>(image.Width)));
  const int y1 = static_cast<int>(std::min(pixels.Bottom, static_cast<double>(image.Height)));
  if (x0 >= x1 || y0 >= y1) return;
  std::uint32_t* row = image.Bits + y0 * image.Stride;
  if (x1 - x0 <= 2) {
    // A vertical line, the grid's most of all: a call per row would cost
    // several times its pixels.
    std::uint32_t* const end = row + (y1 - y0) * image.Stride + x0;
    const bool two = x1 - x0 == 2;
    for (std::uint32_t* p = row + x0; p != end; p += image.Stride) {
      p[0] = pixel;
      if (two) p[1] = pixel;
    }
    return;
  }
  for (int y = y0; y < y1; ++y, row += image.Stride) std::fill(row + x0, row + x1, pixel);
}

}  // namespace vevuvi
