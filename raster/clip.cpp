#include "raster/clip.h"

#include <cmath>

namespace vevuvi {

std::optional<Segment> ClipSegment(const Segment& s, const Rect& box) {
  if (!std::isfinite(s.X1) || !std::isfinite(s.Y1) || !std::isfinite(s.X2) ||
      !std::isfinite(s.Y2)) {
    return std::nullopt;
  }
  const double dx = s.X2 - s.X1;
  const double dy = s.Y2 - s.Y1;
  double enter = 0;
  double leave = 1;
  // One pair per box edge: p * t <= q keeps the point at parameter t inside.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {s.X1 - box.Left, box.Right - s.X1, s.Y1 - box.Top, box.Bottom - s.Y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return std::nullopt;  // parallel to this edge and outside it
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      if (t > leave) return std::nullopt;
      if (t > enter) enter = t;
    } else {
      if (t < enter) return std::nullopt;
      if (t < leave) leave = t;
    }
  }
  const auto at = [&](double t, double from, double delta) { return from + t * delta; };
  return Segment{enter == 0 ? s.X1 : at(enter, s.X1, dx), enter == 0 ? s.Y1 : at(enter, s.Y1, dy),
                 leave == 1 ? s.X2 : at(leave, s.X1, dx), leave == 1 ? s.Y2 : at(leave, s.Y1, dy)};
}

}  // namespace vevuvi
