#include "raster/clip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vevuvi {

std::optional<Segment> ClipSegment(const Segment& segment, const Rect& box) {
  if (!std::isfinite(segment.X1) || !std::isfinite(segment.Y1) || !std::isfinite(segment.X2) ||
      !std::isfinite(segment.Y2)) {
    return std::nullopt;
  }
  const double dx = segment.X2 - segment.X1;
  const double dy = segment.Y2 - segment.Y1;
  if (!std::isfinite(dx) || !std::isfinite(dy)) {
    // Ends so far apart that their distance overflows: the same cut at half
    // the scale, where it does not, and halving and doubling are exact.
    const auto half = ClipSegment(Segment{segment.X1 / 2, segment.Y1 / 2, segment.X2 / 2, segment.Y2 / 2},
                                  Rect{box.Left / 2, box.Top / 2, box.Right / 2, box.Bottom / 2});
    if (!half) return std::nullopt;
    return Segment{half->X1 * 2, half->Y1 * 2, half->X2 * 2, half->Y2 * 2};
  }
  double enter = 0;
  double leave = 1;
  int enterEdge = 0, leaveEdge = 0;  // the edges that cut each end
  // One pair per box edge (left, right, top, bottom): p * t <= q keeps the
  // point at parameter t inside.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {segment.X1 - box.Left, box.Right - segment.X1, segment.Y1 - box.Top,
                       box.Bottom - segment.Y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return std::nullopt;  // parallel to this edge and outside it
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      if (t > leave) return std::nullopt;
      if (t > enter) {
        enter = t;
        enterEdge = i;
      }
    } else {
      if (t < enter) return std::nullopt;
      if (t < leave) {
        leave = t;
        leaveEdge = i;
      }
    }
  }
  // A cut end lies on the edge that cut it, exactly: from ends 1e150 pixels
  // apart, the parameter's rounding alone would put it anywhere on the line,
  // far outside the box. Its other coordinate, which rounds as badly there,
  // is kept in the box, so that no caller is handed a point outside it.
  const auto cutAt = [&](double t, int edge) {
    double x = segment.X1 + t * dx, y = segment.Y1 + t * dy;
    if (edge == 0) x = box.Left;
    else if (edge == 1) x = box.Right;
    else if (edge == 2) y = box.Top;
    else y = box.Bottom;
    return std::pair{std::clamp(x, box.Left, box.Right), std::clamp(y, box.Top, box.Bottom)};
  };
  const auto [x1, y1] = enter == 0 ? std::pair{segment.X1, segment.Y1} : cutAt(enter, enterEdge);
  const auto [x2, y2] = leave == 1 ? std::pair{segment.X2, segment.Y2} : cutAt(leave, leaveEdge);
  return Segment{x1, y1, x2, y2};
}

}  // namespace vevuvi
