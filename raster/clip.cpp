/*
 * Narrows an interval of t, 0 at the segment's first end and 1 at its second, edge by edge, then
 * turns what is left into end points.
 */
#include "raster/clip.h"

#include <cmath>

namespace vevuvi {

std::optional<Segment> ClipSegment(const Segment& segment, const Rect& box) {
  // A NaN would fail the comparisons below and come out as a segment.
  if (!std::isfinite(segment.X1) || !std::isfinite(segment.Y1) || !std::isfinite(segment.X2) ||
      !std::isfinite(segment.Y2)) {
    return std::nullopt;
  }
  const double dx = segment.X2 - segment.X1;
  const double dy = segment.Y2 - segment.Y1;
  double enter = 0;
  double leave = 1;
  // One pair per box edge: p * t <= q keeps the point at parameter t inside.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {segment.X1 - box.Left, box.Right - segment.X1, segment.Y1 - box.Top,
                       box.Bottom - segment.Y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return std::nullopt;  // parallel to this edge and outside it
      continue;
    }
    const double t = q[i] / p[i];
    // Negative p heads inward and can only raise enter; positive p lowers leave. From X 0 to 40 in
    // a box from 10 to 30, t runs 0.25 to 0.75.
    if (p[i] < 0) {
      if (t > leave) return std::nullopt;
      if (t > enter) enter = t;
    } else {
      if (t < enter) return std::nullopt;
      if (t < leave) leave = t;
    }
  }
  const auto at = [&](double t, double from, double delta) { return from + t * delta; };
  // Uncut ends are copied, since from + 1 * delta may round differently.
  return Segment{enter == 0 ? segment.X1 : at(enter, segment.X1, dx),
                 enter == 0 ? segment.Y1 : at(enter, segment.Y1, dy),
                 leave == 1 ? segment.X2 : at(leave, segment.X1, dx),
                 leave == 1 ? segment.Y2 : at(leave, segment.Y1, dy)};
}

}  // namespace vevuvi
