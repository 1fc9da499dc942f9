#pragma once

#include "raster/device_pixels.h"
#include "raster/sloped_lines.h"

namespace vevuvi {

// The device pixels of one line of the scene as every raster surface (the
// window's and the web page's) draws it, given in client pixels on an area of
// `deviceWidth` x `deviceHeight` device pixels at `ratio`, `lineWidth` device
// pixels wide (device_pixels::LineWidth):
// - a dotted line's dots, and a horizontal or vertical solid line, as
//   rectangles of device pixels: `fill(const Rect&)`, not yet cut to the area;
// - a sloped line, and a point one pixel wide (its pixel is the one it rounds
//   to, not the one it starts in), as the runs Qt's raster engine sets:
//   `span(from, to, y)`, inside the area (raster/sloped_lines.h).
// Nothing for a line that comes nowhere near the area.
template <class Fill, class Span>
void ForEachLinePixels(double x1, double y1, double x2, double y2, double ratio, int deviceWidth,
                       int deviceHeight, int lineWidth, bool dotted, Fill fill, Span span) {
  const auto s = device_pixels::DeviceLine(x1, y1, x2, y2, ratio, deviceWidth, deviceHeight);
  if (!s) return;
  if (dotted) {
    device_pixels::ForEachDot(*s, lineWidth, fill);
    return;
  }
  const bool point = s->X1 == s->X2 && s->Y1 == s->Y2;
  if (lineWidth > 1 || !point) {
    if (const auto pixels = device_pixels::AxisParallelPixels(*s, lineWidth)) {
      fill(*pixels);
      return;
    }
  }
  ForEachWindowLineSpan(s->X1, s->Y1, s->X2, s->Y2, lineWidth, deviceWidth, deviceHeight, span);
}

}  // namespace vevuvi
