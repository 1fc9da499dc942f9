#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include "raster/clip.h"

namespace vevuvi::device_pixels {

// Where a raster surface's pixels go, in device pixels: what every raster
// back end (the window, the web page) and the tests' reference painter agree
// on, so that they give the same picture.

// A one-pixel line is one logical pixel: on a scaled display it is
// round(ratio) device pixels wide (2 at 1.5x and 2x), so that it keeps its
// weight on a projector and never falls between device pixels.
inline int LineWidth(double ratio) { return std::max(1, static_cast<int>(std::lround(ratio))); }

// A line given in client pixels, in device pixels on an area of
// `deviceWidth` x `deviceHeight`. A rasteriser working in fixed point must
// never see extreme coordinates, so a line reaching far beyond the area is
// cut first, to a margin around it wide enough that end caps and dots
// outside do not change what is inside; ordinary lines pass untouched.
// Empty when nothing of the line comes near the area.
std::optional<Segment> DeviceLine(double x1, double y1, double x2, double y2, double ratio,
                                  int deviceWidth, int deviceHeight);

// The device pixels [Left, Right) x [Top, Bottom) that a horizontal or
// vertical line of `lineWidth` covers; empty for a sloped line. A one-pixel
// line covers the pixels its end points fall in and every pixel between,
// which is what an aliased cosmetic stroker paints; wider lines are centred
// on the line like the dots.
std::optional<Rect> AxisParallelPixels(const Segment& line, int lineWidth);

// The dots of a dotted line: squares of one line width, one every three
// widths along the longer axis, each on whole device pixels. Calls `dot`
// with the device pixels of each.
template <class Dot>
void ForEachDot(const Segment& line, int lineWidth, Dot dot) {
  const double dx = line.X2 - line.X1;
  const double dy = line.Y2 - line.Y1;
  const double major = std::max(std::abs(dx), std::abs(dy));
  const double period = 3.0 * lineWidth;
  const double offset = (lineWidth - 1) / 2.0;  // centres the square on the line
  const int count = static_cast<int>(major / period);
  // Steps along the longer axis are exact multiples of the period.
  const bool alongX = std::abs(dx) >= std::abs(dy);
  for (int i = 0; i <= count; ++i) {
    const double step = i * period;
    const double alongMajor = major > 0 ? step / major : 0;
    const double px = alongX ? line.X1 + std::copysign(step, dx) : line.X1 + alongMajor * dx;
    const double py = alongX ? line.Y1 + alongMajor * dy : line.Y1 + std::copysign(step, dy);
    const double x = std::floor(px - offset);
    const double y = std::floor(py - offset);
    dot(Rect{x, y, x + lineWidth, y + lineWidth});
  }
}

// Whether a text whose cell starts at device pixel (left, top) can reach
// into an area of `deviceWidth` x `deviceHeight`; one that cannot is not
// drawn at all, which keeps far-off labels away from the text engine.
bool TextMayShow(double left, double top, int deviceWidth, int deviceHeight);

}  // namespace vevuvi::device_pixels
