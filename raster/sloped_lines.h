#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace vevuvi {

// The device pixels of a sloped solid line exactly as Qt's raster engine sets
// them, aliased, square-capped, on an image clipped to its own rectangle, so
// that the window (which writes them straight into its image, skipping the
// painter's cost per call) and the page agree with Qt pixel for pixel:
// - a line one device pixel wide with the cosmetic stroker, a 26.6 and 16.16
//   fixed-point walk along the longer axis;
// - a wider line as a filled rectangle (the pen's width across, half a width
//   beyond each end), scan-converted row by row at the pixel centres.
// Both are written out here from their rules, in 64-bit fixed point as on a
// desktop build; the native tests compare them with Qt on many lines.
//
// `span(x0, x1, y)` is called for each run [x0, x1) of pixels on row y,
// inside [0, width) x [0, height).
namespace sloped_lines {

using Fixed = std::int64_t;

// 26.6 fixed point, truncated toward zero as a C cast does.
inline Fixed To26Dot6(double v) { return static_cast<Fixed>(v * 64.0); }

// The line cut to [xMin, xMax] x [yMin, yMax] in floating point, first in
// x, then in y, each end on its own; false when nothing is left. Both of the
// window's rasterisers start so.
inline bool CutToBox(double& x1, double& y1, double& x2, double& y2, double xMin, double xMax, double yMin,
                     double yMax) {
  const auto cutX = [](double& xa, double& ya, double xb, double yb, double edge) {
    ya += (yb - ya) / (xb - xa) * (edge - xa);
    xa = edge;
  };
  const auto cutY = [](double& xa, double& ya, double xb, double yb, double edge) {
    xa += (xb - xa) / (yb - ya) * (edge - ya);
    ya = edge;
  };
  if (x1 < xMin) {
    if (x2 <= xMin) return false;
    cutX(x1, y1, x2, y2, xMin);
  } else if (x1 > xMax) {
    if (x2 >= xMax) return false;
    cutX(x1, y1, x2, y2, xMax);
  }
  if (x2 < xMin) {
    cutX(x2, y2, x1, y1, xMin);
  } else if (x2 > xMax) {
    cutX(x2, y2, x1, y1, xMax);
  }
  if (y1 < yMin) {
    if (y2 <= yMin) return false;
    cutY(x1, y1, x2, y2, yMin);
  } else if (y1 > yMax) {
    if (y2 >= yMax) return false;
    cutY(x1, y1, x2, y2, yMax);
  }
  if (y2 < yMin) {
    cutY(x2, y2, x1, y1, yMin);
  } else if (y2 > yMax) {
    cutY(x2, y2, x1, y1, yMax);
  }
  return true;
}

// A one-pixel line's walk along its longer axis, from step `A` to `End`, as
// runs of steps on one pixel across it. Each step adds `Rise` to the sum
// across, at most a pixel as the longer axis is the one walked, so each run
// is one pixel on from the last, in `Direction`. The current run is `Steps`
// long at `Across`; the next starts `Past` beyond its pixel's edge, less
// than `Rise`, so it is `ShortRun` steps long or one more.
struct Runs {
  Fixed A, End;
  Fixed Across, Direction;
  Fixed Steps, Past;
  Fixed Rise, ShortRun, Overshoot;  // Overshoot: ShortRun steps' sum less a pixel
};

// A run a span for a shallow line; a pixel a row for a steep one. Written
// twice so that the test of which is not made for every run.
template <bool AlongY, class Span>
void ForEachRun(Runs r, int acrossEnd, Span& span) {
  for (;;) {
    const Fixed runEnd = std::min(r.A + r.Steps, r.End);
    if (static_cast<std::uint64_t>(r.Across) < static_cast<std::uint64_t>(acrossEnd)) {
      const int at = static_cast<int>(r.Across);
      if constexpr (AlongY) {
        for (Fixed y = r.A; y < runEnd; ++y) span(at, at + 1, static_cast<int>(y));
      } else {
        span(static_cast<int>(r.A), static_cast<int>(runEnd), at);
      }
    }
    if (runEnd == r.End) return;
    r.A = runEnd;
    r.Across += r.Direction;
    r.Steps = r.ShortRun;
    r.Past += r.Overshoot;
    if (r.Past < 0) {
      ++r.Steps;
      r.Past += r.Rise;
    }
  }
}

// One device pixel wide: one pixel per step along the longer axis, where the
// line crosses that step's centre, the ends pushed out by half a pixel (the
// square cap).
template <class Span>
void Cosmetic(double x1, double y1, double x2, double y2, int width, int height, Span& span) {
  if (x1 == x2 && y1 == y2) {  // a point: the pixel it rounds to
    const double x = std::floor(x1 + 0.5), y = std::floor(y1 + 0.5);
    if (x >= 0 && x < width && y >= 0 && y < height) {
      span(static_cast<int>(x), static_cast<int>(x) + 1, static_cast<int>(y));
    }
    return;
  }
  // One pixel beyond the image on every side.
  if (!CutToBox(x1, y1, x2, y2, -1, width + 1, -1, height + 1)) return;
  Fixed a1 = To26Dot6(x1), b1 = To26Dot6(y1), a2 = To26Dot6(x2), b2 = To26Dot6(y2);
  // Walk along a (the longer axis), in a frame where a is x.
  const bool alongY = std::abs(a2 - a1) < std::abs(b2 - b1);
  if (alongY) {
    std::swap(a1, b1);
    std::swap(a2, b2);
  } else if (a1 == a2) {
    return;
  }
  if (a1 > a2) {
    std::swap(a1, a2);
    std::swap(b1, b2);
  }
  const Fixed da = a2 - a1, db = b2 - b1;
  // 16.16 slope, divided as a 64-bit desktop build divides it.
  const Fixed step = std::abs(db) > 0x7fff ? db * 65536 / da : (db << 16) / da;
  Fixed minor = b1 * 1024;  // 26.6 to 16.16
  a1 -= 32;                 // the caps: half a pixel out at either end
  minor -= step >> 1;
  a2 += 32;
  const Fixed first = (a1 + 32) >> 6, end = (a2 + 32) >> 6;
  if (first == end) return;
  minor += (((first << 6) + (step > 0 ? 32 : 0) - a1) * step) >> 6;
  // Only the steps on the image: the cut leaves at most a pixel or so off it
  // at either end, along the longer axis and across it.
  const Fixed majorEnd = std::min<Fixed>(end, alongY ? height : width);
  Fixed a = first;
  if (a < 0) {
    minor += step * -a;
    a = 0;
  }
  if (a >= majorEnd) return;
  Runs runs{a, majorEnd, minor >> 16, step > 0 ? 1 : -1, majorEnd - a, 0, 0, 0, 0};
  if (step != 0) {
    // The runs by arithmetic instead of a step a pixel. A walk whose sum
    // falls is measured as one that rises, mirrored across the longer axis:
    // floor((-m - 1) / 2^16) == -floor(m / 2^16) - 1 for every m, so the
    // mirrored walk reaches each pixel's edge at the very step the line does.
    const Fixed rise = std::abs(step), m = step > 0 ? minor : -minor - 1;
    const Fixed edge = ((m >> 16) + 1) * 65536;
    // The first run ends at the first step whose sum reaches the next edge;
    // the next starts less than `rise` past it, and so does every later one.
    runs.Steps = (edge - m + rise - 1) / rise;
    runs.Past = m + runs.Steps * rise - edge;
    runs.Rise = rise;
    runs.ShortRun = 65536 / rise;
    runs.Overshoot = runs.ShortRun * rise - 65536;
  }
  if (alongY) {
    ForEachRun<true>(runs, width, span);
  } else {
    ForEachRun<false>(runs, height, span);
  }
}

struct Point {
  double X, Y;
};

inline bool Same26Dot6(double a, double b) { return static_cast<int>((b - a) * 64.0) == 0; }
inline double Snap26Dot6(double v) { return std::floor(v * 64) * (1 / 64.0); }
inline Point Snap26Dot6(Point p) { return {Snap26Dot6(p.X), Snap26Dot6(p.Y)}; }
// A division by zero as a huge number, far outside the int range.
inline double SafeDivide(double x, double y) {
  if (y == 0) return x > 0 ? 1e20 : -1e20;
  return x / y;
}
inline Fixed ToFixed(double v) {
  const double scaled = v * 65536.0;
  if (scaled > static_cast<double>(std::numeric_limits<Fixed>::max())) return std::numeric_limits<Fixed>::max();
  if (scaled < static_cast<double>(std::numeric_limits<Fixed>::min())) return std::numeric_limits<Fixed>::min();
  return static_cast<Fixed>(scaled);
}
inline int FixedToInt(Fixed v) { return static_cast<int>(v >> 16); }
// The first pixel row (or column) whose centre lies at or after `v`, and the
// last whose centre lies before it, as the scan converter truncates them.
inline int FirstCentre(double v) { return static_cast<int>(v + 0.5); }
inline int LastCentre(double v) { return v < 0.5 ? -1 : static_cast<int>(v - 0.5); }

// Wider: the pen's rectangle, with square caps, filled at the pixel centres.
template <class Span>
void Wide(Point a, Point b, int lineWidth, int width, int height, Span& span) {
  if (a.X == b.X && a.Y == b.Y) return;
  const double length = std::hypot(b.X - a.X, b.Y - a.Y);
  double across = lineWidth / length;  // the width, relative to the length
  Point pa = a, pb = b;
  {
    const double half = 0.5 * across;
    const Point d{pb.X - pa.X, pb.Y - pa.Y};
    pa = {pa.X - half * d.X, pa.Y - half * d.Y};
    pb = {pb.X + half * d.X, pb.Y + half * d.Y};
  }
  const int right = width - 1, bottom = height - 1;  // the last column and row
  // Cut to the image grown by the half width across the line.
  const double growX = std::abs(b.Y - a.Y) * across * 0.5, growY = std::abs(b.X - a.X) * across * 0.5;
  if (!CutToBox(pa.X, pa.Y, pb.X, pb.Y, -growX, right + 1 + growX, -growY, bottom + 1 + growY)) return;
  {
    const double w0 = (a.X - b.X) * (a.X - b.X) + (a.Y - b.Y) * (a.Y - b.Y);
    const double w = (pa.X - pb.X) * (pa.X - pb.X) + (pa.Y - pb.Y) * (pa.Y - pb.Y);
    if (w == 0) return;
    across *= std::sqrt(w0 / w);
  }

  if (Same26Dot6(pa.Y, pb.Y)) {  // flat: the same rectangle, standing up
    const double x = (pa.X + pb.X) * 0.5, dx = std::abs(pb.X - pa.X) * 0.5;
    const double y = pa.Y, dy = across * dx;
    pa = {x, y - dy};
    pb = {x, y + dy};
    across = 1 / across;
  }

  if (Same26Dot6(pa.X, pb.X)) {  // upright: one span per row
    if (pa.Y > pb.Y) std::swap(pa, pb);
    const double halfWidth = 0.5 * across * (pb.Y - pa.Y);
    const double left = std::clamp(pa.X - halfWidth, 0.0, right + 1.0);
    const double rightEdge = std::clamp(pa.X + halfWidth, 0.0, right + 1.0);
    pa.Y = std::clamp(pa.Y, 0.0, bottom + 1.0);
    pb.Y = std::clamp(pb.Y, 0.0, bottom + 1.0);
    if (Same26Dot6(left, rightEdge) || Same26Dot6(pa.Y, pb.Y)) return;
    const int x0 = FirstCentre(left), x1 = LastCentre(rightEdge) + 1;
    if (x1 <= x0) return;
    for (int y = FirstCentre(pa.Y), last = LastCentre(pb.Y); y <= last; ++y) span(x0, x1, y);
    return;
  }

  if (pa.Y > pb.Y) std::swap(pa, pb);
  const double half = 0.5 * across;
  const Point delta{(pb.X - pa.X) * half, (pb.Y - pa.Y) * half};
  const Point perp{delta.Y, -delta.X};
  const auto plus = [](Point p, Point q) { return Point{p.X + q.X, p.Y + q.Y}; };
  const auto minus = [](Point p, Point q) { return Point{p.X - q.X, p.Y - q.Y}; };
  Point top, left, rightCorner, bottomCorner;
  if (pa.X < pb.X) {
    top = plus(pa, perp);
    left = minus(pa, perp);
    rightCorner = plus(pb, perp);
    bottomCorner = minus(pb, perp);
  } else {
    top = minus(pa, perp);
    left = minus(pb, perp);
    rightCorner = plus(pa, perp);
    bottomCorner = plus(pb, perp);
  }
  top = Snap26Dot6(top);
  bottomCorner = Snap26Dot6(bottomCorner);
  left = Snap26Dot6(left);
  rightCorner = Snap26Dot6(rightCorner);

  const double topLeftSlope = SafeDivide(left.X - top.X, left.Y - top.Y);
  const double bottomLeftSlope = SafeDivide(bottomCorner.X - left.X, bottomCorner.Y - left.Y);
  const double topRightSlope = SafeDivide(rightCorner.X - top.X, rightCorner.Y - top.Y);
  const double bottomRightSlope = SafeDivide(bottomCorner.X - rightCorner.X, bottomCorner.Y - rightCorner.Y);
  const Fixed topLeftStep = ToFixed(topLeftSlope), bottomLeftStep = ToFixed(bottomLeftSlope);
  const Fixed topRightStep = ToFixed(topRightSlope), bottomRightStep = ToFixed(bottomRightSlope);

  const int firstRow = FirstCentre(top.Y);
  const int leftRow = LastCentre(left.Y), rightRow = LastCentre(rightCorner.Y);
  const int lastRow = LastCentre(bottomCorner.Y);
  // Where each edge crosses the first row's centre (upper edges) or the row
  // below each side corner (lower edges), half a pixel inside.
  Fixed leftUpper = ToFixed(top.X + 0.5 + (firstRow + 0.5 - top.Y) * topLeftSlope);
  Fixed leftLower = ToFixed(left.X + 0.5 + (leftRow + 1.5 - left.Y) * bottomLeftSlope);
  Fixed rightUpper = ToFixed(top.X - 0.5 + (firstRow + 0.5 - top.Y) * topRightSlope);
  Fixed rightLower = ToFixed(rightCorner.X - 0.5 + (rightRow + 1.5 - rightCorner.Y) * bottomRightSlope);

  int y = firstRow;
  // Rows down to `last` between the edges `l` and `r`, which move on by
  // their steps; rows above the image are stepped over.
  const auto rows = [&](int last, Fixed& l, Fixed& r, Fixed lStep, Fixed rStep) {
    const int start = std::min(last + 1, 0);
    if (y < start) {
      l += lStep * (start - y);
      r += rStep * (start - y);
      y = start;
    }
    last = std::min(last, bottom);
    for (; y <= last; ++y) {
      const int x0 = std::max(FixedToInt(l), 0), x1 = std::min(FixedToInt(r), right);
      if (x1 >= x0) span(x0, x1 + 1, y);
      l += lStep;
      r += rStep;
    }
  };
  rows(std::min(leftRow, rightRow), leftUpper, rightUpper, topLeftStep, topRightStep);
  rows(rightRow, leftLower, rightUpper, bottomLeftStep, topRightStep);
  rows(leftRow, leftUpper, rightLower, topLeftStep, bottomRightStep);
  rows(lastRow, leftLower, rightLower, bottomLeftStep, bottomRightStep);
}

}  // namespace sloped_lines

// The window's pixels of the solid line from (x1, y1) to (x2, y2), in device
// pixels, `lineWidth` device pixels wide.
template <class Span>
void ForEachWindowLineSpan(double x1, double y1, double x2, double y2, int lineWidth, int width, int height,
                           Span span) {
  if (lineWidth <= 1) {
    sloped_lines::Cosmetic(x1, y1, x2, y2, width, height, span);
  } else {
    sloped_lines::Wide({x1, y1}, {x2, y2}, lineWidth, width, height, span);
  }
}

}  // namespace vevuvi
