#include "raster/device_pixels.h"

namespace vevuvi::device_pixels {

namespace {

// Beyond this many device pixels from the origin a line is cut to the area
// first. Ordinary scenes stay inside and go to the rasteriser untouched.
constexpr double kDirectRange = 16384;
// How far outside the area a cut line may still reach, in device pixels.
constexpr double kClipMargin = 64;
// No label is wider or taller than this many device pixels; one that starts
// further off the area cannot reach into it.
constexpr double kWidestText = 4096;

}  // namespace

std::optional<Segment> DeviceLine(double x1, double y1, double x2, double y2, double ratio,
                                  int deviceWidth, int deviceHeight) {
  const Segment s{x1 * ratio, y1 * ratio, x2 * ratio, y2 * ratio};
  const bool near = std::abs(s.X1) < kDirectRange && std::abs(s.Y1) < kDirectRange &&
                    std::abs(s.X2) < kDirectRange && std::abs(s.Y2) < kDirectRange;
  if (near) return s;
  return ClipSegment(s, Rect{-kClipMargin, -kClipMargin, deviceWidth + kClipMargin,
                             deviceHeight + kClipMargin});
}

std::optional<Rect> AxisParallelPixels(const Segment& line, int lineWidth) {
  if (line.Y1 != line.Y2 && line.X1 != line.X2) return std::nullopt;
  const double offset = (lineWidth - 1) / 2.0;
  return Rect{std::floor(std::min(line.X1, line.X2) - offset), std::floor(std::min(line.Y1, line.Y2) - offset),
              std::floor(std::max(line.X1, line.X2) - offset) + lineWidth,
              std::floor(std::max(line.Y1, line.Y2) - offset) + lineWidth};
}

bool TextMayShow(double left, double top, int deviceWidth, int deviceHeight) {
  return left < deviceWidth && top < deviceHeight && left > -kWidestText && top > -kWidestText;
}

}  // namespace vevuvi::device_pixels
